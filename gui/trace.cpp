/*
 * Formats a window message as one line of text and prints it to stderr. GuiTraceLine drops silent
 * messages first, then handles property calls, then looks for a name and falls back to the number.
 * An empty string means there is nothing to print, and GuiTrace relies on that.
 */
#include "gui/trace.h"

#include "gui/messages.h"
#include "gui/trace_names.h"

#include <cstdio>

namespace {

constexpr USHORT kPropertyPointer = 14;  // GUIP_POINTER

}  // namespace

std::string GuiTraceLine(const char* windowName, ULONG msg, MPARAM mp1) {
  const char* name = windowName ? windowName : "";
  for (ULONG silent : kGuiTraceSilent)
    if (msg == silent) return {};
  char line[512];
  if (msg == WM_GUIGETPROPERTY || msg == WM_GUISETPROPERTY) {
    USHORT property = SHORT2FROMMP(mp1);
    // Only reads of the pointer property are dropped: setting property 14 still gives a line.
    if (msg == WM_GUIGETPROPERTY && property == kPropertyPointer) return {};
    std::snprintf(line, sizeof line, msg == WM_GUIGETPROPERTY ? "%s: WM_GUIGETPROPERTY(%d)" : "%s: WM_GUISETPROPERTY(%d)",
                  name, static_cast<int>(property));
    return line;
  }
  const char* msgName = nullptr;
  for (ULONG named : kGuiTraceNamedPm)
    if (named == msg) msgName = os2::MessageName(msg);
  for (const auto& [number, runtimeName] : kGuiTraceNamedRuntime)
    if (number == msg) msgName = runtimeName;
  if (msgName) {
    std::snprintf(line, sizeof line, "%s: %s", name, msgName);
    return line;
  }
  // Without a name, 0x72 prints as 00000072.
  std::snprintf(line, sizeof line, "%s: %08X", name, static_cast<unsigned>(msg));
  return line;
}

void GuiTrace(const char* windowName, ULONG msg, MPARAM mp1) {
  std::string line = GuiTraceLine(windowName, msg, mp1);
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}
