// guidemo's parts: the program (guidemo.cpp) and the driver that carries out the
// test script's commands (guidemo_driver.cpp).
#pragma once

#include "gui/window.h"
#include "os2/os2def.h"

// Posted to the frame's client with mp1 = a command line (heap, freed by the driver).
inline constexpr ULONG WM_GUIDEMO_DRIVE = 0x2001;

void GuiDemoLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const GuiWindow* GuiDemoMain();
int GuiDemoTicks();

// Reads command lines from standard input on a thread of its own and posts each to
// the frame's client.
void GuiDemoStartDriver();
// Carries out one command on the window's own thread; frees the line.
void GuiDemoDrive(char* line);
