#include "os2/display/stacking.h"

#include <algorithm>

namespace os2 {

std::vector<ULONG> WindowsToRaise(const std::vector<ULONG>& given, const std::vector<ULONG>& now) {
  auto holds = [](const std::vector<ULONG>& v, ULONG id) { return std::find(v.begin(), v.end(), id) != v.end(); };
  // The known windows in the order given and in the order wanted.
  std::vector<ULONG> before, wanted;
  for (ULONG id : given)
    if (holds(now, id)) before.push_back(id);
  for (ULONG id : now)
    if (holds(before, id)) wanted.push_back(id);
  size_t keep = 0;
  while (keep < wanted.size() && wanted[wanted.size() - 1 - keep] == before[before.size() - 1 - keep]) ++keep;
  const std::vector<ULONG> moved(wanted.begin(), wanted.end() - static_cast<long>(keep));
  // The lowest window that must go up; it and everything above it are raised.
  size_t from = now.size();
  for (size_t i = 0; i < now.size(); ++i)
    if (!holds(before, now[i]) || holds(moved, now[i])) from = i;
  std::vector<ULONG> raise;
  if (from == now.size()) return raise;
  for (size_t i = from + 1; i-- > 0;) raise.push_back(now[i]);
  return raise;
}

}  // namespace os2
