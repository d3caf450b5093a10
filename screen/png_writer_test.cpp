#include "screen/png_writer.h"
#include "tests/support/failure_text.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace planetvis {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory))
      found.push_back(entry.path().filename().string());
    return found;
  }
  const test_support::ScratchFolder scratch_{"planetvis-png"};
  const fs::path& directory = scratch_.Path();
};

// Finishes reading a begun image as RGB and counts the pixels whose colour is not the
// palette colour of frame's pixel there; -1 (and a failure) when libpng cannot read it.
int WrongPixels(png_image& image, const Framebuffer& frame) {
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << image.message;
    return -1;
  }
  int wrong = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint32_t colour = kPalette[frame.pixels[i]];
    const std::uint32_t read =
        (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    wrong += colour != read;
  }
  return wrong;
}

TEST_F(PngWriterTest, WritesAPalettePngThatReadsBackPixelForPixel) {
  Framebuffer frame;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      frame.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>((x / 7 + y * 3) % 16);
    }
  }
  const std::string path = (directory / "frame.png").string();
  ASSERT_EQ(FailureText(WritePng(frame, path)), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"frame.png"});

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(kScreenWidth));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(kScreenHeight));
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u) << "not a palette image";
  EXPECT_EQ(WrongPixels(image, frame), 0);
  // Two pixels a byte: the header's bit depth (after the signature, the chunk's length
  // and type, width and height) is 4.
  const Expected<std::string> bytes = EncodePngBytes(frame);
  ASSERT_EQ(FailureText(bytes), "");
  EXPECT_EQ(bytes->substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<int>(bytes->at(24)), 4);
}

// Both strategies of zlib give the same pixels back; the run-length one is the default.
TEST_F(PngWriterTest, BothCompressionsDecodeToTheSamePixels) {
  Framebuffer frame;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Long runs, as on the diagram, broken by single dots.
      const int colour = (x % 97 == 0 || y % 61 == 0) ? 14 : (x / 128 + y / 96) % 3;
      frame.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>(colour);
    }
  }
  const Expected<std::string> runLength = EncodePngBytes(frame);
  const Expected<std::string> plain = EncodePngBytes(frame, PngCompression::kDefault);
  ASSERT_EQ(FailureText(runLength), "");
  ASSERT_EQ(FailureText(plain), "");
  EXPECT_NE(*runLength, *plain) << "the strategy changes the compressed stream";
  EXPECT_EQ(*runLength, *EncodePngBytes(frame, PngCompression::kRunLength));
  for (const std::string* png : {&*runLength, &*plain}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, png->data(), png->size()), 0)
        << image.message;
    EXPECT_EQ(WrongPixels(image, frame), 0);
  }
}

TEST_F(PngWriterTest, FailuresNameTheFileAndLeaveNothingBehind) {
  const Framebuffer frame;
  // A missing directory: the temporary cannot be made.
  const std::string missing = (directory / "no such directory" / "frame.png").string();
  const std::string error = FailureText(WritePng(frame, missing));
  EXPECT_EQ(error.rfind("cannot write " + missing + ": ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  // A directory in the way: the image is written, the rename fails, the temporary goes.
  fs::create_directory(directory / "taken.png");
  const std::string taken = (directory / "taken.png").string();
  const std::string renameError = FailureText(WritePng(frame, taken));
  EXPECT_EQ(renameError.rfind("cannot write " + taken + ": ", 0), 0u) << renameError;
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken.png"});
  EXPECT_TRUE(fs::is_directory(directory / "taken.png"));
}

TEST_F(PngWriterTest, ReplacesAnExistingFileWhole) {
  const std::string path = (directory / "frame.png").string();
  Framebuffer frame;
  ASSERT_EQ(FailureText(WritePng(frame, path)), "");
  frame.pixels.fill(14);
  ASSERT_EQ(FailureText(WritePng(frame, path)), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"frame.png"});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  EXPECT_EQ(rgb[0], 0xFF);
  EXPECT_EQ(rgb[1], 0xFF);
  EXPECT_EQ(rgb[2], 0x55);
}

}  // namespace
}  // namespace planetvis
