#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"

namespace engine {

class Engine;
struct RenderSettings;

// A scene or template file refused at load. The message names the file, the object and the
// field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BuiltScene {
  std::vector<std::unique_ptr<GameObject>> roots;
  bool hasSettings = false;
  float fogDensity = 0;
};

// Reads scene files (JSON) into objects and components. Files name objects, their transforms,
// children and components with fields; "include" pulls another file's objects in place, and
// references name objects by unique name, by "#id" or by a path "Parent/Child".
class SceneLoader {
 public:
  explicit SceneLoader(Engine& e) : engine_(e) {}

  // `label` is the file's name as messages show it.
  BuiltScene buildSceneFile(const std::string& fullPath, const std::string& label);
  BuiltScene buildSceneText(const std::string& text, const std::string& label);
  std::unique_ptr<GameObject> buildTemplate(const Template& t);
  // Loads (once), checks and caches a template file given relative to the assets folder.
  TemplateRef loadTemplate(const std::string& relativePath);

 private:
  Engine& engine_;
};

}  // namespace engine
