/*
 * Keeps checked resource blobs in a process-wide registry and answers lookups by module handle,
 * type and id. A blob is parsed and every entry decoded once before it is stored, so lookups find
 * only modules that passed in full. One mutex guards the registry, but it is held only while a
 * shared pointer is fetched, stored or erased; reading and decoding run outside it. The program's
 * module is set once and stays, while registered modules can be removed at any time.
 */
#include "os2/res/module.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "os2/gpi/imagefile.h"
#include "os2/res/pmres.h"
#include "os2/res/resformat.h"

namespace os2::res {

namespace {

struct Module {
  // The view below is parsed over this buffer, so the bytes must not change or move once Check has
  // run.
  std::vector<uint8_t> copy;  // empty for module 0, whose data is the program's
  BlobView view;
};

struct Registry {
  std::mutex mu;
  std::shared_ptr<const Module> program;
  // Shared ownership lets a lookup that already holds a module finish after UnregisterModule has
  // erased it.
  std::map<HMODULE, std::shared_ptr<const Module>> modules;
  // Starts at 1 because 0 is NULLHANDLE, which stands for the program's module.
  HMODULE next = 1;
};

Registry& Reg() {
  static Registry* r = new Registry;  // lives for the process; used from static initialisers
  return *r;
}

// The pointer is copied under the lock and used after it is released, so callers must hold on to
// it for as long as they read the module's data. An unknown handle gives null, as does module 0
// before it is set.
std::shared_ptr<const Module> Get(HMODULE hmod) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.mu);
  if (hmod == NULLHANDLE) return r.program;
  auto it = r.modules.find(hmod);
  return it == r.modules.end() ? nullptr : it->second;
}

std::string Name(const DirEntry& e) { return std::to_string(e.type) + "/" + std::to_string(e.id); }

bool CheckEntry(const BlobView& view, const DirEntry& e, std::string* error) {
  std::string why;
  if (CheckResourceData(e.type, view.DataOf(e), e.size, &why)) return true;
  if (error) *error = "resource " + Name(e) + ": " + why;
  return false;
}

// The directory has to parse before the entries can be walked, since DataOf relies on their
// offsets and sizes. The first bad entry ends the check.
bool Check(const uint8_t* data, size_t size, BlobView* view, std::string* error) {
  if (!BlobView::Parse(data, size, view, error)) return false;
  for (const DirEntry& e : view->Entries())
    if (!CheckEntry(*view, e, error)) return false;
  return true;
}

const DirEntry* FindIn(const Module& m, USHORT type, ULONG id) {
  // Without this the cast below would drop the high bits, and id 0x10001 would find resource 1.
  if (id > 0xFFFF) return nullptr;
  return m.view.Find(type, static_cast<uint16_t>(id));
}

// Decodes straight from the module's bytes, with m keeping them alive until decode returns. A null
// out is refused before decode is called.
template <class T, class Decode>
bool LoadDecoded(HMODULE hmod, USHORT type, ULONG id, T* out, Decode decode) {
  std::shared_ptr<const Module> m = Get(hmod);
  const DirEntry* e = m ? FindIn(*m, type, id) : nullptr;
  if (!e || !out) return false;
  std::string why;
  return decode(m->view.DataOf(*e), e->size, out, &why);
}

}  // namespace

bool CheckResourceData(uint16_t type, const uint8_t* d, size_t size, std::string* why) {
  switch (type) {
    case RT_DIALOG: {
      DialogTemplate t;
      return DecodeDialog(d, size, &t, why);
    }
    case RT_MENU: {
      MenuTemplate t;
      return DecodeMenu(d, size, &t, why);
    }
    case RT_ACCELTABLE: {
      AccelTable t;
      return DecodeAccelTable(d, size, &t, why);
    }
    case RT_POINTER:
    case RT_BITMAP: {
      std::vector<gpi::ImageEntry> entries = gpi::ListImageEntries(d, size);
      if (entries.empty()) {
        if (why) *why = "not an OS/2 bitmap, icon or pointer";
        return false;
      }
      // Every image is parsed, not just the one a loader would pick, and each must be of the kind
      // its resource type promises. One bitmap among icons is enough to refuse an RT_POINTER
      // resource.
      for (const gpi::ImageEntry& ie : entries) {
        gpi::ImageFile img;
        if (!gpi::ParseImageAt(d, size, ie.offset, &img, why)) return false;
        if (img.IsPointerKind() != (type == RT_POINTER)) {
          if (why) *why = type == RT_POINTER ? "a bitmap, not a pointer or icon" : "a pointer or icon, not a bitmap";
          return false;
        }
      }
      return true;
    }
    default:
      return true;  // strings and raw data: any bytes
  }
}

