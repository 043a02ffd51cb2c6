/*
 * Turns RGB pixels into a PNG byte stream in memory and can save it to disk. The encoder puts a
 * filter byte before each row, wraps the rows in a zlib stream of uncompressed blocks, then frames
 * that stream between the header and end chunks. Adler-32 covers the filtered rows, while CRC-32
 * covers each chunk. Saving runs the encoder first and turns its exceptions into an error string.
 */
#include "platform/sdl/Png.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace sdl {

namespace {

const std::array<uint32_t, 256>& crcTable() {
  // Built on the first call and shared afterwards; C++ makes this initialisation safe across
  // threads.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written: the CRC covers the type and data but not the length. An
  // empty chunk still gets a CRC over its four type bytes.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& t = crcTable();
  // Undoes the final inversion of an earlier call, so passing a previous result as `crc` continues
  // the checksum over the next piece.
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler) {
  uint32_t a = adler & 0xFFFF, b = adler >> 16;
  while (size > 0) {
    // 5552 bytes is the most that cannot overflow 32 bits before the modulo.
    size_t n = size < 5552 ? size : 5552;
    size -= n;
    for (size_t i = 0; i < n; ++i) {
      a += *data++;
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("png: empty image");
  size_t rowBytes = static_cast<size_t>(width) * 3;
  if (rgb.size() != rowBytes * static_cast<size_t>(height))
    throw std::invalid_argument("png: pixel data does not match the size");

  // Filter type 0 (none) in front of every row.
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = rgb.data() + rowBytes * y;
    raw.insert(raw.end(), row, row + rowBytes);
  }

  std::vector<uint8_t> z;
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  z.push_back(0x78);  // deflate, 32 KiB window
  z.push_back(0x01);  // no preset dictionary; header checksum makes 0x7801 divisible by 31
  size_t pos = 0;
  do {
    // A stored block's length field has 16 bits, hence the cap. 200 x 200 pixels give 601 * 200 =
    // 120200 bytes: a block of 65535, then a last one of 54665.
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length's complement, low byte first as well: 54665 is 0xD589, so 89 D5 is followed by 76
    // 2A.
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  put32(z, adler32(raw.data(), raw.size()));

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.push_back(8);  // bit depth
  ihdr.push_back(2);  // colour type: RGB
  ihdr.push_back(0);  // compression
  ihdr.push_back(0);  // filter
  ihdr.push_back(0);  // no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
  std::vector<uint8_t> bytes;
  try {
    // Encoded before the file is opened, so a rejected image leaves an existing file untouched.
    bytes = encodePng(width, height, rgb);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check below also catches errors that surface
  // only then. A failure here can leave a partial file behind.
  out.close();
  if (!out) {
    error = "writing " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace sdl
