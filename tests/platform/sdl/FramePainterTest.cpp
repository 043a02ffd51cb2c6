// The painter frame after frame, off screen with SDL's software renderer, as the window draws:
// what it keeps from one frame to the next must never show.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/sdl/Offscreen.h"

namespace {

using nlohmann::json;
constexpr int kW = 180, kH = 320;

json shape(const std::string& name, const std::string& mesh, json position, json scale,
           const std::string& material) {
  return {{"name", name},
          {"position", std::move(position)},
          {"scale", std::move(scale)},
          {"components",
           json::array({{{"type", "MeshRenderer"}, {"shape", mesh}, {"material", material}}})}};
}

// A camera that holds still long enough for everything to join the kept layer, circles, stops
// for a frame or a few, moves for one frame, and circles again, while a ball moves in front:
// each frame equals the same scene drawn by a painter that never drew before.
TEST(FramePainter, ACameraThatMovesAndStopsShowsWhatAFreshPainterDraws) {
  store::SettingsStore store;
  engine::EngineConfig cfg;
  cfg.assetsDir = BOXING_ASSETS_DIR;
  engine::Engine e(cfg, store);
  json objects =
      json::array({{{"name", "Cam"},
                    {"position", {0, 1.5, -6}},
                    {"components", json::array({{{"type", "Camera"}, {"fieldOfView", 60}}})}},
                   {{"name", "Sun"},
                    {"rotation", {50, 30, 0}},
                    {"components", json::array({{{"type", "Light"}}})}},
                   shape("Floor", "box", {0, -1, 0}, {8, 0.2, 8}, "grey"),
                   shape("Post", "cylinder", {-2, 0, 2}, {0.3, 2, 0.3}, "red"),
                   shape("Crate", "box", {1.5, -0.4, 1}, {1, 1, 1}, "blue"),
                   shape("Ball", "sphere", {0, 0, 0}, {0.8, 0.8, 0.8}, "gold")});
  json doc = {{"materials",
               {{"grey", {{"color", "#9999a6"}}},
                {"red", {{"color", "#cc3333"}}},
                {"blue", {{"color", "#4d80e6"}}},
                {"gold", {{"color", "#e6cc33"}}}}},
              {"objects", objects}};
  engine::BuiltScene built = engine::SceneLoader(e).buildSceneText(doc.dump(), "test");
  for (auto& root : built.roots) {
    engine::GameObject* o = root.get();
    e.attachRoot(std::move(root));
    e.activateNew(*o);
  }
  engine::GameObject* cam = nullptr;
  engine::GameObject* ball = nullptr;
  for (const auto& root : e.roots()) {
    if (root->name() == "Cam") cam = root.get();
    if (root->name() == "Ball") ball = root.get();
  }
  ASSERT_TRUE(cam && ball);

  sdl_test::Offscreen kept(kW, kH);
  ASSERT_TRUE(kept.ok());
  // Frames the camera turns in, by runs: {frames, degrees a frame}.
  const int runs[][2] = {{60, 0}, {20, 2}, {1, 0},  {6, 3}, {4, 0},
                         {1, 5},  {3, 0},  {15, 1}, {50, 0}};
  int frame = 0;
  for (const auto& run : runs)
    for (int i = 0; i < run[0]; ++i, ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", turning " << run[1]);
      if (run[1]) cam->transform().rotateAround({0, 0, 0}, {0, 1, 0}, static_cast<float>(run[1]));
      cam->transform().lookAt({0, 0, 0});
      ball->transform().setPosition({0.02f * (frame % 40), 0, -1});
      e.step(1.0 / 60);
      kept.draw(e);
      sdl_test::Offscreen fresh(kW, kH);
      fresh.draw(e);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(kept.pixel(x, y), fresh.pixel(x, y)) << x << ',' << y;
    }
}

}  // namespace
