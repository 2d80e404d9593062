/*
 * Decodes OS/2 bitmap, icon and pointer data held in memory and turns the result into PM handles.
 * A load runs from the bytes to a list of entries, picks one of them, and decodes its header,
 * colour table and bits, twice over for colour icons and pointers. Parsing works on the caller's
 * data and on locals, so it runs without the lock; the shared state is locked briefly for the
 * screen size and again to register the new objects. A parse writes its result to the caller only
 * once the whole picture has been decoded.
 */
#include "os2/gpi/imagefile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace os2::gpi {

namespace {

// Packs the characters in file order, low byte first, so a constant compares directly with
// Reader::U16: 'B','M' gives 0x4D42.
constexpr uint16_t Type(char a, char b) { return static_cast<uint16_t>(uint8_t(a) | (uint8_t(b) << 8)); }
constexpr uint16_t kBM = Type('B', 'M'), kBA = Type('B', 'A'), kIC = Type('I', 'C'), kPT = Type('P', 'T'),
                   kCI = Type('C', 'I'), kCP = Type('C', 'P');
// Both the picture header and the bitmap-array header take 14 bytes, so this also steps from an
// array header to the picture header behind it.
constexpr size_t kFileHeader = 14;

// A view that does not own its bytes. Has is the bounds check; U16, U32 and At check nothing, so a
// caller must have the range confirmed first.
class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  // Subtracting after the first test keeps a huge off or len from wrapping, as off + len could.
  // With 26 bytes, off 20 and len 6 pass, len 7 does not.
  bool Has(size_t off, size_t len) const { return off <= n_ && len <= n_ - off; }
  uint16_t U16(size_t off) const { return static_cast<uint16_t>(d_[off] | (d_[off + 1] << 8)); }
  uint32_t U32(size_t off) const {
    return uint32_t(d_[off]) | (uint32_t(d_[off + 1]) << 8) | (uint32_t(d_[off + 2]) << 16) |
           (uint32_t(d_[off + 3]) << 24);
  }
  const uint8_t* At(size_t off) const { return d_ + off; }
  size_t Size() const { return n_; }

 private:
  const uint8_t* d_;
  size_t n_;
};

struct Parsed {
  uint16_t type = 0;
  int xHot = 0, yHot = 0;
  size_t next = 0;  // offset just past this header and its colour table
};

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// One file header with its info header, colour table and bits at off.
bool ParseBitmap(const Reader& r, size_t off, Bitmap* bm, Parsed* p, std::string* error) {
  // The extra 4 bytes are the info header's own length, read below before the rest of that header
  // is checked.
  if (!r.Has(off, kFileHeader + 4)) return Fail(error, "truncated file header");
  p->type = r.U16(off);
  // Hotspots are signed: 0xFFFF reads as -1.
  p->xHot = static_cast<int16_t>(r.U16(off + 6));
  p->yHot = static_cast<int16_t>(r.U16(off + 8));
  // Counted from the start of the data, not from off, also for an entry inside a bitmap array.
  uint32_t offBits = r.U32(off + 10);
  size_t info = off + kFileHeader;
  uint32_t cbFix = r.U32(info);
  if (cbFix != 12 && (cbFix < 16 || cbFix > 64)) return Fail(error, "unsupported bitmap header size");
  if (!r.Has(info, cbFix)) return Fail(error, "truncated bitmap header");
  long cx, cy;
  int planes, bitCount;
  uint32_t compression = 0, cbImage = 0, clrUsed = 0;
  // The 12-byte header has 16-bit sizes, the longer ones 32-bit. A longer header may stop early,
  // so each optional field is read only if cbFix reaches its end; the others stay 0, meaning
  // uncompressed, size not given and full colour table.
  if (cbFix == 12) {
    cx = r.U16(info + 4);
    cy = r.U16(info + 6);
    planes = r.U16(info + 8);
    bitCount = r.U16(info + 10);
  } else {
    cx = static_cast<int32_t>(r.U32(info + 4));
    cy = static_cast<int32_t>(r.U32(info + 8));
    planes = r.U16(info + 12);
    bitCount = r.U16(info + 14);
    if (cbFix >= 20) compression = r.U32(info + 16);
    if (cbFix >= 24) cbImage = r.U32(info + 20);
    if (cbFix >= 36) clrUsed = r.U32(info + 32);
  }
  // A 32-bit height with its top bit set reads as negative and is refused here, which the unsigned
  // size arithmetic below relies on.
  if (cx <= 0 || cy <= 0) return Fail(error, "bad bitmap size");
  if (planes != 1) return Fail(error, "bad plane count");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return Fail(error, "unsupported bit count");
  bool compressionOk = compression == BCA_UNCOMP || (compression == BCA_RLE8 && bitCount == 8) ||
                       (compression == BCA_RLE4 && bitCount == 4) || (compression == BCA_RLE24 && bitCount == 24);
  if (!compressionOk) return Fail(error, "unsupported compression");

  size_t palOff = info + cbFix;
  size_t entry = cbFix == 12 ? 3 : 4;
  std::vector<uint32_t> palette;
  size_t palCount = 0;
  if (bitCount <= 8) {
    size_t full = size_t{1} << bitCount;
    // A count of 0 or one beyond the bit depth means a full table: at 4 bits, 10 stays 10, while 0
    // or 300 gives 16.
    palCount = clrUsed && clrUsed < full ? clrUsed : full;
    // A colour table cut short by the bits (or the file end) keeps what is there.
    size_t limit = r.Size();
    if (offBits > palOff && offBits < limit) limit = offBits;
    // With a 12-byte header at offset 0 the table starts at 26; bits at 56 leave 30 bytes, so 10
    // entries are read even if 256 are due.
    size_t avail = limit > palOff ? (limit - palOff) / entry : 0;
    size_t n = std::min(palCount, avail);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* c = r.At(palOff + i * entry);
      // The file stores blue, green, red; the palette holds 0xRRGGBB.
      palette.push_back((uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0]);
    }
    if (palette.empty()) return Fail(error, "missing colour table");
  }
  // Uses the count the header calls for, not the number of entries read. The second header of a
  // colour icon or pointer is looked for here.
  p->next = palOff + palCount * entry;

  if (offBits >= r.Size()) return Fail(error, "bits lie outside the file");
  size_t avail = r.Size() - offBits;
  size_t bitsSize;
  if (compression == BCA_UNCOMP) {
    // Rows are padded to 32 bits: 3 pixels of 24 bits are 72 bits, hence 3 words or 12 bytes.
    size_t stride = ((static_cast<size_t>(cx) * bitCount + 31) / 32) * 4;
    // Dividing the available bytes avoids the product stride * cy, which could overflow before the
    // check.
    if (cy > 0 && stride > avail / static_cast<size_t>(cy)) return Fail(error, "bits lie outside the file");
    bitsSize = stride * static_cast<size_t>(cy);
  } else {
    // The stated size of compressed data is used only if it is nonzero and fits; otherwise the
    // decoder gets everything up to the end of the file.
    bitsSize = cbImage && cbImage <= avail ? cbImage : avail;
  }
  if (!DecodeBits(r.At(offBits), bitsSize, static_cast<int>(std::min<long>(cx, 1L << 20)),
                  static_cast<int>(std::min<long>(cy, 1L << 20)), bitCount, compression, palette, bm, true))
    return Fail(error, "bad or oversized bitmap data");
  return true;
}

}  // namespace

