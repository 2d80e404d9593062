// Finding a program by the name an OS/2 program gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os2/dos/paths.h"

namespace os2 {

struct FoundProgram {
  std::string host;     // host path
  bool script = false;  // a ".cmd" file, run by our command processor
};

// A name with a drive or a folder is taken as it stands; a bare name is looked
// for in the context's current directory and then in each folder of pathVar
// (host folders separated by ":"). Letter case does not matter, and a missing or
// extra ".exe" is tolerated: "EDIT.EXE" finds "edit.exe" and "edit", "edit"
// finds "edit", "edit.exe" and "edit.cmd". Only executable files and scripts
// count.
std::optional<FoundProgram> FindProgram(std::string_view name, const PathContext& ctx, std::string_view pathVar,
                                        bool allowScripts);

// The value of NAME in an environment list of "NAME=value" entries.
std::string_view EnvValue(const std::vector<std::string>& env, std::string_view name);

}  // namespace os2
