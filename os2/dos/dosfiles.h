// Control-program calls on files and folders by OS/2 name.
#pragma once

#include "os2/os2def.h"

inline constexpr APIRET ERROR_NOT_SAME_DEVICE = 17;
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_DISK_FULL = 112;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

// DosCopy: replace a target that exists (without it an existing target is refused).
inline constexpr ULONG DCPY_EXISTING = 1;

// Creates a folder. ERROR_PATH_NOT_FOUND when its parent folder is missing (or
// the name names no place: an unmapped drive, a climb above a drive's folder);
// ERROR_ACCESS_DENIED when the name exists already. Extended attributes are not
// kept: peaop2 is ignored.
APIRET DosCreateDir(PCSZ name, PVOID peaop2);
// Copies one file. The target is written beside itself under a temporary name and
// renamed into place only once it is complete, so a failed copy leaves either the
// old target or none, never a partial one. Permissions and modification time go
// with the copy. Folders are not copied (ERROR_ACCESS_DENIED).
APIRET DosCopy(PCSZ from, PCSZ to, ULONG option);
// Removes a file (not a folder: ERROR_ACCESS_DENIED).
APIRET DosDelete(PCSZ name);
// Renames or moves a file or folder; an existing target is refused
// (ERROR_ACCESS_DENIED), as on OS/2.
APIRET DosMove(PCSZ from, PCSZ to);
