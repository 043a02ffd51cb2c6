// The stage's layer of things that keep still: what joins it, and what a passing effect costs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/sdl/Stage.h"
#include "platform/store/SettingsStore.h"

namespace {

using nlohmann::json;

json box(const std::string& name, json position) {
  return {{"name", name},
          {"position", std::move(position)},
          {"components", json::array({{{"type", "MeshRenderer"}, {"shape", "box"}}})}};
}

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override { freshScene(); }
  // A new engine (only one may exist at a time) with a camera and the ring.
  void freshScene() {
    engine_.reset();
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    add({{"name", "Cam"},
         {"position", {0, 0, -6}},
         {"components", json::array({{{"type", "Camera"}, {"fieldOfView", 60}}})}});
    add(box("Ring", {0, -1, 0}));
  }
  engine::GameObject& add(json object) {
    json doc = {{"objects", json::array({std::move(object)})}};
    engine::BuiltScene built = engine::SceneLoader(*engine_).buildSceneText(doc.dump(), "test");
    engine::GameObject* o = built.roots.front().get();
    engine_->attachRoot(std::move(built.roots.front()));
    engine_->activateNew(*o);
    return *o;
  }
  // One frame: the engine's step, then the stage as the window builds it. True when the kept
  // layer could stand in for the still things.
  bool frame() {
    engine_->step(1.0 / 60);
    engine::Camera* cam = sdl::Stage::activeCamera(*engine_);
    stage_.build(*engine_, *cam, {0, 0, 720, 1280});
    return stage_.stillReused();
  }

  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
  sdl::Stage stage_;
};

// A spray at a punch lies still for its 0.6 s and goes: the ring's picture is kept throughout.
// Had the spray joined the layer, the whole layer would be drawn again twice for it.
TEST_F(StageTest, AShortLivedEffectLeavesTheKeptLayerAlone) {
  for (int i = 0; i < 200; ++i) frame();  // the ring has long joined the layer
  ASSERT_TRUE(frame());
  engine::GameObject& spray = add(box("Spray", {1, 0, 0}));
  int remade = 0;
  for (int i = 0; i < 36; ++i) remade += !frame();
  engine_->destroy(spray);
  for (int i = 0; i < 30; ++i) remade += !frame();
  EXPECT_EQ(remade, 0);
}

// What stays still joins in the end, and leaving it remakes the layer once.
TEST_F(StageTest, AnObjectThatStaysStillJoinsTheLayer) {
  for (int i = 0; i < 200; ++i) frame();
  engine::GameObject& prop = add(box("Prop", {1, 0, 0}));
  int remade = 0;
  for (int i = 0; i < 400; ++i) remade += !frame();
  EXPECT_EQ(remade, 1) << "joining the layer draws it again, once";
  engine_->destroy(prop);
  remade = 0;
  for (int i = 0; i < 30; ++i) remade += !frame();
  EXPECT_EQ(remade, 1) << "and so does leaving it";
}

// The meshes shown are looked for again only when something was switched: every kind of switch
// must show in the next build, and another engine's scene is never taken for the last one's.
TEST_F(StageTest, AMeshSwitchedOnOrOffShowsInTheNextBuild) {
  frame();
  const size_t ringOnly = stage_.vertices().size();
  engine::GameObject& prop = add(box("Prop", {1, 0, 0}));
  frame();
  const size_t withProp = stage_.vertices().size();
  ASSERT_GT(withProp, ringOnly);
  auto* renderer = prop.getComponent<engine::MeshRenderer>();
  struct Case {
    const char* name;
    std::function<void()> act;
    size_t vertices;
  };
  const std::vector<Case> cases = {
      {"the object off", [&] { prop.setActive(false); }, ringOnly},
      {"on again", [&] { prop.setActive(true); }, withProp},
      {"its renderer off", [&] { renderer->setEnabled(false); }, ringOnly},
      {"the renderer on", [&] { renderer->setEnabled(true); }, withProp},
      {"another box added", [&] { add(box("Second", {-1, 0, 0})); }, 2 * withProp - ringOnly},
      {"a second box on the object shown",
       [&] { prop.addComponent<engine::MeshRenderer>(); }, 3 * withProp - 2 * ringOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    frame();
    EXPECT_EQ(stage_.vertices().size(), c.vertices);
  }

  // A scene of another engine (likely where the last one lay), drawn by the same stage, has
  // only its own ring.
  freshScene();
  frame();
  EXPECT_EQ(stage_.vertices().size(), ringOnly);
}

// Poses of objects not seen for a while are forgotten every 600 builds. One that first shows in
// such a build, and one forgotten that shows again, are both drawn and settle as ever. (Under
// AddressSanitizer, a pose forgotten while the stage still points at it shows as a use after
// free.)
TEST_F(StageTest, AnObjectShownAsOldPosesAreForgottenIsDrawn) {
  for (int i = 0; i < 1199; ++i) frame();  // the next build forgets poses, as every 600th does
  engine::GameObject& prop = add(box("Prop", {1, 0, 0}));
  frame();
  const size_t withProp = stage_.vertices().size();
  prop.setActive(false);
  for (int i = 0; i < 1300; ++i) frame();  // long enough to be forgotten
  prop.setActive(true);
  frame();
  EXPECT_EQ(stage_.vertices().size(), withProp);
  int remade = 0;
  for (int i = 0; i < 400; ++i) remade += !frame();
  EXPECT_EQ(remade, 1) << "it joins the kept layer once, as any still object";
}

}  // namespace
