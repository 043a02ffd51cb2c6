/*
 * Turns a bare resource name into a file under the assets folder's resources/ and reads it whole,
 * byte for byte. loadTextResource leaves both the name check and the lookup to textResourcePath,
 * so an empty path covers refused and absent names alike.
 */
#include "platform/engine/TextResources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

bool plainName(const std::string& n) {
  if (n.empty() || n.size() > 128 || n.find("..") != std::string::npos || n[0] == '.') return false;
  return std::all_of(n.begin(), n.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

std::string textResourcePath(const std::string& assetsDir, const std::string& name) {
  if (!plainName(name)) return {};
  namespace fs = std::filesystem;
  // The order settles duplicates: with intro.xml and intro.txt both present, "intro" gives the
  // .xml file.
  for (const char* ending : {".xml", ".txt"}) {
    fs::path p = fs::path(assetsDir) / "resources" / (name + ending);
    // With an error code, a failing file check counts as "not there" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> loadTextResource(const std::string& assetsDir, const std::string& name) {
  std::string path = textResourcePath(assetsDir, name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
