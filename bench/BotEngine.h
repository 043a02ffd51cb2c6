#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "game/GameRegistry.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"

namespace bench {

// The main scene of a returning player with the guard bot listening to its log, over an
// in-memory store; the shared game state is cleared before and after. With `dayClaimed` the
// day's reward is already taken, so no panel comes up over the menu for want of a bot to claim it.
class BotEngine {
 public:
  BotEngine(uint64_t seed, bool animatePoses, bool dayClaimed = false)
      : bot_(app::AutoplayMode::Guard, seed) {
    game::resetGameShared();
    publisher::resetPublisherShared();
    bot_.prepare(store_);
    if (dayClaimed) {
      const std::chrono::year_month_day today{
          std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
      store_.setInt(game::keys::Time, 1);
      store_.setInt(game::keys::claimed, 1);
      store_.setInt(game::keys::Month, static_cast<int>(unsigned(today.month())));
      store_.setInt(game::keys::Day, static_cast<int>(unsigned(today.day())));
    }
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    cfg.seed = seed;
    cfg.animatePoses = animatePoses;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    game::registerGameComponents(engine_->registry());
    publisher::registerPublisherComponents(engine_->registry());
    engine_->log().keep = false;
    engine_->keepPlayedSounds = false;
    engine_->log().sink = [this](const engine::LogEntry& en) { bot_.onLog(en.text); };
    engine_->loadSceneNow("MainMenu");
  }
  ~BotEngine() {
    engine_.reset();
    game::resetGameShared();
    publisher::resetPublisherShared();
  }
  BotEngine(const BotEngine&) = delete;
  BotEngine& operator=(const BotEngine&) = delete;

  engine::Engine& engine() { return *engine_; }
  app::Autoplay& bot() { return bot_; }

 protected:
  store::SettingsStore store_;
  app::Autoplay bot_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
