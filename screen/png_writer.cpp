// The framebuffer as a 4-bit palette PNG, through libpng: the screen's 16 colours take
// half a byte a pixel, two pixels a byte, the left one in the high half.

#include "screen/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdio>

#include "io/file_output.h"

namespace planetvis {

namespace {

// Where libpng writes (the encoded file, in memory), and the first reason it failed.
struct PngTarget {
  std::string bytes;
  char reason[256] = "";
};

void NoteReason(PngTarget& target, const char* reason) {
  if (target.reason[0] == '\0') std::snprintf(target.reason, sizeof target.reason, "%s", reason);
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  NoteReason(*static_cast<PngTarget*>(png_get_error_ptr(png)), message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void WritePngData(png_structp png, png_bytep data, std::size_t length) {
  auto& target = *static_cast<PngTarget*>(png_get_io_ptr(png));
  target.bytes.append(reinterpret_cast<const char*>(data), length);
}

void FlushPngData(png_structp /*png*/) {}

// Bits a pixel: the 16 colours' indices.
constexpr int kBitsPerPixel = 4;
static_assert(kPalette.size() == 1U << kBitsPerPixel && kScreenWidth % 2 == 0);

// Header, palette and rows; kept apart from the setjmp in EncodePng so that no local
// of that frame changes after it.
void WriteImage(png_structp png, png_infop info, const Framebuffer& frame,
                PngCompression compression) {
  if (compression == PngCompression::kRunLength) png_set_compression_strategy(png, Z_RLE);
  // No filter: a palette index is no quantity to predict from its neighbours.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, kBitsPerPixel, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[kPalette.size()];
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, static_cast<int>(kPalette.size()));
  png_write_info(png, info);
  std::array<png_byte, kScreenWidth / 2> packed{};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * kScreenWidth;
    for (std::size_t i = 0; i < packed.size(); ++i) {
      packed[i] = static_cast<png_byte>(((row[2 * i] & 0x0F) << 4) | (row[2 * i + 1] & 0x0F));
    }
    png_write_row(png, packed.data());
  }
  png_write_end(png, nullptr);
}

bool EncodePng(PngTarget& target, const Framebuffer& frame, PngCompression compression) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnPngError, OnPngWarning);
  if (png == nullptr) {
    NoteReason(target, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    NoteReason(target, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &target, WritePngData, FlushPngData);
  WriteImage(png, info, frame, compression);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Expected<std::string> EncodePngBytes(const Framebuffer& frame, PngCompression compression) {
  PngTarget target;
  if (!EncodePng(target, frame, compression)) return Failure{target.reason};
  return std::move(target.bytes);
}

Expected<void> WritePng(const Framebuffer& frame, const std::string& path) {
  const Expected<std::string> png = EncodePngBytes(frame);
  if (!png) return Failure{"cannot write " + path + ": " + png.error()};
  return WriteFileWhole(path, *png);
}

}  // namespace planetvis
