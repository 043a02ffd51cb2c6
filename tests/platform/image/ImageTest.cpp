// Pictures into textures: PNG and JPEG accepted, everything else and every lie refused.
#include <gtest/gtest.h>

#include "platform/image/Image.h"
#include "tests/support/Pictures.h"

namespace {

using testing_support::picture;
using testing_support::pngClaiming;

TEST(ImageDecode, PngAndJpegBecomeTextures) {
  for (bool png : {true, false}) {
    std::string error;
    engine::TextureRef t = image::decode(picture(30, 20, png), "pic", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, "pic");
    EXPECT_EQ(t->width, 30);
    EXPECT_EQ(t->height, 20);
    ASSERT_EQ(t->rgba.size(), 30u * 20 * 4);
    // The gradient's top-left pixel is dark in red and green, opaque.
    EXPECT_LT(t->rgba[0], 20);
    EXPECT_LT(t->rgba[1], 20);
    EXPECT_EQ(t->rgba[3], 255);
    // The last pixel of the first row is red at full.
    EXPECT_GT(t->rgba[29 * 4], 230);
  }
}

TEST(ImageDecode, RefusesOtherFormatsLiesAndCutFiles) {
  std::string png = picture(64, 64, true);
  std::string jpeg = picture(64, 64, false);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "<gameconfigs/>"},
      {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
      {"png cut in half", png.substr(0, png.size() / 2)},
      {"png without its end", png.substr(0, png.size() - 12)},
      {"png cut by 1 byte", png.substr(0, png.size() - 1)},
      {"png cut by 2 bytes", png.substr(0, png.size() - 2)},
      {"png cut by 3 bytes", png.substr(0, png.size() - 3)},
      {"png cut by 4 bytes", png.substr(0, png.size() - 4)},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
      {"png claiming 60000 x 60000", pngClaiming(60000, 60000)},
      {"png claiming 2049 x 1", pngClaiming(2049, 1)},
      {"png claiming more than it holds", pngClaiming(512, 512)},
      {"png signature only", png.substr(0, 8)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(image::decode(c.bytes, "x", error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ImageDecode, SizeLimitIsInclusive) {
  std::string error;
  EXPECT_TRUE(image::decode(picture(2048, 1, true), "wide", error)) << error;
  EXPECT_FALSE(image::decode(picture(2049, 1, true), "wider", error));
  image::Limits small{16, 16};
  EXPECT_FALSE(image::decode(picture(17, 4, false), "x", error, small));
  EXPECT_TRUE(image::decode(picture(16, 16, false), "x", error, small)) << error;
  // Limits that are not square: width against width, height against height.
  const image::Limits wide{32, 8};
  const struct {
    int w, h;
    bool ok;
  } sides[] = {{32, 8, true}, {33, 8, false}, {32, 9, false}, {8, 32, false}, {8, 8, true}};
  for (const auto& c : sides) {
    std::string why;
    EXPECT_EQ(image::decode(picture(c.w, c.h, true), "x", why, wide) != nullptr, c.ok)
        << c.w << " x " << c.h << " in 32 x 8 " << why;
  }
}

}  // namespace
