#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRegistry.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

// An engine with the game's components, the project's assets and an in-memory store. Every
// shared field of the game is reset before and after each test.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::resetGameShared();
    publisher::resetPublisherShared();
    makeEngine();
  }
  void TearDown() override {
    engine_.reset();
    game::resetGameShared();
    publisher::resetPublisherShared();
  }

  // A fresh engine over the same store: the next launch of the game.
  void relaunch() {
    engine_.reset();
    game::resetGameShared();
    publisher::resetPublisherShared();
    makeEngine();
  }

  engine::Engine& eng() { return *engine_; }
  store::SettingsStore& store() { return store_; }

  void loadScene(const std::string& name) { engine_->loadSceneNow(name); }
  // The main scene as a returning player launches it (no tutorial). Unless the test stored a
  // daily check of its own, today's reward is already taken, so no claim panel covers the menu.
  void launchReturning() {
    store_.setInt(game::keys::FirstTimeUser, 1);
    if (!store_.hasKey(game::keys::Time)) {
      store_.setInt(game::keys::Time, 1);
      store_.setInt(game::keys::Month, kTodayMonth);
      store_.setInt(game::keys::Day, kTodayDay);
      store_.setInt(game::keys::claimed, 1);
    }
    loadScene("MainMenu");
  }
  // Launched as a returning player and on the main menu, with the menu up.
  void toMainMenu() {
    launchReturning();
    runFor(6);
    ASSERT_TRUE(on("MainMenuUI"));
  }
  // Every test runs on the same day (UTC), whatever the real date.
  static constexpr int64_t kToday = 1781524800;  // 2026-06-15 12:00:00
  static constexpr int kTodayMonth = 6;
  static constexpr int kTodayDay = 15;

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->step(kFrame);
  }
  // Runs frames until game time has advanced by `seconds` (frames counted, not the clock).
  void runFor(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Runs frames until game time reaches `t`.
  void runUntil(double t) {
    while (engine_->time() < t - 1e-9) engine_->step(kFrame);
  }

  // Any object of the scene by name, switched on or off.
  engine::GameObject& obj(const std::string& name) {
    for (auto& r : engine_->roots())
      if (engine::GameObject* o = r->findInChildren(name)) return *o;
    ADD_FAILURE() << "no object named " << name;
    throw std::runtime_error("no object named " + name);
  }
  // An object under `parent` by name, at any depth, switched on or off.
  engine::GameObject& obj(engine::GameObject& parent, const std::string& name) {
    if (engine::GameObject* o = parent.findInChildren(name)) return *o;
    ADD_FAILURE() << parent.name() << " has no object named " << name;
    throw std::runtime_error(parent.name() + " has no object named " + name);
  }
  bool on(const std::string& name) { return obj(name).activeInHierarchy(); }

  // Presses and releases the pointer on the centre of a button, as a player would.
  void click(const std::string& name) {
    engine::GameObject& o = obj(name);
    ASSERT_NE(o.rectTransform(), nullptr) << name << " has no rect";
    engine::Vec2 c = o.rectTransform()->worldRect().center();
    engine_->input().queuePointerDown(c);
    step();
    engine_->input().queuePointerUp(c);
    step();
  }
  // A tap: press and release at one canvas point (720 x 1280, y up) on consecutive frames.
  void tap(float x, float y) {
    engine_->input().queuePointerDown({x, y});
    step();
    engine_->input().queuePointerUp({x, y});
    step();
  }
  // A swipe from one canvas point to another over `frames` frames.
  void swipe(float x1, float y1, float x2, float y2, int frames = 6) {
    engine_->input().queuePointerDown({x1, y1});
    step();
    for (int i = 1; i < frames; ++i) {
      float t = static_cast<float>(i) / frames;
      engine_->input().queuePointerMove({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
      step();
    }
    engine_->input().queuePointerUp({x2, y2});
    step();
  }
  void pressKey(engine::Key k) {
    engine_->input().queueKeyDown(k);
    step();
    engine_->input().queueKeyUp(k);
  }

  bool logged(const std::string& text) { return engine_->log().contains(text); }
  double loggedAt(const std::string& text) { return engine_->log().firstTime(text); }

 private:
  void makeEngine() {
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    cfg.seed = 7;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    engine_->wallClockSource = [] { return kToday; };
    game::registerGameComponents(engine_->registry());
    publisher::registerPublisherComponents(engine_->registry());
  }

  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
