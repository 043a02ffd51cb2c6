#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::loader {

// Nesting past this is refused: the readers recurse, so a file nested thousands deep would
// overflow the stack. The deepest file we ship nests 16 levels.
constexpr int kMaxDepth = 64;

// Parses a scene or catalogue file's text. Text that is not JSON, or nests past kMaxDepth, is a
// SceneError naming `label` and, where it can, the object and field the parser had reached.
nlohmann::json parseText(const std::string& text, const std::string& label);

}  // namespace engine::loader