std::vector<ImageEntry> ListImageEntries(const uint8_t* data, size_t size) {
  std::vector<ImageEntry> out;
  // 26 bytes are the 14-byte file header plus the smallest info header of 12.
  if (!data || size < 26) return out;
  Reader r(data, size);
  // The size an entry's picture has, from its info header (0 when it is cut short).
  auto measure = [&](ImageEntry& e) {
    size_t info = e.offset + kFileHeader;
    if (!r.Has(info, 12)) return;
    uint32_t cbFix = r.U32(info);
    if (cbFix == 12) {
      e.cx = r.U16(info + 4), e.cy = r.U16(info + 6);
    } else if (cbFix >= 16 && r.Has(info, 12)) {
      e.cx = static_cast<int32_t>(r.U32(info + 4)), e.cy = static_cast<int32_t>(r.U32(info + 8));
    }
  };
  // Data without an array header yields one entry at offset 0, whatever its type; ParseImageAt
  // judges the type later.
  if (r.U16(0) != kBA) {
    ImageEntry e;
    measure(e);
    out.push_back(e);
    return out;
  }
  size_t at = 0;
  // Offsets count from the start of the data and must increase, so a chain cannot loop; the guard
  // also caps the list at 1024 entries. A broken link ends the walk but keeps the entries found so
  // far.
  for (int guard = 0; guard < 1024; ++guard) {
    if (!r.Has(at, kFileHeader) || r.U16(at) != kBA) break;
    uint32_t next = r.U32(at + 6);
    ImageEntry e;
    e.offset = at + kFileHeader;
    e.cxDisplay = r.U16(at + 10), e.cyDisplay = r.U16(at + 12);
    measure(e);
    out.push_back(e);
    if (next == 0 || next <= at || next >= size) break;
    at = next;
  }
  return out;
}

