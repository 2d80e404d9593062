#include "install/samefolder.h"

#include <filesystem>
#include <optional>
#include <string>

#include "os2/dos/paths.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

bool SameFolder(const char* source, const char* target) {
  const std::string src = source ? source : "", tgt = target ? target : "";
  if (Upper(src) == Upper(tgt)) return true;
  // Written differently: compared as full names ("C:\PKG\" and "pkg" in C:\ are
  // C:\PKG), in any letter case as the plain comparison is.
  const os2::PathContext here = os2::PathContext::OfProcess();
  const std::optional<std::string> a = here.Absolute(src), b = here.Absolute(tgt);
  if (!a || !b) return false;
  if (Upper(*a) == Upper(*b)) return true;
  // One folder reached two ways (two drives over one folder, a link): the
  // copies would land on their own sources.
  const std::optional<std::string> ha = here.ToHost(src), hb = here.ToHost(tgt);
  if (!ha || !hb) return false;
  std::error_code ec;
  return std::filesystem::equivalent(*ha, *hb, ec) && !ec;
}
