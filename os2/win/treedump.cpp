#include "os2/win/treedump.h"

#include "os2/win/state.h"

#include <cstdio>

namespace os2::win {
namespace {

void Dump(const State& s, const Window* w, int depth, std::string& out) {
  char line[256];
  std::snprintf(line, sizeof line, "%*s%s \"%s\" id=%u (%d,%d %dx%d)", depth * 2, "", w->cls.name.c_str(),
                w->text.substr(0, 60).c_str(), static_cast<unsigned>(w->id), static_cast<int>(w->x),
                static_cast<int>(w->y), static_cast<int>(w->cx), static_cast<int>(w->cy));
  out += line;
  if (w->style & WS_VISIBLE) out += " visible";
  if (w->style & WS_DISABLED) out += " disabled";
  if (w->style & WS_MINIMIZED) out += " minimized";
  if (w->style & WS_MAXIMIZED) out += " maximized";
  if (s.active == w->hwnd) out += " active";
  if (s.focus == w->hwnd) out += " focus";
  if (s.capture == w->hwnd) out += " capture";
  out += "\n";
  for (const Window* c : w->children) Dump(s, c, depth + 1, out);
}

}  // namespace

std::string DumpWindowTree(HWND root) {
  State& s = St();
  std::lock_guard<std::mutex> g(s.mu);
  std::string out;
  if (const Window* w = FindLocked(root)) Dump(s, w, 0, out);
  return out;
}

}  // namespace os2::win
