// The modules that hold compiled resources: module 0 is the program's own (linked
// into it by vx_add_resources), others are registered at run time (tests, and any
// resource library). A module's data is checked in full when it is registered, so
// a damaged blob is refused whole and never half used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "os2/os2def.h"
#include "os2/res/templates.h"

namespace os2::res {

// Checks the data of one resource of the given type (RT_*): false with the reason
// when it does not decode.
bool CheckResourceData(uint16_t type, const uint8_t* data, size_t size, std::string* why);

// Checks a blob: header, checksum, directory, and every dialog, menu, accelerator
// table, string and image in it. false with the first fault found.
bool ValidateResources(const uint8_t* data, size_t size, std::string* error);

// Makes data (which must stay in place for the life of the process) module 0. Done
// once, before main, by the code vx_add_resources generates; false, with the reason
// on the standard error stream, when the blob is refused or module 0 already has one.
bool SetProgramResources(const uint8_t* data, size_t size, const char* origin);

// Registers a copy of a blob as a module of its own. NULLHANDLE, with the reason in
// error, when it is refused. Handles are never reused.
HMODULE RegisterModule(const uint8_t* data, size_t size, std::string* error = nullptr);
bool UnregisterModule(HMODULE hmod);

// Test helper: registers on construction, unregisters on destruction.
class ScopedModule {
 public:
  ScopedModule(const std::vector<uint8_t>& blob, std::string* error = nullptr)
      : h_(RegisterModule(blob.data(), blob.size(), error)) {}
  ~ScopedModule() {
    if (h_) UnregisterModule(h_);
  }
  ScopedModule(const ScopedModule&) = delete;
  ScopedModule& operator=(const ScopedModule&) = delete;
  HMODULE get() const { return h_; }

 private:
  HMODULE h_;
};

// (type, id) of every resource of a module, in order.
std::vector<std::pair<USHORT, USHORT>> ListResources(HMODULE hmod);

// The bytes of a resource (a copy). false when the module or resource does not exist.
bool QueryResource(HMODULE hmod, USHORT type, ULONG id, std::vector<uint8_t>* out);

// Decoded resources; false when the module or resource does not exist.
bool LoadDialogTemplate(HMODULE hmod, ULONG id, DialogTemplate* out);
bool LoadMenuTemplate(HMODULE hmod, ULONG id, MenuTemplate* out);
bool LoadAccelTable(HMODULE hmod, ULONG id, AccelTable* out);
bool LoadStringResource(HMODULE hmod, ULONG id, std::string* out);

}  // namespace os2::res
