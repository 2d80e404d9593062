// The geometry of tiling, apart from any window: where each note goes in each
// tile style, in desktop pixels with the origin at the bottom left of the screen
// (a position is a frame's lower left corner, y grows upwards).
#pragma once

#include <span>
#include <vector>

inline constexpr int kTileHorizFromTop = 1;
inline constexpr int kTileHorizFromBottom = 2;
inline constexpr int kTileVertFromLeft = 3;
inline constexpr int kTileVertFromRight = 4;
inline constexpr int kTileStack = 5;
inline constexpr int kTileNone = 6;

// The screen and the borders to keep free at its edges.
struct TileArea {
  int width;    // SV_CXSCREEN
  int height;   // SV_CYSCREEN
  int borderX;  // options.tileBorderX
  int borderY;  // options.tileBorderY
};

struct TileSize {
  int width;
  int height;
};

struct TilePoint {
  int x;
  int y;
  bool operator==(const TilePoint&) const = default;
};

// Rows and columns (styles 1 to 4): the positions of the notes, which keep their
// sizes and take their turn in the given order. Any other style places nothing.
// A note that does not fit while no note has been placed in the run yet stays at
// the start position, since there is no row or column to step past.
std::vector<TilePoint> TileLayout(int style, const TileArea& area, std::span<const TileSize> notes);

// Style 5: the spot every note is stacked on, from the stored position and frame
// size of the note listed first, pulled back when it lies off the screen.
TilePoint StackSpot(const TileArea& area, TilePoint stored, TileSize size);
// Where a frame of the given size goes on the spot: the spot, moved just enough
// for the whole frame to lie on the screen.
TilePoint StackFramePosition(const TileArea& area, TilePoint spot, TileSize size);
