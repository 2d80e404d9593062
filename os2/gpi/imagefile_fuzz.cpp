// Fuzz target of the OS/2 image file reader and of building PM objects from it.
#include <cstddef>
#include <cstdint>

#include "os2/gpi/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  os2::gpi::ImageFile img;
  std::string error;
  os2::gpi::ParseImageFile(data, size, 1024, 768, &img, &error);
  os2::gpi::LoadedImage li = os2::gpi::LoadImageFromMemory(data, size, &error);
  if (li.type == 3) GpiDeleteBitmap(li.handle);
  else if (li.handle) WinDestroyPointer(li.handle);
  return 0;
}
