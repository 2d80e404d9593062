// Error information per thread. A failing call records its error; a call that
// succeeds leaves it alone, so a report made after further calls still finds it.
#include "os2/win/state.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* ErrorText(ULONG code) {
  switch (code) {
    case PMERR_INVALID_HWND: return "An invalid window handle was specified.";
    case PMERR_INVALID_HMQ: return "An invalid message queue handle was specified.";
    case PMERR_PARAMETER_OUT_OF_RANGE: return "A parameter was out of range.";
    case PMERR_INVALID_HAB: return "An invalid anchor block handle was specified.";
    case PMERR_INVALID_FLAG: return "An invalid flag was specified.";
    case PMERR_NO_MSG_QUEUE: return "The calling thread has no message queue.";
    case PMERR_MSG_QUEUE_ALREADY_EXISTS: return "The thread already has a message queue.";
    case PMERR_INVALID_PARAMETER: return "An invalid parameter was specified.";
    case PMERR_WINDOW_NOT_OWNED: return "The window does not belong to the calling thread.";
    case PMERR_INVALID_CLASS: return "The window class is not registered.";
    case PMERR_NOT_ENOUGH_MEMORY: return "There is not enough memory.";
    case PMERR_CREATE_REFUSED: return "The window refused to be created.";
    case PMERR_PPARAM_NOT_FOUND: return "The presentation parameter was not found.";
    case PMERR_HOOK_NOT_FOUND: return "The hook is not installed.";
    case PMERR_INVALID_INDEX: return "An invalid window word index was specified.";
    case PMERR_TIMER_NOT_FOUND: return "The timer does not exist.";
    case PMERR_INVALID_SWP: return "An invalid window position was specified.";
    default: return "An error occurred in the window services.";
  }
}

}  // namespace

ERRORID WinGetLastError(HAB) {
  os2::ThreadState& self = os2::Self();
  ERRORID e = self.pmError;
  self.pmError = 0;  // reading the last error clears it, as PM does
  return e;
}

PERRINFO WinGetErrorInfo(HAB) {
  os2::ThreadState& self = os2::Self();
  if (!self.pmError) return nullptr;
  std::string text = std::string(ErrorText(ERRORIDERROR(self.pmError))) + "\r\n";
  const ULONG fixed = sizeof(ERRINFO);
  const ULONG offsets = fixed;
  const ULONG textAt = offsets + sizeof(ULONG);
  ULONG total = textAt + static_cast<ULONG>(text.size()) + 1;
  auto* block = static_cast<BYTE*>(std::calloc(1, total));
  if (!block) return nullptr;
  auto* info = reinterpret_cast<ERRINFO*>(block);
  info->cbFixedErrInfo = fixed;
  info->idError = self.pmError;
  info->cDetailLevel = 1;
  info->offaoffszMsg = offsets;
  info->offBinaryData = 0;
  std::memcpy(block + offsets, &textAt, sizeof(ULONG));
  std::memcpy(block + textAt, text.c_str(), text.size() + 1);
  return info;
}

BOOL WinFreeErrorInfo(PERRINFO perrinfo) {
  std::free(perrinfo);
  return TRUE;
}