bool ValidateResources(const uint8_t* data, size_t size, std::string* error) {
  BlobView view;
  return Check(data, size, &view, error);
}

bool SetProgramResources(const uint8_t* data, size_t size, const char* origin) {
  auto m = std::make_shared<Module>();
  std::string why;
  // The blob is checked before the lock is taken, so a damaged one is reported as refused even
  // when module 0 is already set.
  if (!Check(data, size, &m->view, &why)) {
    std::fprintf(stderr, "%s: compiled resources refused: %s\n", origin ? origin : "program", why.c_str());
    return false;
  }
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.mu);
  if (r.program) {
    std::fprintf(stderr, "%s: the program has compiled resources already\n", origin ? origin : "program");
    return false;
  }
  r.program = std::move(m);
  return true;
}

HMODULE RegisterModule(const uint8_t* data, size_t size, std::string* error) {
  auto m = std::make_shared<Module>();
  // The copy is made before the check so that the view refers to the module's own bytes. Null data
  // gives an empty copy, which Check then refuses.
  m->copy.assign(data, data + (data ? size : 0));
  if (!Check(m->copy.data(), m->copy.size(), &m->view, error)) return NULLHANDLE;
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.mu);
  HMODULE h = r.next++;
  r.modules[h] = std::move(m);
  return h;
}

bool UnregisterModule(HMODULE hmod) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> g(r.mu);
  // This drops only the registry's reference. Module 0 is not in the map, so NULLHANDLE returns
  // false and leaves it alone.
  return r.modules.erase(hmod) > 0;
}

std::vector<std::pair<USHORT, USHORT>> ListResources(HMODULE hmod) {
  std::vector<std::pair<USHORT, USHORT>> out;
  if (std::shared_ptr<const Module> m = Get(hmod))
    for (const DirEntry& e : m->view.Entries()) out.emplace_back(e.type, e.id);
  return out;
}

bool QueryResource(HMODULE hmod, USHORT type, ULONG id, std::vector<uint8_t>* out) {
  std::shared_ptr<const Module> m = Get(hmod);
  const DirEntry* e = m ? FindIn(*m, type, id) : nullptr;
  if (!e || !out) return false;
  const uint8_t* d = m->view.DataOf(*e);
  // Copied out, so the result stays valid after the module is unregistered.
  out->assign(d, d + e->size);
  return true;
}

bool LoadDialogTemplate(HMODULE hmod, ULONG id, DialogTemplate* out) {
  return LoadDecoded(hmod, RT_DIALOG, id, out, DecodeDialog);
}

bool LoadMenuTemplate(HMODULE hmod, ULONG id, MenuTemplate* out) {
  return LoadDecoded(hmod, RT_MENU, id, out, DecodeMenu);
}

bool LoadAccelTable(HMODULE hmod, ULONG id, AccelTable* out) {
  return LoadDecoded(hmod, RT_ACCELTABLE, id, out, DecodeAccelTable);
}

bool LoadStringResource(HMODULE hmod, ULONG id, std::string* out) {
  std::vector<uint8_t> bytes;
  if (!out || !QueryResource(hmod, RT_STRING, id, &bytes)) return false;
  // The bytes are taken by length, without looking for a terminator. An empty string returns true,
  // which sets it apart from a missing one.
  out->assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace os2::res
