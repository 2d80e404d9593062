// The source form of a message file, as vxmsgc compiles it:
//
//   ; Lines starting with ";" before the component id are comments.
//   VLX
//   VLX0001E: Unable to open %1.
//   VLX0002I: A text that goes on
//   over more lines, up to the next entry.
//   VLX0003P: Continue (Y/N)?
//
// The first other line is the component id, three capital letters. Each entry
// starts a line with the id, four digits and a type letter and a colon, then
// one blank (optional) and the text; the lines up to the next entry belong to
// it. Numbers rise from entry to entry. Types: E error, W warning, I
// information, H help, P prompt; "?" marks a number left unused (its text is
// ignored). Texts are UTF-8 with %1..%9 as insertion points. Each line of a
// text ends in CR LF, except the last line of a prompt, where the answer is
// typed; blank lines at the end of an entry only separate it from the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os2/dos/msgfile.h"

namespace os2::msg {

struct SourceError {
  int line = 0;  // 1-based
  std::string text;
};

struct CompiledSource {
  std::string component;
  std::vector<Message> messages;
  std::vector<SourceError> errors;  // empty when it compiled
};

CompiledSource CompileMessageSource(std::string_view source);

}  // namespace os2::msg
