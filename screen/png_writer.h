#pragma once
// The framebuffer as a PNG file.

#include <cstdint>
#include <string>

#include "io/expected.h"
#include "screen/graphics.h"

namespace planetvis {

// Writes frame as a 640 x 480 PNG of 4-bit palette indices at path, whole or not at all
// (a temporary file beside it, then renamed).
Expected<void> WritePng(const Framebuffer& frame, const std::string& path);

// How zlib compresses the rows: run-length only (the screen is long runs of one colour;
// three times as fast, for files about a fifth larger), or its default strategy.
enum class PngCompression : std::int8_t { kRunLength, kDefault };

// The frame as the bytes of a 640 x 480 PNG file of 4-bit palette indices.
Expected<std::string> EncodePngBytes(const Framebuffer& frame,
                                     PngCompression compression = PngCompression::kRunLength);

}  // namespace planetvis
