// The file dialog's name matching: OS/2 wildcards, without regard to case.
#pragma once

#include <string_view>

namespace os2::dlg {

// Whether a file name matches a filter: "*" any run of characters, "?" any
// one, letters without regard to case; "*.*" and other patterns ending in ".*"
// also take names without a dot, as on OS/2. Several filters may be given,
// separated by ";".
bool MatchesFilter(std::string_view filter, std::string_view name);
// Whether a typed name is a filter rather than a file name.
bool IsFilter(std::string_view name);

}  // namespace os2::dlg
