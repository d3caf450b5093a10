#include "tests/support/png_reader.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace planetvis {

namespace {

// Palette index whose colour is nearest to (r, g, b).
std::uint8_t NearestPaletteIndex(int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const int pr = static_cast<int>((kPalette[i] >> 16) & 0xFF);
    const int pg = static_cast<int>((kPalette[i] >> 8) & 0xFF);
    const int pb = static_cast<int>(kPalette[i] & 0xFF);
    const long distance =
        long(pr - r) * (pr - r) + long(pg - g) * (pg - g) + long(pb - b) * (pb - b);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

std::string ReadPng(const std::string& path, Framebuffer& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return "cannot read " + path + ": " + image.message;
  }
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    return path + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
           ", not 640 x 480";
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    const std::string failure = "cannot decode " + path + ": " + image.message;
    png_image_free(&image);
    return failure;
  }
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = NearestPaletteIndex(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  }
  return {};
}

}  // namespace planetvis
