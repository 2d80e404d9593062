// Desktop objects: WinCreateObject makes a program object on the desktop as a
// freedesktop launcher (.desktop file), written to the user's desktop folder
// (XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, default ~/Desktop) and
// to the applications folder ($XDG_DATA_HOME/applications, default
// ~/.local/share/applications), so it shows on the desktop and in the menus.
#pragma once

#include <string>
#include <string_view>

#include "os2/os2def.h"


inline constexpr ULONG CO_FAILIFEXISTS = 0;
inline constexpr ULONG CO_REPLACEIFEXISTS = 1;
inline constexpr ULONG CO_UPDATEIFEXISTS = 2;

// Class "WPProgram" at location "<WP_DESKTOP>" only. Setup keys, ";" between
// them: EXENAME= the program (an OS/2 name; a missing ".exe" is tolerated),
// STARTUPDIR= its working directory (default: the program's folder),
// PARAMETERS= its arguments (blank-separated), OBJECTID= the object's identity
// (default: its title); "^;" is a ";" inside a value. "^" in the title is a
// line break. An existing object
// with the same identity fails the call (CO_FAILIFEXISTS), is replaced
// (CO_REPLACEIFEXISTS), or keeps the keys that the new setup string does not
// give (CO_UPDATEIFEXISTS). 0 on failure.
HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ pszLocation, ULONG ulFlags);

namespace os2::shell {
// Where the launchers go (read at each call, from the settings named above).
std::string DesktopFolder();
std::string ApplicationsFolder();
// The user's settings folder: $XDG_CONFIG_HOME, or ~/.config when that is unset
// or not an absolute path.
std::string ConfigFolder();
// The file name both launchers of an object get.
std::string LauncherFileName(std::string_view identity);
// One argument of an Exec line, quoted by the Desktop Entry rules.
std::string QuoteExecArgument(std::string_view arg);
}  // namespace os2::shell
