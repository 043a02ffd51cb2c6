#pragma once

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Render.h"
#include "platform/engine/Ui.h"

namespace engine {

class Engine;

// The engine's own component classes, under the names scene files use.
void registerEngineComponents(ComponentRegistry& r);

// Reads the sound, texture and animation catalogues of an assets folder, where present.
void loadCatalogues(Engine& e, const std::string& assetsDir);

}  // namespace engine
