// Reader of OS/2 bitmap, bitmap-array, icon and pointer files (the format of image
// files and of bitmap and pointer resources). Outside input: every offset and size is
// checked against the data, nothing is read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// screenCx/screenCy choose the entry of a bitmap array. false with a reason when the
// data is not a usable image.
bool ParseImageFile(const uint8_t* data, size_t size, int screenCx, int screenCy, ImageFile* out,
                    std::string* error);

}  // namespace os2::gpi
