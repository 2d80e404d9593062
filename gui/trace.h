// The message tracer, a debugging aid: one line per message on stderr.
#pragma once

#include "os2/os2def.h"

#include <string>

// The trace line of a message to the named window, without line end; empty for the
// messages that are not traced (hit tests, pointer queries, mouse moves and reads of
// the pointer property).
std::string GuiTraceLine(const char* windowName, ULONG msg, MPARAM mp1);
// Writes the trace line, if any, to stderr.
void GuiTrace(const char* windowName, ULONG msg, MPARAM mp1);
