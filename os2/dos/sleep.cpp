#include "os2/dos/doscalls.h"
#include "os2/dos/thread_state.h"
#include "os2/dos/tonelog.h"

APIRET DosSleep(ULONG msec) {
  os2::BlockedRegion blocked;
  os2::ClockSleep(msec);
  return NO_ERROR;
}

APIRET DosBeep(ULONG frequency, ULONG duration) {
  if (frequency < 0x25 || frequency > 0x7FFF) return ERROR_INVALID_FREQUENCY;
  os2::LogTone(frequency, duration);
  os2::BlockedRegion blocked;
  // The display records the tone (headless) or plays it (a desktop); without a
  // sound device the tone's time passes all the same.
  if (!os2::ThreadTable::Active().Beep(frequency, duration)) os2::ClockSleep(duration);
  return NO_ERROR;
}
