#pragma once

#include <optional>
#include <string>

namespace engine {

// Text resources shipped with the game: files in the assets folder's resources/, named without
// their ending (.xml or .txt). None for a name that is missing or that is not a plain file name
// (letters, digits, '_', '-', '.'; no "..").
std::optional<std::string> loadTextResource(const std::string& assetsDir, const std::string& name);
// The file a resource name stands for, or empty when the name is refused or nothing is there.
std::string textResourcePath(const std::string& assetsDir, const std::string& name);

}  // namespace engine
