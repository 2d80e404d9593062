// Opening, removing and renaming files by their OS/2 names. The programs reach
// the file system only through here, so that drive letters, "\" separators,
// letter case, text mode and the devices "NUL" and "PRN" behave as on OS/2.
#pragma once

#include <cstdio>
#include <string>

namespace os2 {

// fopen with an OS/2 name and the C library's modes ("r", "w+b", "a", ...).
//
// Without "b" the stream is in text mode: each LF written reaches the file as
// CR LF, and reading turns CR LF into LF (a lone CR or LF is read as it is). On a
// text stream ftell gives the byte offset in the file and fseek takes one (the
// offsets of the C library on OS/2): rewinding, seeking to the end and back to an
// offset that ftell gave all work; an offset between a CR and its LF reads the
// LF alone. Text streams go through a translating layer without a descriptor of
// their own (fileno gives -1); a caller that must flush to disk opens in binary.
//
// Devices, in any letter case and with or without a trailing ":":
//   "NUL"          the null device.
//   "PRN", "LPT1"  the printer, for writing only: the text is collected and, at
//                  fclose, handed to the CUPS client `lp` (found on PATH) on its
//                  standard input; fclose fails when lp does. A printer counts as
//                  configured when `lp` is found and either PRINTER or LPDEST names
//                  a destination or `lpstat -d` reports a system default one;
//                  otherwise the open fails with ENODEV.
//
// nullptr with errno set on failure (ENOENT also for an unmapped drive or a name
// climbing above its drive's folder; EISDIR for a folder; EINVAL for a bad mode).
std::FILE* OpenFile(const char* name, const char* mode);

// 0, or -1 with errno set. RemoveFile removes files only, never folders.
// RenameFile replaces an existing target, as rename does.
int RemoveFile(const char* name);
int RenameFile(const char* from, const char* to);

bool FileExists(const char* name);
bool IsDirectory(const char* name);

// The running program's full OS/2 name ("C:\VELLUX\INSTALL" as its drive sees
// it); empty when the program file lies outside every mapped drive.
std::string ProgramFullName();

}  // namespace os2
