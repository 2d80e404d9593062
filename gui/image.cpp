// Shared, reference-counted images. Every record is on one list so that a PM handle
// handed around without its record (a control's pointer, a copy kept by a dialog) can
// find its owner again and be shared instead of loaded twice.
#include "gui/image.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "os2/dos/files.h"
#include "os2/gpi/gpi.h"
#include "os2/os2.h"

namespace {

// The list is reached from the alarm thread too. The lock is never held across a
// platform call: a thread parks only inside those, so a suspended thread never holds it.
std::mutex& ListLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
GuiImageRecord* listHead = nullptr;

void Link(GuiImageRecord* r) {
  r->prev = nullptr;
  r->next = listHead;
  if (listHead) listHead->prev = r;
  listHead = r;
}

void Unlink(GuiImageRecord* r) {
  if (r->prev) r->prev->next = r->next;
  else listHead = r->next;
  if (r->next) r->next->prev = r->prev;
  r->next = r->prev = nullptr;
}

bool IsBitmapType(ULONG type) { return type == GUI_IMAGE_BITMAP || type == GUI_IMAGE_SYSBITMAP; }

void DestroyObject(ULONG type, LHANDLE handle) {
  if (!handle) return;
  if (IsBitmapType(type)) GpiDeleteBitmap(handle);
  else WinDestroyPointer(handle);
}

// A new record with one reference, or null (and the object destroyed) when memory ran out.
GuiImageRecord* NewRecord(ULONG type, LHANDLE handle) {
  if (!handle) return nullptr;
  auto* r = new (std::nothrow) GuiImageRecord{1, type, handle, nullptr, nullptr};
  if (!r) {
    DestroyObject(type, handle);
    return nullptr;
  }
  std::lock_guard lock(ListLock());
  Link(r);
  return r;
}

void AddRef(GuiImageRecord* r) {
  if (!r) return;
  std::lock_guard lock(ListLock());
  ++r->refCount;
}

// Drops one reference; the last one unlinks the record and destroys the PM object.
LONG Release(GuiImageRecord* r) {
  if (!r) return 0;
  LONG left;
  {
    std::lock_guard lock(ListLock());
    left = --r->refCount;
    if (left > 0) return left;
    Unlink(r);
  }
  DestroyObject(r->type, r->handle);
  delete r;
  return 0;
}

GuiImageRecord* FindLocked(LHANDLE handle) {
  for (GuiImageRecord* r = listHead; r; r = r->next)
    if (r->handle == handle) return r;
  return nullptr;
}

void SizeOfBitmap(HBITMAP bitmap, LONG* width, LONG* height, bool pointerMask) {
  BITMAPINFOHEADER2 h{};
  h.cbFix = 16;
  if (!bitmap || !GpiQueryBitmapInfoHeader(bitmap, &h)) return;
  *width = static_cast<LONG>(h.cx);
  // A pointer's mask bitmap holds the AND and XOR masks one above the other.
  *height = static_cast<LONG>(pointerMask ? h.cy / 2 : h.cy);
}

}  // namespace

void GuiImageConstruct(GuiImage* image) { image->record = nullptr; }

void GuiImageConstructCopy(GuiImage* image, const GuiImage* from) {
  image->record = from ? from->record : nullptr;
  AddRef(image->record);
}

void GuiImageAssign(GuiImage* image, const GuiImage* from) {
  GuiImageRecord* incoming = from ? from->record : nullptr;
  if (incoming == image->record) return;
  AddRef(incoming);
  GuiImageRecord* old = image->record;
  image->record = incoming;
  Release(old);
}

void GuiImageDestroy(GuiImage* image) {
  GuiImageRecord* old = image->record;
  image->record = nullptr;
  Release(old);
}

GuiImage* GuiImageNewHolder(const GuiImage* from) {
  auto* holder = new (std::nothrow) GuiImage;
  if (!holder) return nullptr;
  GuiImageConstructCopy(holder, from);
  return holder;
}

void GuiImageFreeHolder(GuiImage* holder) {
  if (!holder) return;
  GuiImageDestroy(holder);
  delete holder;
}

GuiImage* GuiImageFromResource(GuiImage* result, ULONG type, ULONG id, HMODULE module) {
  LHANDLE handle = NULLHANDLE;
  switch (type) {
    case GUI_IMAGE_ICON:
    case GUI_IMAGE_POINTER:
      handle = WinLoadPointer(HWND_DESKTOP, module, id);
      break;
    case GUI_IMAGE_BITMAP: {
      HPS hps = WinGetScreenPS(HWND_DESKTOP);
      handle = GpiLoadBitmap(hps, module, id, 0, 0);
      WinReleasePS(hps);
      break;
    }
    case GUI_IMAGE_SYSPOINTER:
    case GUI_IMAGE_SYSICON:
      // A copy of our own, so that the last release may destroy it.
      handle = WinQuerySysPointer(HWND_DESKTOP, static_cast<LONG>(id), TRUE);
      break;
    case GUI_IMAGE_SYSBITMAP:
      handle = WinGetSysBitmap(HWND_DESKTOP, id);
      break;
    default:
      break;
  }
  result->record = NewRecord(type, handle);
  return result;
}

