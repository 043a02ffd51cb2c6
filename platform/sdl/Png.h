#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// Encodes 8-bit RGB rows (top row first, no padding) as a PNG file image. The pixel data goes
// into stored deflate blocks: screenshots need to be exact and quick, not small.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb);

// Writes the image to `path`; false with `error` set when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace sdl
