// The message box from the application's message file, string resources, and sounds.
#include "gui/app.h"
#include "gui/errors.h"
#include "os2/os2.h"

// Turns text from outside the code into a GuiString by way of a fixed stack buffer: a numbered
// message from the file named in the application record, or a string resource. Either way a failed
// lookup gives an empty string, and a message box is still shown. The tones go straight to the
// system.
SHORT GuiMessageBoxFromFile(const GuiWindow* owner, const GuiMessageBoxSpec* boxSpec) {
  constexpr ULONG kMaxText = 1023;
  char buffer[kMaxText + 1];
  ULONG length = 0;
  APIRET rc = DosTrueGetMessage(nullptr, nullptr, 0, buffer, kMaxText, boxSpec->windowId,
                                GuiGetApp()->currentMessageFile, &length);
  // A message longer than the buffer still comes, cut; anything else shows no text.
  if (rc != NO_ERROR && rc != ERROR_MR_MSG_TOO_LONG) length = 0;
  // Keeps the terminator below inside the buffer, whose last index is 1023.
  if (length > kMaxText) length = kMaxText;
  while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n')) --length;
  buffer[length] = '\0';
  GuiString caption, text;
  GuiStringConstruct(&caption);
  GuiStringConstructText(&text, buffer);
  SHORT answer = GuiMessageBox(owner, boxSpec, &caption, &text);
  GuiStringDestroy(&caption);
  GuiStringDestroy(&text);
  return answer;
}

// Constructs result in place, so it must not already hold a string; the caller destroys it.
GuiString* GuiLoadString(GuiString* result, ULONG id, HMODULE module) {
  constexpr LONG kMaxText = 258;
  char buffer[kMaxText + 1] = "";
  // The size counts the terminator, so at most 258 characters come back.
  LONG length = WinLoadString(GuiGetApp()->anchorBlock, module, id, kMaxText + 1, buffer);
  if (length < 0) length = 0;
  if (length > kMaxText) length = kMaxText;
  buffer[length] = '\0';
  GuiStringConstructText(result, buffer);
  return result;
}

void GuiBeep(ULONG frequency, ULONG duration) { DosBeep(frequency, duration); }

void GuiAlarm(ULONG style) { WinAlarm(HWND_DESKTOP, style); }
