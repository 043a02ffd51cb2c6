// The SDK object's lifetime: its fixed name, one registered instance, duplicates removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/sdk/PelanSdk.h"

namespace {

namespace fs = std::filesystem;
using publisher::PelanSdk;

constexpr double kFrame = 1.0 / 60.0;

// A scene holding one SDK object under another name, plus a bystander; and one where the SDK
// object starts switched off.
constexpr const char* kServices = R"({"objects": [
  {"name": "Services", "components": [{"type": "PelanSdk"}]},
  {"name": "Bystander"}
]})";
constexpr const char* kDormant = R"({"objects": [
  {"name": "Services", "active": false, "components": [{"type": "PelanSdk"}]}
]})";

class PelanSdkLife : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pelansdk-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / "Services.json") << kServices;
    std::ofstream(dir_ / "scenes" / "Dormant.json") << kDormant;
    publisher::resetPublisherShared();
    engine::EngineConfig cfg;
    cfg.assetsDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    publisher::registerPublisherComponents(engine_->registry());
  }
  void TearDown() override {
    engine_.reset();
    publisher::resetPublisherShared();
    fs::remove_all(dir_);
  }

  engine::Engine& eng() { return *engine_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->step(kFrame);
  }
  int rootsNamed(const std::string& name) {
    int n = 0;
    for (auto& r : engine_->roots()) n += r->name() == name ? 1 : 0;
    return n;
  }
  PelanSdk* sdkOn(const std::string& name) {
    for (auto& r : engine_->roots())
      if (r->name() == name) return r->getComponent<PelanSdk>();
    return nullptr;
  }

 private:
  fs::path dir_;
  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PelanSdkLife, TakesItsNameAndRegistersAtCreation) {
  eng().loadSceneNow("Services");
  EXPECT_EQ(rootsNamed("Services"), 0);
  PelanSdk* sdk = sdkOn("PelanSdk");
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(PelanSdk::_instance.get(), sdk);
  EXPECT_EQ(PelanSdk::Instance(), sdk);
  EXPECT_TRUE(sdk->gameObject().keptAcrossLoads());
  EXPECT_FALSE(eng().find("Bystander")->keptAcrossLoads());
}

TEST_F(PelanSdkLife, ASecondLoadKeepsTheFirstObject) {
  eng().loadSceneNow("Services");
  step();
  engine::Ptr<PelanSdk> first(PelanSdk::Instance());
  ASSERT_TRUE(first);

  eng().loadSceneNow("Services");
  // The duplicate takes the name too, and goes at the end of the frame.
  EXPECT_EQ(rootsNamed("PelanSdk"), 2);
  step();
  EXPECT_EQ(rootsNamed("PelanSdk"), 1);
  EXPECT_EQ(rootsNamed("Bystander"), 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(PelanSdk::Instance(), first.get());
  EXPECT_EQ(sdkOn("PelanSdk"), first.get());

  // A load inside the frame loop, as the game does it, ends the same way.
  eng().loadScene("Services");
  step(2);
  EXPECT_EQ(rootsNamed("PelanSdk"), 1);
  EXPECT_EQ(PelanSdk::Instance(), first.get());
}

TEST_F(PelanSdkLife, InstanceLooksForAnActiveObjectWhenNoneIsRegistered) {
  EXPECT_EQ(PelanSdk::Instance(), nullptr);  // nothing loaded

  eng().loadSceneNow("Dormant");
  step();
  EXPECT_EQ(PelanSdk::Instance(), nullptr);  // only a switched-off one

  EXPECT_EQ(eng().find("Services"), nullptr);  // not findable while off
  engine::GameObject* services = nullptr;
  for (auto& r : eng().roots())
    if (r->name() == "Services") services = r.get();
  ASSERT_NE(services, nullptr);
  services->setActive(true);
  PelanSdk* sdk = services->getComponent<PelanSdk>();
  EXPECT_EQ(services->name(), "PelanSdk");
  EXPECT_EQ(PelanSdk::Instance(), sdk);

  // A registration forgotten (as after a reset) is found again by searching.
  publisher::resetPublisherShared();
  EXPECT_EQ(PelanSdk::Instance(), sdk);
  EXPECT_EQ(PelanSdk::_instance.get(), sdk);
}

}  // namespace
