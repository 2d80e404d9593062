// The OS/2 services in one include: base types, control program, window and dialog services.
#pragma once

#include "os2/dlg/pmdlg.h"
#include "os2/dos/clock.h"
#include "os2/dos/doscalls.h"
#include "os2/dos/dosmsg.h"
#include "os2/os2def.h"
#include "os2/res/pmres.h"
#include "os2/win/pmwin.h"
#include "os2/ctl/pmframe.h"
