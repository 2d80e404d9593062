// Message file service: numbered texts read from a compiled message file
// (os2/dos/msgfile.h) with insertion texts filled in.
#pragma once

#include "os2/os2def.h"

inline constexpr APIRET ERROR_MR_MSG_TOO_LONG = 316;     // truncated to the buffer, still returned
inline constexpr APIRET ERROR_MR_MID_NOT_FOUND = 317;    // the file has no such message
inline constexpr APIRET ERROR_MR_UN_ACC_MSGF = 318;      // the file cannot be found or read
inline constexpr APIRET ERROR_MR_INV_MSGF_FORMAT = 319;  // not a message file, or a damaged one
inline constexpr APIRET ERROR_MR_INV_IVCOUNT = 320;      // more than 9 insertion texts
inline constexpr APIRET ERROR_MR_UN_PERFORM = 321;       // missing buffer or file name

// Copies message `msgnumber` of the file `pszFile` into pBuf (not terminated:
// *pcbMsg is the count of bytes written) with %1..%9 replaced by the first
// cTable texts of pTable. The file is an OS/2 name; one without a drive or
// folder is looked for in the current directory, then in the program's own
// folder, then in the folders of the DPATH setting (";" between them). A text
// longer than cbBuf is cut on a character boundary and ERROR_MR_MSG_TOO_LONG
// is returned with it.
APIRET DosGetMessage(PCHAR* pTable, ULONG cTable, PCHAR pBuf, ULONG cbBuf, ULONG msgnumber, PCSZ pszFile,
                     PULONG pcbMsg);
// The same; msgSeg (messages bound into a program) is not used on this system.
APIRET DosTrueGetMessage(PVOID msgSeg, PCHAR* pTable, ULONG cTable, PCHAR pBuf, ULONG cbBuf, ULONG msgnumber,
                         PCSZ pszFile, PULONG pcbMsg);