bool ParseImageAt(const uint8_t* data, size_t size, size_t off, ImageFile* out, std::string* error) {
  if (!data || size < 26) return Fail(error, "file too short");
  Reader r(data, size);
  if (!r.Has(off, 2)) return Fail(error, "truncated file header");
  uint16_t type = r.U16(off);
  Parsed first;
  ImageFile img;
  if (type == kBM) {
    if (!ParseBitmap(r, off, &img.image, &first, error)) return false;
    img.kind = ImageFile::kBitmap;
  } else if (type == kIC || type == kPT || type == kCI || type == kCP) {
    if (!ParseBitmap(r, off, &img.mask, &first, error)) return false;
    // The mask stacks two halves of equal width, so it needs at least one row for each.
    if (img.mask.pixels.height < 2 || img.mask.bitCount != 1) return Fail(error, "bad pointer mask");
    img.xHotspot = first.xHot;
    img.yHotspot = first.yHot;
    if (type == kCI || type == kCP) {
      Parsed second;
      // The colour header follows the mask's colour table, not its bits, and repeats the type. A
      // 1-bit mask with the old header at offset 0 puts it at 14 + 12 + 2 * 3 = 32.
      if (!r.Has(first.next, 2) || r.U16(first.next) != type) return Fail(error, "missing colour image");
      if (!ParseBitmap(r, first.next, &img.image, &second, error)) return false;
      img.kind = type == kCI ? ImageFile::kColorIcon : ImageFile::kColorPointer;
    } else {
      img.kind = type == kIC ? ImageFile::kIcon : ImageFile::kPointer;
    }
  } else {
    return Fail(error, "not an OS/2 bitmap, icon or pointer");
  }
  *out = std::move(img);
  return true;
}

bool ParseImageFile(const uint8_t* data, size_t size, int screenCx, int screenCy, ImageFile* out,
                    std::string* error, int preferredWidth) {
  if (!data || size < 26) return Fail(error, "file too short");
  std::vector<ImageEntry> entries = ListImageEntries(data, size);
  if (entries.empty()) return Fail(error, "bad bitmap array");
  // A bitmap array gives the entry of the wanted picture width (pointers and icons
  // come in several sizes), else the one made for this screen size, else its last.
  const ImageEntry* chosen = nullptr;
  if (preferredWidth > 0)
    for (const ImageEntry& e : entries)
      if (e.cx == preferredWidth) {
        chosen = &e;
        break;
      }
  if (!chosen)
    for (const ImageEntry& e : entries)
      if (entries.size() > 1 && e.cxDisplay == screenCx && e.cyDisplay == screenCy) {
        chosen = &e;
        break;
      }
  if (!chosen) chosen = &entries.back();
  // Only the chosen entry is tried; if it fails to decode, the others are not used instead.
  return ParseImageAt(data, size, chosen->offset, out, error);
}

LoadedImage LoadImageFromMemory(const uint8_t* data, size_t size, std::string* error, int preferredWidth) {
  ImageFile img;
  int cx, cy;
  {
    std::lock_guard lock(Lock());
    cx = St().screenCx;
    cy = St().screenCy;
  }
  if (!ParseImageFile(data, size, cx, cy, &img, error, preferredWidth)) return {};
  std::lock_guard lock(Lock());
  State& st = St();
  if (img.kind == ImageFile::kBitmap) {
    HBITMAP h = AddBitmap(st, std::make_unique<Bitmap>(std::move(img.image)));
    return h ? LoadedImage{3, h} : LoadedImage{};
  }
  HBITMAP mask = AddBitmap(st, std::make_unique<Bitmap>(std::move(img.mask)));
  HBITMAP color = img.HasColor() ? AddBitmap(st, std::make_unique<Bitmap>(std::move(img.image))) : NULLHANDLE;
  bool pointer = img.kind == ImageFile::kPointer || img.kind == ImageFile::kColorPointer;
  POINTERINFO info{pointer, img.xHotspot, img.yHotspot, mask, color, NULLHANDLE, NULLHANDLE};
  HPOINTER h = CreatePointerLocked(st, info);
  // The handles only served to pass the pictures to CreatePointerLocked. They are taken out of the
  // table whether or not a pointer was made.
  st.bitmaps.Take(mask);
  if (color) st.bitmaps.Take(color);
  if (!h) {
    if (error) *error = "cannot create pointer";
    return {};
  }
  return LoadedImage{pointer ? 2 : 1, h};
}

LoadedImage LoadImageFromFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open file";
    return {};
  }
  // Image files are small; anything beyond 64 MiB is not one.
  f.seekg(0, std::ios::end);
  std::streamoff len = f.tellg();
  // A failed tellg gives -1 and is refused here too, before the length becomes a vector size.
  if (len < 0 || len > (64 << 20)) {
    if (error) *error = "file too large";
    return {};
  }
  f.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(len));
  // An empty file skips the read and is then refused by the parser as too short.
  if (len > 0 && !f.read(reinterpret_cast<char*>(bytes.data()), len)) {
    if (error) *error = "cannot read file";
    return {};
  }
  return LoadImageFromMemory(bytes.data(), bytes.size(), error);
}

}  // namespace os2::gpi
