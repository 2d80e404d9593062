// The editor document's share of the work of a key and of setting a note's text:
// 64 KiB of words wrapped to a note's width with a proportional measure.
//   TypeKey: a character typed in the middle (and taken back with Backspace, so
//     the text stays the same size), with what the control asks for the caret
//     afterwards: its line, its x, scrolling it into view.
//   SetText: the text property set as the runtime does it: delete everything,
//     import with NOTRANS at 0, reset undo.
//   GetText: the text property read: export everything with NOTRANS.
#include "os2/ctl/mledoc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using os2::ctl::MleDoc;
using os2::ctl::MleFormat;

// Proportional widths much like an 8-point sans face at 96 dpi.
int Width(char32_t c) {
  if (c == 'i' || c == 'l' || c == ' ' || c == '.') return 3;
  if (c == 'm' || c == 'w' || c == 'W' || c == 'M') return 10;
  return c < 128 ? 6 : 8;
}

// 64 KiB of words; paragraphs of about 600 bytes, or one paragraph.
std::string Words(bool paragraphs) {
  static const char* words[] = {"note", "the", "meeting", "is", "at", "ten", "o'clock", "remember",
                                "milk", "and", "bread", "call", "Martin", "about", "the", "invoice"};
  std::string s;
  for (size_t i = 0; s.size() < 65536; ++i) {
    s += words[(i * 7 + i / 3) % 16];
    s += paragraphs && i % 100 == 99 ? '\n' : ' ';
  }
  s.resize(65536);
  return s;
}

void Prepare(MleDoc& d, const std::string& text) {
  d.SetMeasure(Width);
  d.SetWrap(true, 140);
  d.SetFormat(MleFormat::NoTrans);
  size_t at = 0;
  d.Import(at, text);
  d.ResetUndo();
}

void TypeKey(benchmark::State& state) {
  MleDoc d;
  Prepare(d, Words(state.range(0) != 0));
  d.SetSel(32768, 32768);
  for (auto _ : state) {
    d.Type("x");
    d.ScrollToCursor(12);
    benchmark::DoNotOptimize(d.XOf(d.Cursor(), d.CursorLine()));
    d.Backspace();
    d.ScrollToCursor(12);
    benchmark::DoNotOptimize(d.XOf(d.Cursor(), d.CursorLine()));
  }
  state.counters["lines"] = static_cast<double>(d.LineCount());
}
BENCHMARK(TypeKey)->ArgName("paragraphs")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void SetText(benchmark::State& state) {
  const std::string text = Words(true);
  MleDoc d;
  Prepare(d, text);
  for (auto _ : state) {
    d.Replace(0, d.Length(), "");
    d.SetFormat(MleFormat::NoTrans);
    size_t at = 0;
    d.Import(at, text);
    d.ResetUndo();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65536);
}
BENCHMARK(SetText)->Unit(benchmark::kMicrosecond);

void GetText(benchmark::State& state) {
  MleDoc d;
  Prepare(d, Words(true));
  std::string out;
  for (auto _ : state) {
    out.assign(d.Length(), '\0');
    size_t from = 0, count = d.Length();
    benchmark::DoNotOptimize(d.Export(from, count, out.data(), out.size()));
  }
}
BENCHMARK(GetText)->Unit(benchmark::kMicrosecond);

}  // namespace
