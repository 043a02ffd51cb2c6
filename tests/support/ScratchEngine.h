#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Writes `text` to `rel` under `root`, making the folders on the way.
inline void writeFile(const std::filesystem::path& root, const std::string& rel,
                      const std::string& text) {
  std::filesystem::path p = root / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// An engine over an empty assets folder of the test's own and an in-memory store, knowing the
// test's behaviour as "Script". Files the engine reads as it starts go in before makeEngine.
template <class Script>
class ScratchEngine : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    forget();
    makeEngine(memory);
  }
  void TearDown() override {
    eng.reset();
    forget();
  }
  // What the test's behaviours keep outside the engine (notes, hooks): cleared before and after
  // each test, so no test sees another's.
  virtual void forget() {}

  // The old engine goes first: only one may exist at a time.
  void makeEngine(store::SettingsStore& s) {
    eng.reset();
    engine::EngineConfig config;
    config.assetsDir = dir.path().string();
    eng = std::make_unique<engine::Engine>(config, s);
    eng->registry().add<Script>("Script");
  }

  void writeFile(const std::string& rel, const std::string& text) {
    testing_support::writeFile(dir.path(), rel, text);
  }
  // A scene file holding these objects (a JSON array), after the document keys in `extra`.
  void writeScene(const std::string& name, const std::string& objects,
                  const std::string& extra = "") {
    writeFile("scenes/" + name + ".json",
              "{" + extra + (extra.empty() ? "" : ", ") + "\"objects\": " + objects + "}");
  }

  // Any object by name, on or off.
  engine::GameObject* any(const std::string& name) {
    for (auto& r : eng->roots())
      if (engine::GameObject* o = r->findInChildren(name)) return o;
    return nullptr;
  }
  engine::GameObject& obj(const std::string& name) {
    if (engine::GameObject* o = any(name)) return *o;
    throw std::runtime_error("no object " + name);
  }

  // An object with a Script whose hooks `setup` fills before the object is first switched on.
  Script& spawn(const std::string& name, engine::GameObject* parent = nullptr,
                const std::function<void(Script&)>& setup = {}, bool active = true) {
    engine::GameObject& o = eng->createObject(name, parent);
    o.setActive(false);
    Script* s = o.addComponent<Script>();
    if (setup) setup(*s);
    o.setActive(active);
    return *s;
  }

  void step(int frames = 1, double seconds = kFrameSeconds) {
    for (int i = 0; i < frames; ++i) eng->step(seconds);
  }
  bool logged(const std::string& part) const {
    for (auto& e : eng->log().entries())
      if (e.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string logText() const {
    std::string s;
    for (auto& e : eng->log().entries()) s += e.text + "\n";
    return s;
  }

  TempDir dir;
  store::SettingsStore memory;
  std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support
