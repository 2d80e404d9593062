// A readable listing of compiled resources: every resource with its type, id and
// size, and dialogs, menus, accelerator tables and strings decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os2::res {

// false with the reason when the blob is refused.
bool DumpResources(const uint8_t* data, size_t size, std::string* out, std::string* error);

}  // namespace os2::res
