// The text of the PM error report, apart from the box that shows it.
#pragma once

#include "os2/os2def.h"

#include <cstdint>
#include <string>
#include <string_view>

// The severity word of an error id (its high 16 bits) as the report names it.
const char* PMErrorSeverityText(USHORT severity);

// "Note:<n> Error msg: <first line of message>, Error code: 0x<low word in hex>,
// Error severity: <text>", at most 999 bytes (the message is shortened to fit).
std::string PMErrorText(int16_t note, std::string_view message, ULONG id);
