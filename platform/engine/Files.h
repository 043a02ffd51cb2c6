#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a whole file named on the command line or by a setting. Only a regular file of at most
// `maxBytes` is read: a pipe or a device would block before the first frame or never end.
// False, with `error` saying why ("is not a regular file", "is larger than 1 MiB", ...).
bool readSmallFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

// "1 MiB", "64 KiB", "300 bytes"
std::string byteSize(size_t bytes);

}  // namespace engine
