// Pictures whose data says more or less than their header: refused before the decoder spends
// memory on them, or when a cut file was made to look whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "platform/image/Image.h"
#include "tests/support/Pictures.h"

namespace {

void put32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift);
}

std::string chunk(const std::string& type, const std::string& data) {
  std::string c;
  put32(c, static_cast<uint32_t>(data.size()));
  c += type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), c.size() - 4);
  put32(c, static_cast<uint32_t>(crc));
  return c;
}

// Deflates what `feed` hands out, a block at a time, so a huge stream costs little memory.
std::string deflated(const std::function<bool(std::string&)>& feed) {
  z_stream z = {};
  deflateInit(&z, 9);
  std::string out, block;
  char buf[65536];
  bool more = true;
  while (more) {
    block.clear();
    more = feed(block);
    z.next_in = reinterpret_cast<Bytef*>(block.data());
    z.avail_in = static_cast<uInt>(block.size());
    int rc;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf);
      z.avail_out = sizeof buf;
      rc = deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
      out.append(buf, sizeof buf - z.avail_out);
    } while (z.avail_out == 0 || (!more && rc != Z_STREAM_END));
  }
  deflateEnd(&z);
  return out;
}

// An 8-bit RGB PNG of w x h with `idat` as its one compressed data chunk.
std::string rgbPng(uint32_t w, uint32_t h, bool interlaced, const std::string& idat) {
  std::string header;
  put32(header, w);
  put32(header, h);
  header += std::string("\x08\x02\x00\x00", 4);
  header += static_cast<char>(interlaced ? 1 : 0);
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

// The colour of pixel (x, y) in the pictures made here.
std::string colour(uint32_t x, uint32_t y) {
  return {static_cast<char>(x * 40), static_cast<char>(y * 60), static_cast<char>(200)};
}

// Rows of one filter byte (none) and the pixels, for the whole picture or each interlace pass.
std::string rawRows(uint32_t w, uint32_t h, bool interlaced) {
  std::string raw;
  static const uint32_t kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const uint32_t whole[1][4] = {{0, 0, 1, 1}};
  const auto* passes = interlaced ? kPass : whole;
  for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
    const uint32_t* q = passes[p];
    for (uint32_t y = q[1]; y < h; y += q[3]) {
      if (q[0] >= w) break;
      raw += '\0';
      for (uint32_t x = q[0]; x < w; x += q[2]) raw += colour(x, y);
    }
  }
  return raw;
}

std::string once(const std::string& text) {
  return deflated([&text, done = false](std::string& block) mutable {
    if (!done) block = text;
    done = true;
    return false;
  });
}

TEST(ImageData, APngHoldingExactlyWhatItsHeaderGivesIsDecodedInterlacedOrNot) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "plain");
    const uint32_t w = 13, h = 11;
    std::string error;
    engine::TextureRef t =
        image::decode(rgbPng(w, h, interlaced, once(rawRows(w, h, interlaced))), "p", error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->rgba.size(), size_t{w} * h * 4);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        const std::string want = colour(x, y);
        const unsigned char* px = &t->rgba[(size_t{y} * w + x) * 4];
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(px), 3), want) << x << ", " << y;
      }

    // One byte past what the header gives is refused, by the header's measure.
    EXPECT_FALSE(image::decode(rgbPng(w, h, interlaced, once(rawRows(w, h, interlaced) + '\0')),
                               "p", error));
    EXPECT_EQ(error, "picture data is larger than its header says");
  }
}

TEST(ImageData, APngThatInflatesFarPastItsHeaderIsRefusedWithoutTheMemory) {
  // 2048 x 2048 passes the size cap; its data inflates to 256 MiB of zeros, 16 times what the
  // header gives, from a file of a quarter of a megabyte.
  const std::string zeros(1 << 20, '\0');
  int left = 256;
  const std::string bomb = rgbPng(2048, 2048, false, deflated([&](std::string& block) {
                                    block = zeros;
                                    return --left > 0;
                                  }));
  ASSERT_LT(bomb.size(), 1u << 20);
  rusage before = {}, after = {};
  getrusage(RUSAGE_SELF, &before);
  std::string error;
  EXPECT_FALSE(image::decode(bomb, "bomb", error));
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(error, "picture data is larger than its header says");
  // ru_maxrss is in KiB: the decoder never held the inflated data.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
}

TEST(ImageData, AJpegCutShortIsRefusedEvenWithItsEndMarkerPutBack) {
  const std::string jpeg = testing_support::picture(64, 64, false);
  std::string error;
  ASSERT_TRUE(image::decode(jpeg, "whole", error)) << error;
  for (size_t keep : {jpeg.size() / 2, jpeg.size() * 9 / 10}) {
    SCOPED_TRACE(keep);
    EXPECT_FALSE(image::decode(jpeg.substr(0, keep) + "\xff\xd9", "cut", error));
    EXPECT_NE(error.find("remature end"), std::string::npos) << error;  // of data, or of the file
  }
}

TEST(ImageData, AJpegLargerThanTheLimitsIsRefusedByItsHeader) {
  std::string error;
  image::Limits small{16, 16};
  EXPECT_FALSE(image::decode(testing_support::picture(16, 17, false), "tall", error, small));
  EXPECT_EQ(error, "picture of 16 x 17 is larger than 16 x 16");
  EXPECT_TRUE(image::decode(testing_support::picture(16, 16, false), "fits", error, small))
      << error;
}

}  // namespace
