// The system's own window classes (frame, title bar, menu, the standard
// controls) live in libraries above os2/win. Each registers an installer here
// when the program is loaded; every new platform runs the installers once its
// roots exist, so WC_FRAME and the others are there before a program's first
// call, as on PM.
#pragma once

#include "os2/win/pmwin.h"

namespace os2::win {

using SystemClassInstaller = void (*)(HAB hab);

// Adds an installer (called from static initialisers; safe before main).
void AddSystemClassInstaller(SystemClassInstaller install);
// Runs every installer for the platform just created.
void InstallSystemClasses();

// Declares an installer in a .cpp file: SYSTEM_CLASS_INSTALLER(Frame) { WinRegisterClass(...); }
#define SYSTEM_CLASS_INSTALLER(name)                                                     \
  static void name##ClassInstaller(HAB hab);                                             \
  [[maybe_unused]] static const bool name##ClassInstallerAdded =                         \
      (::os2::win::AddSystemClassInstaller(&name##ClassInstaller), true);                \
  static void name##ClassInstaller([[maybe_unused]] HAB hab)

}  // namespace os2::win
