// The screenshot encoder writes PNG files that decode to the same pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/Png.h"
#include "tests/platform/sdl/PngReader.h"

namespace {

// Each channel follows its own formula, so swapped channels, rows or columns would show up in a
// comparison. The casts wrap at 256: x = 36, y = 5 gives red 257, stored as 1.
std::vector<uint8_t> pattern(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x * 7 + y);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>((x ^ y) * 3);
    }
  return rgb;
}

TEST(Png, ChecksumsMatchTheirReferenceValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(sdl::crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()),
            0xCBF43926u);
  const std::string word = "Wikipedia";
  EXPECT_EQ(sdl::adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()), 0x11E60398u);
  // Long input: the modulo must be taken often enough not to overflow.
  std::vector<uint8_t> ones(1 << 20, 0xFF);
  // The reference reduces both sums after each byte, so neither can overflow; b adds up every
  // value a takes and forms the high half of the result.
  uint32_t a = 1, b = 0;
  for (uint8_t v : ones) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(sdl::adler32(ones.data(), ones.size()), (b << 16) | a);
}

TEST(Png, RoundTripsImagesOfEverySize) {
  // One pixel, a few rows, and one big enough to need several stored blocks.
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {17, 5}, {300, 120}};
  // At 300 x 120 the raw data is (900 + 1) * 120 = 108120 bytes, past the 65535 a stored block can
  // hold.
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<uint8_t> rgb = pattern(w, h);
    sdl_test::Picture pic;
    std::string why;
    ASSERT_TRUE(sdl_test::decodePng(sdl::encodePng(w, h, rgb), pic, why)) << why;
    EXPECT_EQ(pic.w, w);
    EXPECT_EQ(pic.h, h);
    EXPECT_EQ(pic.rgb, rgb);
  }
}

TEST(Png, WritesAFileAndRefusesBadInput) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "shot.png").string();
  std::string error;
  std::vector<uint8_t> rgb = pattern(4, 4);
  ASSERT_TRUE(sdl::writePng(path, 4, 4, rgb, error)) << error;
  sdl_test::Picture pic;
  ASSERT_TRUE(sdl_test::readPng(path, pic, error)) << error;
  EXPECT_EQ(pic.rgb, rgb);

  // 5 x 4 pixels need 60 bytes, while the pattern holds 48.
  EXPECT_FALSE(sdl::writePng(path, 5, 4, rgb, error)) << "pixel data of the wrong size";
  EXPECT_FALSE(error.empty());
  // Emptied before the next call, so a message found afterwards must come from that call.
  error.clear();
  EXPECT_FALSE(sdl::writePng(path, 0, 0, {}, error)) << "an empty image";
  EXPECT_FALSE(error.empty());
  error.clear();
  // The parent directory was never created, so the file cannot be opened for writing.
  EXPECT_FALSE(sdl::writePng((dir / "missing" / "shot.png").string(), 4, 4, rgb, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
