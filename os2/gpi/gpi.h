// What the rest of os2/ (window system, displays, controls, resources) uses of the
// drawing engine beyond the PM calls: regions, presentation spaces on a window's
// part of a top-level buffer, pointer images, image files, font strings and PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os2/display/framebuffer.h"
#include "os2/gpi/pmgpi.h"
#include "os2/gpi/pmwin_draw.h"

namespace os2::gpi {

// A rectangle in PM orientation (y grows upwards), exclusive right and top.
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Rect Intersect(const Rect& o) const;
  Rect Offset(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  bool operator==(const Rect&) const = default;
};

// A set of non-overlapping rectangles: the visible part of a window.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r) {
    if (!r.Empty()) rects_.push_back(r);
  }
  void Intersect(const Rect& r);
  void Intersect(const Region& r);
  void Subtract(const Rect& r);
  void Union(const Rect& r);
  void Offset(int dx, int dy);
  bool Empty() const { return rects_.empty(); }
  Rect Bounds() const;
  long Area() const;
  bool Contains(int x, int y) const;
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};

// Presentation spaces for windows. origin: the window's lower-left corner in the
// buffer (PM orientation, buffer's lower-left is 0,0); clip: the window's visible
// part in the same coordinates, cut to the buffer's size at every drawing call
// (the buffer may shrink under the PS). The PS shares the buffer, so it stays
// valid when its window lets go of it.
HPS CreateWindowPS(std::shared_ptr<FrameBuffer> buffer, int originX, int originY, const Region& clip, HWND hwnd);
BOOL SetWindowPSTarget(HPS hps, std::shared_ptr<FrameBuffer> buffer, int originX, int originY, const Region& clip);
// The same on a buffer the caller keeps alive for as long as the PS draws on it.
HPS CreateWindowPS(FrameBuffer* buffer, int originX, int originY, const Region& clip, HWND hwnd);
BOOL SetWindowPSTarget(HPS hps, FrameBuffer* buffer, int originX, int originY, const Region& clip);
HWND QueryPSWindow(HPS hps);
// Resets colours, mixes, line type, pattern, font and application clipping, as a
// cached window PS gets when it is handed out again.
BOOL ResetPSAttributes(HPS hps);
// The PS's effective clipping (device clip, buffer, application clip) in buffer coordinates.
Region QueryPSClip(HPS hps);

// Screen size used by DevQueryCaps and by bitmap arrays (entry for the screen size).
void SetScreenSize(int cx, int cy);
int ScreenWidth();
int ScreenHeight();

// The font resolution (dots per inch) of every device.
inline constexpr int kFontResolution = 96;
// The system font and the fixed character cell from which dialog units are computed,
// the same on every machine whatever faces are installed.
inline constexpr const char* kSystemFont = "9.WarpSans";
inline constexpr int kSystemFontAveCharWidth = 7;
inline constexpr int kSystemFontCharHeight = 16;

// A pointer as a display shows it: per pixel a colour, transparency or inversion of
// the screen. Rows top first.
struct PointerImage {
  enum Op : uint8_t { kTransparent, kOpaque, kInvert };
  int width = 0, height = 0;
  int xHotspot = 0, yHotspot = 0;  // PM orientation: from the bottom left
  std::vector<uint8_t> ops;
  std::vector<uint32_t> colors;
};
bool QueryPointerImage(HPOINTER hptr, PointerImage* out);

// Builds the PM object for an OS/2 bitmap, icon or pointer file held in memory (a
// bitmap array gives the entry preferredWidth pixels wide when one is, else the entry
// for the screen size, else its last one).
// type: 1 icon, 2 pointer, 3 bitmap (as image records count them); 0 with handle 0
// when the data is unusable. error (optional) says why.
struct LoadedImage {
  int type = 0;
  LHANDLE handle = NULLHANDLE;
};
LoadedImage LoadImageFromMemory(const uint8_t* data, size_t size, std::string* error = nullptr,
                                int preferredWidth = 0);
LoadedImage LoadImageFromFile(const std::string& path, std::string* error = nullptr);

// Font strings "size.face[.attribute]...".
struct FontString {
  int pointSize = 0;
  std::string face;
  USHORT selection = 0;  // FATTR_SEL_OUTLINE / _UNDERSCORE / _STRIKEOUT from the attributes
};
FontString ParseFontString(const char* text);
// The attributes record for a font string (size in pixels at the font resolution).
FATTRS FattrsFromFontString(const char* text);
// Makes the font of a font string the PS's current font (an empty or unusable string
// selects the system font). The PS keeps no set id for it.
BOOL SetPSFontString(HPS hps, const char* fontString);
// The installed face a PM face name ends in (file path), for tests and diagnostics.
std::string MatchedFontFile(const char* faceName, bool bold = false, bool italic = false);

// PNG files of a buffer (row 0 at the top).
bool WritePng(const FrameBuffer& buffer, const std::string& path);
bool ReadPng(const std::string& path, FrameBuffer* buffer);

// Drops every bitmap, pointer, PS and DC (not the system pointers), so a test starts
// from a clean state. Counts let tests check that nothing leaks.
void ResetState();
struct ObjectCounts {
  size_t presentationSpaces = 0, deviceContexts = 0, bitmaps = 0, pointers = 0;
};
ObjectCounts QueryObjectCounts();

}  // namespace os2::gpi
