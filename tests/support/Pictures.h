#pragma once

#include <stb_image_write.h>

#include <string>
#include <vector>

namespace testing_support {

// Small pictures made in the test: a w x h gradient as PNG or JPEG file bytes.
inline std::string picture(int w, int h, bool png) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(x * 255 / (w > 1 ? w - 1 : 1));
      p[1] = static_cast<unsigned char>(y * 255 / (h > 1 ? h - 1 : 1));
      p[2] = 128;
    }
  std::string out;
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
  };
  if (png)
    stbi_write_png_to_func(sink, &out, w, h, 3, px.data(), w * 3);
  else
    stbi_write_jpg_to_func(sink, &out, w, h, 3, px.data(), 90);
  return out;
}

// A PNG whose header announces w x h (the header's check sum made to match) with no picture data
// behind it worth the name.
inline std::string pngClaiming(unsigned w, unsigned h) {
  std::string p = picture(4, 4, true);
  auto put32 = [&p](size_t at, unsigned v) {
    p[at] = static_cast<char>(v >> 24);
    p[at + 1] = static_cast<char>(v >> 16);
    p[at + 2] = static_cast<char>(v >> 8);
    p[at + 3] = static_cast<char>(v);
  };
  put32(16, w);
  put32(20, h);
  // CRC-32 of the IHDR chunk's type and data (bytes 12 to 28).
  unsigned crc = 0xffffffffu;
  for (size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(p[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put32(29, crc ^ 0xffffffffu);
  return p;
}

}  // namespace testing_support
