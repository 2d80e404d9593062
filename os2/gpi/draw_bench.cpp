// Full repaint of a 640 x 480 window holding 60 lines of text, and the layout
// (word-wrapped measuring) of a 64 KiB text.
#include <benchmark/benchmark.h>

#include <string>

#include "os2/gpi/gpi.h"

namespace {

using namespace os2::gpi;

// Times two text paths of the drawing code, painting and measuring. Both benchmarks build their
// text from SampleLine, which steps through a fixed list of words, so every run gets the same
// input; with steps of 7 and 3 over 20 words, no word repeats within a line and the lines recur
// after 20. Set-up and GpiDestroyPS stay outside the timed loops.
std::string SampleLine(int i) {
  static const char* const kWords[] = {"note",  "alarm", "Tuesday", "meeting", "remember", "the",   "quick",
                                       "brown", "fox",   "jumps",   "over",    "a",        "lazy",  "dog",
                                       "13:45", "call",  "Velluno", "window",  "colour",   "Müller"};
  std::string s;
  for (int w = 0; w < 14; ++w) {
    if (w) s += ' ';
    s += kWords[(i * 7 + w * 3) % 20];
  }
  return s;
}

void BM_FullRepaint640x480With60Lines(benchmark::State& state) {
  os2::FrameBuffer fb;
  fb.Resize(640, 480);
  HPS hps = CreateWindowPS(&fb, 0, 0, Region(Rect{0, 0, 640, 480}), 1);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  SetPSFontString(hps, "8.Helv");
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back(SampleLine(i));
  for (auto _ : state) {
    RECTL all{0, 0, 640, 480};
    WinFillRect(hps, &all, 0xFFFFC0);
    for (int i = 0; i < 60; ++i) {
      RECTL r{4, 0, 636, 478 - i * 8};
      WinDrawText(hps, -1, lines[static_cast<size_t>(i)].c_str(), &r, 0x000000, 0xFFFFC0, DT_LEFT | DT_TOP);
    }
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  GpiDestroyPS(hps);
}
BENCHMARK(BM_FullRepaint640x480With60Lines)->Unit(benchmark::kMicrosecond);

void BM_Layout64KiBText(benchmark::State& state) {
  os2::FrameBuffer fb;
  fb.Resize(8, 8);
  HPS hps = CreateWindowPS(&fb, 0, 0, Region(Rect{0, 0, 8, 8}), 1);
  SetPSFontString(hps, "10.Helv");
  std::string text;
  for (int i = 0; text.size() < 65536; ++i) {
    text += SampleLine(i);
    text += (i % 5 == 4) ? "\n" : " ";
  }
  // The loop can overshoot by part of a line; cutting to 65536 bytes keeps the measured size
  // exact.
  text.resize(65536);
  long lines = 0;
  for (auto _ : state) {
    const char* p = text.c_str();
    LONG left = static_cast<LONG>(text.size());
    lines = 0;
    while (left > 0) {
      RECTL r{0, 0, 600, 1000};
      LONG n = WinDrawText(hps, left, p, &r, 0, 0, DT_WORDBREAK | DT_QUERYEXTENT);
      // Without this stop a result of zero would leave left unchanged and the loop would not end.
      if (n <= 0) break;
      p += n;
      left -= n;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  GpiDestroyPS(hps);
}
BENCHMARK(BM_Layout64KiBText)->Unit(benchmark::kMicrosecond);

}  // namespace
