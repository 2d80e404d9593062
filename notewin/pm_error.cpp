// The report of a failed PM call in the note code: the error PM recorded for the
// calling thread, shown in a box named after the failing step.
#include "gui/app.h"
#include "gui/errors.h"
#include "notewin/notes_internal.h"
#include "notewin/pm_error.h"
#include "os2/os2.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr ULONG kReportBoxId = 3;
constexpr ULONG kReportBoxStyle = 0x0040;  // OK button, critical-error icon
// The composed text lives in a buffer of this size, terminator included.
constexpr size_t kReportBufferSize = 1000;

// Length of the longest prefix of `s` of at most `limit` bytes that does not end
// inside a UTF-8 character.
size_t CharBoundary(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s.size();
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The first message text of the block, or empty when it has none.
std::string_view FirstMessage(const ERRINFO* info) {
  if (info->cDetailLevel == 0 || info->offaoffszMsg == 0) return {};
  const auto* base = reinterpret_cast<const char*>(info);
  ULONG offset = 0;
  std::memcpy(&offset, base + info->offaoffszMsg, sizeof offset);
  if (offset == 0) return {};
  return std::string_view(base + offset);
}

}  // namespace

const char* PMErrorSeverityText(USHORT severity) {
  switch (severity) {
    case 0: return "No Error";
    case 4: return "Warning";
    case 8: return "Error";
    case 12: return "Severe";
    case 16: return "Unrecoverable";
    default: return "Unknown";
  }
}

std::string PMErrorText(int16_t note, std::string_view message, ULONG id) {
  // A platform message ends its line with CR LF: the text up to the line feed,
  // without the carriage return in front of it. A line feed without one keeps
  // the character before it, which is part of the message.
  if (const size_t lf = message.find('\n'); lf != std::string_view::npos) {
    message = message.substr(0, lf);
    if (!message.empty() && message.back() == '\r') message.remove_suffix(1);
  }
  char code[16];
  std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(id & 0xFFFF));
  const std::string head = "Note:" + std::to_string(note) + " Error msg: ";
  const std::string tail = std::string(", Error code: 0x") + code + ", Error severity: " +
                           PMErrorSeverityText(static_cast<USHORT>(id >> 16));
  // A long message is shortened so that the whole text fits the buffer.
  const size_t room = kReportBufferSize - 1 - head.size() - tail.size();
  message = message.substr(0, CharBoundary(message, room));
  return head + std::string(message) + tail;
}

void ReportPMError(const GuiString* context, const GuiWindow* window, int16_t note) {
  const HAB hab = window && window->window ? WinQueryAnchorBlock(window->window) : NULLHANDLE;
  if (!hab) return;
  PERRINFO info = WinGetErrorInfo(hab);
  if (!info) return;
  const std::string text = PMErrorText(note, FirstMessage(info), info->idError);

  GuiSetHelpFile(nullptr, NULLHANDLE);
  GuiString caption, body, prefix;
  GuiStringConstructText(&prefix, "HAB Error from: ");
  GuiStringConcat(&caption, &prefix, context);
  GuiStringConstructText(&body, text.c_str());
  GuiMessageBoxSpec spec;
  GuiMessageBox(window, GuiMakeMessageBoxSpec(&spec, kReportBoxId, kReportBoxStyle), &caption, &body);
  GuiStringDestroy(&prefix);
  GuiStringDestroy(&caption);
  GuiStringDestroy(&body);
  WinFreeErrorInfo(info);
  // The error has been told; a later failure that records none of its own must
  // not show this one again.
  WinGetLastError(hab);
}
