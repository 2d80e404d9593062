// The alarm monitor's windows: installed on the user-interface thread before the
// monitor starts (the relay window it creates belongs to that thread).
#pragma once

#include "os2/os2def.h"

void InstallAlarmWindows(HAB hab);
void RemoveAlarmWindows();
