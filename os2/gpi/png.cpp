// PNG snapshots of a buffer, and reading them back to compare.
#include <png.h>

#include <cstring>
#include <vector>

#include "os2/gpi/gpi.h"

namespace os2::gpi {

bool WritePng(const FrameBuffer& buffer, const std::string& path) {
  // The sizes are signed, so this test must come before the casts below, which would turn -1 into
  // a huge unsigned width.
  if (buffer.width <= 0 || buffer.height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(buffer.width);
  image.height = static_cast<png_uint_32>(buffer.height);
  image.format = PNG_FORMAT_RGB;
  // The cast comes first so that the whole product is worked out in size_t. The loop writes three
  // bytes per pixel and relies on pixels holding width * height entries.
  std::vector<uint8_t> rgb(static_cast<size_t>(buffer.width) * buffer.height * 3);
  for (size_t i = 0; i < buffer.pixels.size(); ++i) {
    uint32_t c = buffer.pixels[i];
    rgb[3 * i] = static_cast<uint8_t>(c >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(c >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(c);
  }
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool ReadPng(const std::string& path, FrameBuffer* buffer) {
  if (!buffer) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The header's sizes are checked before memory is set aside for them. At the limit, 16384 *
  // 16384 * 3 is already 805306368 bytes.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // Transparent pixels are composed on black, as nothing in a buffer is transparent.
  png_color black{0, 0, 0};
  // The caller's buffer is resized only after decoding succeeds, so a failed read leaves its old
  // contents in place.
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  buffer->Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  for (size_t i = 0; i < buffer->pixels.size(); ++i)
    buffer->pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
  png_image_free(&image);
  return true;
}

}  // namespace os2::gpi
