/*
 * Turns the bytes of a PNG into a Picture, or returns false with the first failed check named in
 * `why`. readPng loads a file and passes its bytes to decodePng, which works in three stages: it
 * walks the chunks and joins the IDAT bodies, unpacks the stored blocks of that zlib stream, then
 * strips the filter byte from each row. The picture is complete only when the result is true,
 * since width and height are set before the later checks.
 */
#pragma once
// A small PNG reader for the tests: 8-bit RGB, no interlace, filter type 0, stored deflate
// blocks (what our encoder writes). It checks every chunk's CRC, the zlib header and the
// Adler-32 sum, and fails on anything else.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/Png.h"

namespace sdl_test {

// Rows run top to bottom, three bytes a pixel with no padding, so at() needs x below w and y below
// h.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const {
    return rgb.data() + (static_cast<size_t>(y) * w + x) * 3;
  }
};

inline uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline bool decodePng(const std::vector<uint8_t>& f, Picture& out, std::string& why) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (f.size() < 8 || std::memcmp(f.data(), sig, 8) != 0) return why = "signature", false;
  size_t pos = 8;
  std::vector<uint8_t> z;
  bool ended = false, header = false;
  // Twelve bytes is the smallest chunk: length, type and CRC of four each, round an empty body.
  while (pos + 12 <= f.size()) {
    uint32_t len = be32(&f[pos]);
    if (pos + 12 + len > f.size()) return why = "chunk overruns the file", false;
    std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
    const uint8_t* body = &f[pos + 8];
    // The CRC covers type and body but not the length field, hence the start at pos + 4.
    if (sdl::crc32(&f[pos + 4], len + 4) != be32(body + len))
      return why = "bad CRC in " + type, false;
    if (type == "IHDR") {
      if (len != 13) return why = "IHDR size", false;
      out.w = static_cast<int>(be32(body));
      out.h = static_cast<int>(be32(body + 4));
      if (body[8] != 8 || body[9] != 2 || body[10] || body[11] || body[12])
        return why = "format", false;
      header = true;
    } else if (type == "IDAT") {
      z.insert(z.end(), body, body + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!header || !ended) return why = "missing IHDR or IEND", false;
  // Six bytes are the two of the header and the four of the Adler-32. The header read as one
  // big-endian number must divide by 31: 0x78 0x01 is 30721 = 31 * 991.
  if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
    return why = "zlib header", false;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return why = "truncated deflate", false;
    last = z[p] & 1;
    if ((z[p] >> 1) & 3) return why = "not a stored block", false;
    // Deflate stores its lengths low byte first, unlike the big-endian fields be32 reads.
    uint16_t n = static_cast<uint16_t>(z[p + 1] | (z[p + 2] << 8));
    uint16_t nn = static_cast<uint16_t>(z[p + 3] | (z[p + 4] << 8));
    if (static_cast<uint16_t>(~n) != nn) return why = "LEN/NLEN", false;
    p += 5;
    if (p + n > z.size()) return why = "block overruns", false;
    raw.insert(raw.end(), z.begin() + p, z.begin() + p + n);
    p += n;
  }
  if (p + 4 != z.size() || be32(&z[p]) != sdl::adler32(raw.data(), raw.size()))
    return why = "Adler-32", false;
  size_t row = static_cast<size_t>(out.w) * 3;
  // A 3 x 2 picture needs (9 + 1) * 2 = 20 bytes, one filter byte leading each row.
  if (raw.size() != (row + 1) * out.h) return why = "pixel data size", false;
  out.rgb.clear();
  for (int y = 0; y < out.h; ++y) {
    if (raw[y * (row + 1)] != 0) return why = "filter type", false;
    out.rgb.insert(out.rgb.end(), raw.begin() + y * (row + 1) + 1,
                   raw.begin() + (y + 1) * (row + 1));
  }
  return true;
}

inline bool readPng(const std::string& path, Picture& out, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return why = "cannot open " + path, false;
  in.seekg(0, std::ios::end);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return decodePng(bytes, out, why);
}

}  // namespace sdl_test
