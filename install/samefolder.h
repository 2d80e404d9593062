// Whether the installer's source and target are one folder, however typed.
#pragma once

// True when the typed source and target name the same folder: the same text in
// any letter case, the same absolute name however written (a trailing "\", a
// relative form, "." parts), or the same folder on the disk (another drive
// mapping or a link).
bool SameFolder(const char* source, const char* target);
