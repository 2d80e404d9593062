// The pixel buffer of one top-level window. All drawing goes into it (client-side
// drawing); a display only presents rectangles of it. The same pixels on the
// headless screen and on X11.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace os2 {

// 0x00RRGGBB, one 32-bit word per pixel. Row 0 is the top row, as on the screen and
// in a PNG file; PM's bottom-left origin is flipped when drawing.
struct FrameBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  void Resize(int w, int h, uint32_t fill = 0) {
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  }
  uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  // Pixel at PM coordinates (x from the left, y from the bottom).
  uint32_t& AtPm(int x, int y) { return Row(height - 1 - y)[x]; }
  uint32_t AtPm(int x, int y) const { return Row(height - 1 - y)[x]; }
};

}  // namespace os2
