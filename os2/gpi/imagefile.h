// Reader of OS/2 bitmap, bitmap-array, icon and pointer files (the format of image
// files and of bitmap and pointer resources). Outside input: every offset and size is
// checked against the data, nothing is read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

struct ImageFile {
  enum Kind { kBitmap, kIcon, kPointer, kColorIcon, kColorPointer };
  Kind kind = kBitmap;
  int xHotspot = 0, yHotspot = 0;
  Bitmap image;  // the bitmap, or the colour image of a colour icon or pointer
  Bitmap mask;   // icons and pointers: AND mask on top of the XOR mask, twice the height
  bool IsPointerKind() const { return kind != kBitmap; }
  bool HasColor() const { return kind == kColorIcon || kind == kColorPointer; }
};

// The pictures of a file: one at offset 0, or the entries of a bitmap array (offset of
// each entry's own file header, the screen size it was made for, its picture size as
// its header states it; a pointer's cy counts both masks).
struct ImageEntry {
  size_t offset = 0;
  int cxDisplay = 0, cyDisplay = 0;
  long cx = 0, cy = 0;
};
std::vector<ImageEntry> ListImageEntries(const uint8_t* data, size_t size);
// The picture whose file header starts at offset.
bool ParseImageAt(const uint8_t* data, size_t size, size_t offset, ImageFile* out, std::string* error);

// Picks the entry of a bitmap array: the one preferredWidth pixels wide when given,
// else the one made for screenCx x screenCy, else the last. false with a reason when
// the data is not a usable image.
bool ParseImageFile(const uint8_t* data, size_t size, int screenCx, int screenCy, ImageFile* out,
                    std::string* error, int preferredWidth = 0);

}  // namespace os2::gpi
