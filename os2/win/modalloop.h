// What every modal loop (dialogs, message boxes, menus, moving and sizing a
// window) does with a message it has read, so that they agree on WM_QUIT: the
// message filter hook sees each message once; a WM_QUIT the hook lets through
// ends the loop and is put back for the loops outside it, marked so that their
// hooks do not see it again, until it reaches the outermost WinGetMsg.
#pragma once

#include "os2/win/pmwin.h"

namespace os2::win {

enum class ModalStep {
  kDispatch,   // handle or dispatch the message as usual
  kSwallowed,  // the filter hook took it: read the next one
  kEndLoop,    // WM_QUIT: end the loop; the message is queued again for the loops outside
};

ModalStep ModalFilter(HAB hab, QMSG& qmsg, ULONG msgf);

}  // namespace os2::win
