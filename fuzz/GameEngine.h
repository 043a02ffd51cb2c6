#pragma once

#include "game/GameRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"

namespace fuzzing {

// An engine over the game's own assets and an in-memory store, knowing every game and
// publisher component, its log not kept: one per run, shared by the inputs.
struct GameEngine {
  GameEngine() : e(config(), memory) {
    e.log().keep = false;
    game::registerGameComponents(e.registry());
    publisher::registerPublisherComponents(e.registry());
  }
  static engine::EngineConfig config() {
    engine::EngineConfig c;
    c.assetsDir = BOXING_ASSETS_DIR;
    return c;
  }
  store::SettingsStore memory;
  engine::Engine e;
};

}  // namespace fuzzing
