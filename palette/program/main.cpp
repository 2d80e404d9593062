// The palette program: the colour and font palettes of the platform.
#include "palette/palwin.h"

int main() {
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  if (!hmq || !palette::RegisterPaletteClasses(hab)) return 1;
  HWND frame = palette::CreatePaletteWindow(palette::SettingsPath(), palette::MachineDefaults());
  if (!frame) return 1;
  QMSG q;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
  WinDestroyWindow(frame);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
