// The program launcher: the command script that starts a note's program through
// the system's command processor, and the start of that script in an invisible
// command session.
#pragma once

#include "store/records.h"

#include <optional>
#include <string>

inline constexpr char kLaunchScriptName[] = "launchvx.cmd";

// The start line's prefix for a session type and startup style ("start /C /WIN "
// plus "/MIN" or "/MAX").
std::string LaunchPrefix(int sessionType, int startupStyle);

// The script text for the record's launch fields, every line ending in CR LF;
// nullopt when the path or the parameters hold a line break or another control
// character (they would add lines of their own to the script).
std::optional<std::string> LaunchScriptText(const NoteRecord& rec);

// Starts the note's program (monitor thread). Does nothing for a blank path;
// failures show the "Launch Error" or "Launch Program" box.
void LaunchProgram(int note);

// Writes the script file without following a symbolic link placed under its
// name; 0 or the error number of what failed.
int WriteLaunchScript(const std::string& text);
