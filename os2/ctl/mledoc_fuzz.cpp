// Drives the editor document with edits, caret moves, undo and redo, imports,
// limits and wrap changes read from the input, and checks after every step what
// the control relies on: positions on character boundaries, the selection and
// first line inside the text, lines covering the text exactly as a fresh layout
// would, and export agreeing with import.
#include "os2/ctl/mledoc.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using os2::ctl::MleDoc;
using os2::ctl::MleFormat;
using os2::ctl::MleMove;

namespace {

// Reading past the end yields 0 instead of failing, so a step whose arguments are cut off still
// runs, and the loop in LLVMFuzzerTestOneInput then stops at empty().
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool empty() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string_view Bytes() {
    size_t n = Byte() % 12;
    // The length byte asks for 0 to 11 bytes, cut to what remains. The view points into the input
    // itself, without a copy.
    n = std::min(n, size - at);
    std::string_view s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
  // The result runs from 0 to length + 1, so one value lies past the end and exercises clamping:
  // for a length of 5 it is 0 to 6.
  size_t PosIn(size_t length) { return (static_cast<size_t>(Byte()) << 8 | Byte()) % (length + 2); }
};

int Width(char32_t c) { return c == 'W' ? 3 : c < 128 ? 1 : 2; }

void Require(bool ok) {
  if (!ok) std::abort();
}

std::string ExportAll(const MleDoc& d, size_t piece) {
  std::string out, buf(piece, '\0');
  size_t from = 0, count = d.Length();
  while (count > 0) {
    size_t n = d.Export(from, count, buf.data(), piece);
    Require(d.IsBoundary(from));
    // An export that gives nothing would otherwise loop forever; leaving early makes the
    // comparison in Check fail instead.
    if (n == 0) break;
    out.append(buf.data(), n);
  }
  return out;
}

void CheckLayout(const MleDoc& d) {
  const std::string& t = d.Text();
  Require(d.LineCount() > 0 && d.LineStart(0) == 0);
  for (size_t i = 0; i < d.LineCount(); ++i) {
    size_t s = d.LineStart(i), e = d.LineEnd(i);
    Require(d.IsBoundary(s) && s <= e && e <= t.size());
    if (i + 1 < d.LineCount()) {
      size_t next = d.LineStart(i + 1);
      // A line ends at its LF or where the next one starts, and holds a character.
      Require(next > s && (e == next || (e + 1 == next && t[e] == '\n')));
      // With no LF left, find gives npos, which passes as the largest size_t; an LF inside the
      // line gives a smaller position and aborts.
      Require(t.find('\n', s) >= e);
    } else {
      // A text ending in LF therefore needs an empty last line after it.
      Require(e == t.size() && t.find('\n', s) == std::string::npos);
    }
  }
  // The same text goes in as one edit, so a difference means that the stepwise rewrapping in d
  // went astray.
  MleDoc fresh;
  fresh.SetMeasure(Width);
  fresh.SetWrap(d.Wrap(), d.WrapWidth());
  fresh.Replace(0, 0, t);
  Require(fresh.LineCount() == d.LineCount());
  for (size_t i = 0; i < d.LineCount(); ++i)
    Require(fresh.LineStart(i) == d.LineStart(i) && fresh.LineWidth(i) == d.LineWidth(i));
}

void Check(const MleDoc& d) {
  size_t n = d.Length();
  Require(d.Anchor() <= n && d.Cursor() <= n);
  Require(d.IsBoundary(d.Anchor()) && d.IsBoundary(d.Cursor()));
  Require(d.LineStart(d.FirstLine()) == d.FirstChar());
  size_t cl = d.CursorLine();
  // The next line's start is allowed too, since a caret at a wrap may show at the end of the line
  // before.
  Require(d.LineStart(cl) <= d.Cursor() && d.Cursor() <= (cl + 1 < d.LineCount() ? d.LineStart(cl + 1) : n));
  CheckLayout(d);

  std::string formatted = MleDoc::ToFormat(d.Text(), d.Format());
  Require(d.FormatLength(0, MleDoc::kNoLimit) == formatted.size());
  // Pieces are 4 to 10 bytes: 4 holds the longest UTF-8 character, and small ones force many cuts.
  Require(ExportAll(d, 4 + d.Length() % 7) == formatted);
  // WinFmt import drops CR CR LF as a soft break, so a held CR before LF would not come back.
  if (d.Format() != MleFormat::WinFmt) {
    MleDoc back;
    back.SetFormat(d.Format());
    size_t at = 0;
    back.Import(at, formatted);
    Require(back.Text() == d.Text() && at == n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  Input in{data, size};
  MleDoc d;
  uint8_t setup = in.Byte();
  // Bit 0 turns wrapping on and the high four bits give a width of 0 to 15: 0x51 wraps at 5.
  d.SetWrap(setup & 1, setup >> 4);
  d.SetMeasure(Width);
  while (!in.empty()) {
    uint8_t op = in.Byte();
    size_t n = d.Length();
    switch (op % 12) {
      case 0: d.Type(in.Bytes()); break;
      case 1: d.Backspace(); break;
      case 2:
        if (op & 0x80) d.Delete(in.PosIn(n), in.Byte() % 8 == 0 ? MleDoc::kNoLimit : in.Byte());
        else d.DeleteForward();
        break;
      case 3: {
        size_t s = in.PosIn(n), e = in.PosIn(n);
        // The two positions come in either order, so reversed ranges are tried as well.
        d.Replace(s, e, in.Bytes());
        break;
      }
      case 4: {
        if (op & 0x80) {
          size_t line = in.PosIn(d.LineCount());
          // x runs from -32 to 223, which covers points left of the line.
          d.PlaceAt(line, static_cast<int>(in.Byte()) - 32, op & 0x40);
        } else {
          size_t a = in.PosIn(n);
          d.SetSel(a, in.PosIn(n));
        }
        break;
      }
      case 5: d.Move(static_cast<MleMove>(in.Byte() % 12), op & 0x80, 1 + (op >> 5)); break;
      case 6: {
        std::string before = d.Text();
        if (d.Undo()) {
          std::string undone = d.Text();
          Require(d.Redo() && d.Text() == before);
          // The step is left undone, so later steps also run with something to redo.
          Require(d.Undo() && d.Text() == undone);
        }
        break;
      }
      case 7: d.Redo(); break;
      case 8: {
        size_t at = in.PosIn(n);
        std::string_view bytes = in.Bytes();
        size_t taken = d.Import(at, bytes);
        Require(taken <= bytes.size() && at <= d.Length() && d.IsBoundary(at));
        break;
      }
      case 9: d.SetFormat(static_cast<MleFormat>(in.Byte() % 3)); break;
      case 10: {
        uint8_t b = in.Byte();
        // The limit is 0 to 63 or none, often below the present length; the wrap width is 0 to 31.
        if (b & 1) d.SetTextLimit(b & 2 ? MleDoc::kNoLimit : b >> 2);
        else d.SetWrap(b & 2, b >> 3);
        break;
      }
      case 11: {
        uint8_t b = in.Byte();
        if (b & 1) d.ResetUndo();
        if (b & 2) d.SetOverwrite(!d.Overwrite());
        d.SetFirstChar(in.PosIn(n));
        d.ScrollToCursor(1 + (b >> 4));
        break;
      }
    }
    Check(d);
  }
  return 0;
}