GuiImage* GuiImageFromFile(GuiImage* result, const char* fileName) {
  result->record = nullptr;
  if (!fileName || !*fileName) return result;
  std::FILE* f = os2::OpenFile(fileName, "rb");
  if (!f) return result;
  std::vector<uint8_t> bytes;
  uint8_t chunk[8192];
  size_t n;
  // Image files are small; anything past 64 MiB is not one.
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= (64u << 20))
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool readFailed = std::ferror(f) != 0 || bytes.size() > (64u << 20);
  std::fclose(f);
  if (readFailed || bytes.size() < 26) return result;
  // The platform's reader picks a bitmap array's entry for the screen size (else the
  // last) and refuses headers and bits that lie outside the data.
  os2::gpi::LoadedImage li = os2::gpi::LoadImageFromMemory(bytes.data(), bytes.size());
  if (!li.handle) return result;
  result->record = NewRecord(static_cast<ULONG>(li.type), li.handle);
  return result;
}

GuiImage* GuiImageShare(GuiImage* result, ULONG type, LHANDLE handle) {
  result->record = nullptr;
  if (!handle) return result;
  {
    std::lock_guard lock(ListLock());
    for (GuiImageRecord* r = listHead; r; r = r->next)
      if (r->type == type && r->handle == handle) {
        ++r->refCount;
        result->record = r;
        return result;
      }
  }
  result->record = NewRecord(type, handle);
  return result;
}

LHANDLE GuiImageHandle(const GuiImage* image) {
  return image && image->record ? image->record->handle : NULLHANDLE;
}

ULONG GuiImageType(const GuiImage* image) {
  return image && image->record ? image->record->type : GUI_IMAGE_NONE;
}

void GuiImageSize(const GuiImage* image, LONG* width, LONG* height) {
  LONG w = 0, h = 0;
  LHANDLE handle = GuiImageHandle(image);
  if (handle) {
    if (IsBitmapType(image->record->type)) {
      SizeOfBitmap(handle, &w, &h, false);
    } else {
      POINTERINFO info{};
      if (WinQueryPointerInfo(handle, &info)) {
        if (info.hbmColor) SizeOfBitmap(info.hbmColor, &w, &h, false);
        else SizeOfBitmap(info.hbmPointer, &w, &h, true);
      }
    }
  }
  if (width) *width = w;
  if (height) *height = h;
}

LONG GuiImageAddRef(LHANDLE handle) {
  if (!handle) return 0;
  std::lock_guard lock(ListLock());
  GuiImageRecord* r = FindLocked(handle);
  return r ? ++r->refCount : 0;
}

LONG GuiImageRelease(LHANDLE handle) {
  if (!handle) return 0;
  GuiImageRecord* r;
  {
    std::lock_guard lock(ListLock());
    r = FindLocked(handle);
    if (!r) return 0;
    if (r->refCount > 1) return --r->refCount;
    r->refCount = 0;
    Unlink(r);
  }
  DestroyObject(r->type, r->handle);
  delete r;
  return 0;
}

HBITMAP GuiCopyBitmap(HBITMAP bitmap) {
  BITMAPINFOHEADER2 header{};
  header.cbFix = sizeof header;
  if (!bitmap || !GpiQueryBitmapInfoHeader(bitmap, &header)) return NULLHANDLE;
  HDC hdc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
  if (!hdc) return NULLHANDLE;
  SIZEL size{0, 0};
  HPS hps = GpiCreatePS(0, hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  HBITMAP copy = NULLHANDLE;
  if (hps && GpiSetBitmap(hps, bitmap) != HBM_ERROR) {
    // The bits come back as 1 bit for monochrome bitmaps (keeping the mask bits
    // exact), else as 24-bit colour; the copy keeps the original's header.
    const USHORT bits = header.cBitCount == 1 ? 1 : 24;
    std::vector<BYTE> info(sizeof(BITMAPINFO2) + 2 * sizeof(RGB2), 0);
    auto* bmi = reinterpret_cast<BITMAPINFO2*>(info.data());
    bmi->cbFix = 16;
    bmi->cx = header.cx;
    bmi->cy = header.cy;
    bmi->cPlanes = 1;
    bmi->cBitCount = bits;
    const size_t stride = ((static_cast<size_t>(header.cx) * bits + 31) / 32) * 4;
    std::vector<BYTE> data(stride * header.cy);
    LONG scans = GpiQueryBitmapBits(hps, 0, static_cast<LONG>(header.cy), data.data(), bmi);
    GpiSetBitmap(hps, NULLHANDLE);
    if (scans == static_cast<LONG>(header.cy)) {
      copy = GpiCreateBitmap(hps, &header, CBM_INIT, data.data(), bmi);
    }
  }
  if (hps) GpiDestroyPS(hps);
  DevCloseDC(hdc);
  return copy;
}

HPOINTER GuiCopyPointer(HPOINTER pointer) {
  POINTERINFO info{};
  if (!pointer || !WinQueryPointerInfo(pointer, &info)) return NULLHANDLE;
  // Creating a pointer copies its bitmaps, so the original keeps its own.
  return WinCreatePointerIndirect(HWND_DESKTOP, &info);
}
