// File names as OS/2 programs write them, and where they live on this system.
//
// A name such as "C:\UTIL\edit.exe" is turned into a host path here and nowhere
// else: drive letters map to folders (C: is the user's home, Z: is /, others
// through the OS2_DRIVE_<letter> settings), "\" and "/" are both separators, and
// a component that does not exist with its exact case is matched without regard
// to letter case. Every file access of the programs goes through these functions
// (see os2/dos/files.h for opening, removing and renaming).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "os2/os2def.h"

namespace os2 {

// The host folder of a drive letter ('A'..'Z', either case); nullopt when the
// letter is not mapped. Read from the environment on first use:
//   OS2_DRIVE_C=/some/folder   maps C: (default: $HOME, or / without one)
//   OS2_DRIVE_Z=/              (default)
//   OS2_DRIVE_X=               an empty value unmaps the letter
std::optional<std::string> DriveRoot(char letter);
// Reads the drive settings again (tests change the environment between cases).
void ReloadDriveMap();

// The four parts of a name as the OS/2 C library splits it: drive "X:",
// directory with its trailing separator, file name, extension with its dot.
// Separators are kept as written.
struct PathParts {
  std::string drive;
  std::string dir;
  std::string fname;
  std::string ext;
};
PathParts SplitPath(std::string_view name);
// Joins the parts again, adding a "\" after a directory that lacks one.
std::string MakePath(const PathParts& parts);

// A current drive and a current directory per drive, as an OS/2 process has.
// The process's own is kept in step with its working directory; the command
// processor keeps one of its own so that a script's "cd" never moves the
// program that started it.
class PathContext {
 public:
  // The process's current drive and directories, taken now.
  static PathContext OfProcess();

  char drive = 'C';  // 'A'..'Z'
  // Current directory of each drive, OS/2 style without the drive: "\" or "\UTIL\SUB".
  std::array<std::string, 26> dirs;

  // The absolute OS/2 name of `name` ("C:\UTIL\EDIT.EXE"): drive and current
  // directory filled in, "." and ".." taken out, "/" turned into "\". nullopt
  // when the name is empty, names an unmapped drive or climbs above a root.
  std::optional<std::string> Absolute(std::string_view name) const;
  // The host path of `name`, with each existing component matched without regard
  // to case; components that do not exist are kept as written (so that a file can
  // be created). nullopt as for Absolute.
  std::optional<std::string> ToHost(std::string_view name) const;
  // "cd": changes the current directory of the drive the name gives (or the
  // current one); the current drive stays. Fails with ERROR_PATH_NOT_FOUND when
  // the folder does not exist.
  APIRET ChangeDir(std::string_view name);
  // "X:": makes a mapped drive current. ERROR_INVALID_DRIVE (15) otherwise.
  APIRET ChangeDrive(char letter);
};

// The same through the process's own context.
std::optional<std::string> ToHostPath(std::string_view name);
// The OS/2 name of a host path (absolute or relative to the working directory):
// the drive whose folder holds it most closely, "\" separators.
std::optional<std::string> ToOs2Path(std::string_view hostPath);

// True when `name`, taken relative to a folder a caller chose, stays inside that
// folder: no drive, no leading separator, and no ".." that climbs out of it. A
// caller that confines outside names (a list file, a script) checks them here.
bool StaysInside(std::string_view name);

}  // namespace os2

// The process's current drive and directory (PM numbering: 1 = A:).
APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical);
APIRET DosSetDefaultDisk(ULONG disknum);
// The current directory of drive disknum (0 = the current drive), without drive and
// leading "\" ("UTIL\SUB", "" at the root). ERROR_BUFFER_OVERFLOW (111) with the
// needed size in *pcbBuf when the buffer is too small.
APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf);
APIRET DosSetCurrentDir(PCSZ name);
