// The window over small scenes: what it draws (read back through a screenshot) and what its
// events put into the engine's input. Needs a display; see Display.h.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/android/Toast.h"
#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/sdl/Viewport.h"
#include "platform/sdl/Window.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/sdl/Display.h"
#include "tests/platform/sdl/PngReader.h"

namespace {

using nlohmann::json;
using Rgb = std::array<int, 3>;

// Builds its scenes as JSON, has the engine's loader turn them into objects and steps one frame at
// a time; the engine's draw callback paints the window, which saves a PNG that is decoded and
// sampled at computed points. The fixture owns the store, engine, window and screenshot path, and
// a test has to open the window before it steps a frame. The event tests share that fixture but
// push SDL events, poll them into the engine, step it and read its input. Registering the display
// environment during static initialisation lets gtest set it up before the first test runs.
[[maybe_unused]] auto* const g_display =
    ::testing::AddGlobalTestEnvironment(new sdl_test::DisplayEnvironment);

constexpr float kPi = 3.14159265f;
// 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5 are rounded up here; the tolerance in near() also accepts
// a value rounded down.
const Rgb kBackground{26, 51, 77};  // the camera's background (0.1, 0.2, 0.3)
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kGreen{0, 255, 0};

// The 60 degrees match the default of halfFace(), so a test that keeps both can find the box's
// edges without naming an angle.
json camera(float depth = 0, json background = {0.1, 0.2, 0.3, 1}) {
  return {{"type", "Camera"}, {"fieldOfView", 60}, {"depth", depth}, {"background", background}};
}

// Lists, not json: clang reads a braced list of one json as a copy of it, not an array.
json object(const std::string& name, std::vector<json> components, json extra = json::object()) {
  json o = {{"name", name}, {"components", components}};
  // Extra entries land beside "components", not inside it, and are copied last, so one with the
  // same key replaces what was set above. This is how position, children, scale and active get
  // onto an object.
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

// A UI panel: bottom-left corner and size in canvas units.
json panel(const std::string& name, float x, float y, float w, float h, json image,
           json extra = json::object()) {
  // With the anchors and the pivot at zero, a panel directly under the canvas has its corner at
  // (x, y) counted from the canvas's bottom left, and sizeDelta is its whole size, as coinciding
  // anchors add no stretch.
  json rt = {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
             {"pivot", {0, 0}},         {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
  image["type"] = "Image";
  return object(name, {rt, image}, std::move(extra));
}

json box(const std::string& name, const std::string& material, json position,
         json extra = json::object()) {
  extra["position"] = std::move(position);
  return object(name, {{{"type", "MeshRenderer"}, {"shape", "box"}, {"material", material}}},
                std::move(extra));
}

// Green with a white caption.
json textures() {
  return {{"SignTexture", {{"color", {0, 1, 0, 1}}, {"text", "KO"}, {"textColor", {1, 1, 1, 1}}}}};
}

json materials() {
  // The unlit materials show their colour whatever the lights do, so tests can compare it
  // directly. Grey is the lit one, which the light and fog test depends on.
  return {{"Blue", {{"color", {0, 0, 1, 1}}, {"unlit", true}}},
          {"Sign", {{"color", {1, 1, 1, 1}}, {"unlit", true}, {"texture", "SignTexture"}}},
          {"Red", {{"color", {1, 0, 0, 1}}, {"unlit", true}}},
          {"Grey", {{"color", {0.5, 0.5, 0.5, 1}}}}};
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this function alone, leaving the engine and window null. A derived
    // SetUp has to check IsSkipped() before it uses either.
    if (!sdl_test::haveDisplay()) GTEST_SKIP() << "no display, and no Xvfb to start one";
    // No sound device here: the window must draw all the same (and opens quicker).
    setenv("SDL_AUDIODRIVER", "none-for-these-tests", 1);
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    shotPath_ = (std::filesystem::temp_directory_path() /
                 ("window_test_" + std::to_string(getpid()) + ".png"))
                    .string();
  }
  void TearDown() override {
    // Runs after a skipped SetUp too: resetting a null pointer does nothing, and remove() merely
    // returns false when no screenshot was written.
    window_.reset();
    engine_.reset();
    std::filesystem::remove(shotPath_);
  }

  void open(int w = 720, int h = 1280) {
    sdl::WindowOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    std::string error;
    window_ = sdl::Window::open(o, error);
    ASSERT_TRUE(window_) << error;
    // The callback belongs to the engine that exists now, so a test that replaces engine_ must set
    // it again. It reaches the window through the fixture, so a replaced window is picked up by
    // itself.
    engine_->onDraw = [this](engine::Engine& e) { window_->draw(e); };
  }

  void load(std::vector<json> objects) {
    // Every scene carries the full set of textures and materials, so a test can name one without
    // declaring it.
    json doc = {{"textures", textures()}, {"materials", materials()}, {"objects", objects}};
    engine::BuiltScene built =
        engine::SceneLoader(*engine_).buildSceneText(doc.dump(), "test scene");
    for (auto& r : built.roots) {
      // The address is taken first because the move leaves r empty, and the object is still needed
      // for activation once the engine owns it.
      engine::GameObject* o = r.get();
      engine_->attachRoot(std::move(r));
      engine_->activateNew(*o);
    }
  }

  // One frame, then the window's pixels as a screenshot file read back.
  sdl_test::Picture frame() {
    // The order matters: polling puts waiting events into the engine's input, the step uses them
    // and draws through onDraw, and the screenshot can then show the result. Anything a test
    // changes before calling frame() is in the returned picture.
    window_->pollEvents(*engine_);
    engine_->step(1.0 / 60);
    std::string error;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(window_->saveScreenshot(shotPath_, error)) << error;
    sdl_test::Picture pic;
    EXPECT_TRUE(sdl_test::readPng(shotPath_, pic, error)) << error;
    return pic;
  }

  static Rgb at(const sdl_test::Picture& p, float x, float y) {
    // Coordinates are cut to whole pixels, y counted down from the top; the caller keeps the point
    // inside the picture.
    const uint8_t* c = p.at(static_cast<int>(x), static_cast<int>(y));
    return {c[0], c[1], c[2]};
  }
  // Pixel of a canvas point (y up) in a 720 x 1280 window.
  static Rgb atCanvas(const sdl_test::Picture& p, float x, float y) { return at(p, x, 1280 - y); }

  engine::GameObject& obj(const std::string& name) {
    // Finds children as well as roots, and switched-off objects too, which tests look up in order
    // to switch them on. A wrong name throws and so fails the test instead of handing out a null
    // reference.
    for (auto& r : engine_->roots())
      if (engine::GameObject* o = r->findInChildren(name)) return *o;
    throw std::runtime_error("no object " + name);
  }

  // Declared ahead of the engine, which is constructed with it, so that it is destroyed later.
  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<sdl::Window> window_;
  std::string shotPath_;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  // Each channel is compared by itself, so a colour passes only if none of the three is off by
  // more than the tolerance.
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), want (" << want[0]
             << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

// Half the size, in pixels of a 1280-high view, of a unit box's front face seen straight on
// from `distance` to its centre through a camera of `fov` degrees.
float halfFace(float distance, float fov = 60) {
  // The front face lies half a unit nearer than the centre. At distance 5 and 60 degrees: 0.5 /
  // (4.5 * 0.577) = 0.192 of the half height, times 640 is about 123 pixels. The same figure
  // serves across and down, as pixels are square.
  return 0.5f / ((distance - 0.5f) * std::tan(fov / 2 * kPi / 180)) * 640;
}

TEST_F(WindowTest, DrawsThePanelTheBoxAndTheBackground) {
  open();
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("Box", "Blue", {0, 0, 0}),
        object("UI", {{{"type", "Canvas"}}},
               {{"children", {panel("Panel", 40, 40, 200, 100, {{"color", {1, 0, 0, 1}}})}}})});
  sdl_test::Picture p = frame();
  ASSERT_EQ(p.w, 720);
  ASSERT_EQ(p.h, 1280);
  // SetUp names an audio driver that SDL does not have, so sound cannot open, while the drawing
  // checked below must go on.
  EXPECT_EQ(window_->audio(), nullptr) << "no sound device: silence";
  float h = halfFace(5);
  EXPECT_TRUE(near(at(p, 360, 640), kBlue)) << "centre";
  // With h at about 123, 0.85 and 1.15 put the samples some 18 pixels inside and outside the edge,
  // so a pixel of rounding cannot decide the result, yet a box of the wrong size does.
  for (float k : {0.85f, -0.85f}) {
    EXPECT_TRUE(near(at(p, 360 + k * h, 640), kBlue)) << "inside, across " << k;
    EXPECT_TRUE(near(at(p, 360, 640 + k * h), kBlue)) << "inside, down " << k;
  }
  for (float k : {1.15f, -1.15f}) {
    EXPECT_TRUE(near(at(p, 360 + k * h, 640), kBackground)) << "outside, across " << k;
    EXPECT_TRUE(near(at(p, 360, 640 + k * h), kBackground)) << "outside, down " << k;
  }
  // The panel spans x 40 to 240 and y 40 to 140 on the canvas, so the points at x 250 and y 150
  // lie 10 units beyond its edges.
  EXPECT_TRUE(near(atCanvas(p, 140, 90), kRed)) << "panel centre";
  EXPECT_TRUE(near(atCanvas(p, 45, 45), kRed)) << "panel corner";
  EXPECT_TRUE(near(atCanvas(p, 250, 90), kBackground)) << "right of the panel";
  EXPECT_TRUE(near(atCanvas(p, 140, 150), kBackground)) << "above the panel";
  EXPECT_TRUE(near(at(p, 10, 10), kBackground));
}

TEST_F(WindowTest, TheFieldOfViewSetsHowBigThingsLook) {
  open();
  for (float fov : {35.0f, 90.0f}) {
    SCOPED_TRACE(fov);
    json cam = camera();
    cam["fieldOfView"] = fov;
    // A fresh engine drops the box and camera of the round before. The window stays open across
    // rounds, so only the draw callback has to be set again.
    engine_.reset();
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    engine_->onDraw = [this](engine::Engine& e) { window_->draw(e); };
    load({object("Cam", {cam}, {{"position", {0, 0, -5}}}), box("Box", "Blue", {0, 0, 0})});
    sdl_test::Picture p = frame();
    // About 226 pixels at 35 degrees and 71 at 90: the narrower the view, the larger the box. Even
    // 1.15 times the larger figure, 259, stays within the 360 from the centre to the window's
    // side.
    float h = halfFace(5, fov);
    EXPECT_TRUE(near(at(p, 360 + 0.85f * h, 640), kBlue));
    EXPECT_TRUE(near(at(p, 360, 640 - 0.85f * h), kBlue));
    EXPECT_TRUE(near(at(p, 360 + 1.15f * h, 640), kBackground));
    EXPECT_TRUE(near(at(p, 360, 640 - 1.15f * h), kBackground));
  }
}

TEST_F(WindowTest, LightsAndFogShadeTheStage) {
  open();
  // A grey box face-on; the light shines along +z, straight onto the face the camera sees.
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("Box", "Grey", {0, 0, 0}),
        object("Sun", {{{"type", "Light"}}})});
  // Each call renders a new frame, so it measures the settings as they are at that moment. The
  // result is the sum of the three channels at the middle of the box.
  auto brightness = [&] {
    Rgb c = at(frame(), 360, 640);
    return c[0] + c[1] + c[2];
  };
  auto* sun = obj("Sun").getComponent<engine::Light>();
  int lit = brightness();
  sun->setEnabled(false);
  int ambient = brightness();
  EXPECT_GT(ambient, 0) << "ambient light alone";
  EXPECT_GT(lit, ambient + 100) << "the light adds to it";
  sun->setEnabled(true);
  // Half a turn about y makes the light shine along -z, onto the back of the box. The face towards
  // the camera must then get nothing from it, neither more nor less, hence the exact comparison
  // with the ambient value.
  obj("Sun").transform().setLocalRotation(engine::Quat::euler({0, 180, 0}));
  EXPECT_EQ(brightness(), ambient) << "a light from behind the box leaves the seen face in shade";

  // Fog draws the colour towards the fog colour with distance.
  sun->setEnabled(false);
  // The fog is white and the light is off, so any fog must brighten the box above its ambient
  // value, and the denser fog must brighten it further.
  engine_->renderSettings().fogColor = {1, 1, 1, 1};
  engine_->renderSettings().fogDensity = 0.1f;
  int light = brightness();
  engine_->renderSettings().fogDensity = 0.4f;
  int thick = brightness();
  EXPECT_GT(light, ambient);
  EXPECT_GT(thick, light);
  EXPECT_TRUE(near(at(frame(), 20, 20), kBackground))
      << "fog tints things, not the empty background";
}

TEST_F(WindowTest, LargeFacesAreDrawnWhole) {
  // A slab seen from above and in front: its front face is cut into cells whose corners line
  // up on screen, drawn in an order where the software rasteriser is prone to drop triangles.
  open();
  json cam = camera();
  cam["fieldOfView"] = 50;
  load({object("Cam", {cam}, {{"position", {0, 2.2, -6.5}}, {"rotation", {9, 0, 0}}}),
        box("Slab", "Blue", {0, -0.15, 0.3}, {{"scale", {3.6, 0.3, 3.6}}})});
  sdl_test::Picture p = frame();
  // Where a point of the front face (z = -1.5) lands on screen, by the pinhole model.
  const float pitch = 9 * kPi / 180, f = 1 / std::tan(25 * kPi / 180), aspect = 720.0f / 1280;
  // Takes the point relative to the camera, turns it by the pitch into height yc and depth zc,
  // then divides by the depth. For (0, -0.15): yc is about -1.54 and zc 5.31, so the row is 640 +
  // 640 * 1.54 * 2.14 / 5.31, about 1038.
  auto project = [&](float x, float y) {
    float dy = y - 2.2f, dz = -1.5f + 6.5f;
    float yc = dy * std::cos(pitch) + dz * std::sin(pitch);
    float zc = -dy * std::sin(pitch) + dz * std::cos(pitch);
    return std::pair<float, float>{360 + 360 * x * f / (aspect * zc), 640 - 640 * yc * f / zc};
  };
  int wrong = 0, seen = 0;
  // The face runs from -1.8 to 1.8 across and from -0.3 to 0 in height; the samples stop short of
  // these edges, where a pixel may rightly show something else.
  for (float x = -1.7f; x <= 1.7f; x += 0.05f)
    for (float y = -0.27f; y <= -0.03f; y += 0.03f) {
      auto [px, py] = project(x, y);
      // Halfway up the face a unit is about 259 pixels wide, so points beyond roughly 1.39 to
      // either side fall outside the window and cannot be read.
      if (px < 0 || px >= 720) continue;
      ++seen;
      wrong += !near(at(p, px, py), kBlue);
    }
  // Without this, a projection that put every sample off screen would pass with no wrong pixel.
  EXPECT_GT(seen, 100);
  EXPECT_EQ(wrong, 0);
}

TEST_F(WindowTest, LetterboxesAWindowOfAnotherShape) {
  open(600, 800);
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("Box", "Blue", {0, 0, 0}),
        object("UI", {{{"type", "Canvas"}}},
               {{"children", {panel("Panel", 40, 40, 200, 100, {{"color", {1, 0, 0, 1}}})}}})});
  sdl_test::Picture p = frame();
  ASSERT_EQ(p.w, 600);
  ASSERT_EQ(p.h, 800);
  // 800 / 1280 of the canvas size, centred: bars of (600 - 450) / 2 on either side.
  const float s = 800.0f / 1280, left = (600 - 720 * s) / 2;
  // Here s is 0.625 and left is 75. The bars must be black, not the camera's background, which
  // begins at the canvas edge.
  EXPECT_TRUE(near(at(p, left / 2, 400), kBlack)) << "left bar";
  EXPECT_TRUE(near(at(p, 600 - left / 2, 400), kBlack)) << "right bar";
  EXPECT_TRUE(near(at(p, left + 5, 400), kBackground)) << "canvas edge";
  EXPECT_TRUE(near(at(p, 300, 400), kBlue)) << "box in the middle";
  // halfFace() counts pixels of a 1280-high view, so it is scaled as well: 123 * 0.625 is about
  // 77.
  EXPECT_TRUE(near(at(p, 300 + 0.85f * halfFace(5) * s, 400), kBlue));
  EXPECT_TRUE(near(at(p, 300 + 1.15f * halfFace(5) * s, 400), kBackground));
  // The panel's centre, canvas (140, 90), lands at 75 + 87.5 across and 800 - 56.25 down, which
  // at() cuts to pixel (162, 743).
  EXPECT_TRUE(near(at(p, left + 140 * s, 800 - 90 * s), kRed)) << "panel, scaled";
  EXPECT_TRUE(near(at(p, left + 250 * s, 800 - 90 * s), kBackground));
}

// Resized, the window draws on the new picture SDL gives it: the old one is freed.
TEST_F(WindowTest, AResizedWindowDrawsOnItsNewPicture) {
  open();
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("Box", "Blue", {0, 0, 0})});
  EXPECT_TRUE(near(at(frame(), 360, 640), kBlue));
  SDL_Window* w = nullptr;
  // The fixture holds no SDL handle, so the window is found by trying ids upwards from 1; windows
  // opened by earlier tests have used up the lower ones. The limit ends the search if there is
  // none.
  for (Uint32 id = 1; id < 10000 && !w; ++id) w = SDL_GetWindowFromID(id);
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 600, 800);
  sdl_test::Picture p;
  // The window system may take a while to deliver the new size, and frame() is what polls for it.
  // The loop stops at the first picture 600 wide, or after 200 tries with at least a second of
  // waiting.
  for (int i = 0; i < 200 && p.w != 600; ++i) {
    SDL_Delay(5);
    p = frame();
  }
  ASSERT_EQ(p.w, 600) << "the resize never came";
  ASSERT_EQ(p.h, 800);
  EXPECT_TRUE(near(at(p, 300, 400), kBlue)) << "box in the middle";
  EXPECT_TRUE(near(at(p, 10, 400), kBlack)) << "left bar";
  EXPECT_TRUE(near(at(p, 100, 100), kBackground)) << "the stage beside the box";
}

TEST_F(WindowTest, NearerBoxesCoverFartherOnesWhateverTheSceneOrder) {
  open();
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box first" : "near box last");
    engine_ = nullptr;
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    engine_->onDraw = [this](engine::Engine& e) { window_->draw(e); };
    json nearBox = box("Near", "Blue", {0, 0, 0});
    // Its front face is 6.5 units from the camera, where a unit is about 171 pixels: it covers
    // columns 360 to 530 and rows 470 to 640. The near box covers 360 ± 123 and 640 ± 123, so
    // (400, 600) lies on both, and (508, 492) on the far one alone.
    json farBox = box("Far", "Red", {0.5, 0.5, 2});
    json cam = object("Cam", {camera()}, {{"position", {0, 0, -5}}});
    load(nearFirst ? json{cam, nearBox, farBox} : json{cam, farBox, nearBox});
    sdl_test::Picture p = frame();
    // Where both project, the near one shows; the far one shows beside it.
    EXPECT_TRUE(near(at(p, 400, 600), kBlue));
    EXPECT_TRUE(near(at(p, 360 + 1.2f * halfFace(5), 640 - 1.2f * halfFace(5)), kRed));
  }
}

TEST_F(WindowTest, ImagesFillByMethodAndAmount) {
  struct Case {
    const char* method;
    float amount;
    float filledX, filledY;  // fractions of the rect, from its bottom-left
    float emptyX, emptyY;    // a point left empty; negative: none
  };
  const Case cases[] = {
      {"horizontal", 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},
      {"vertical", 0.5f, 0.5f, 0.25f, 0.5f, 0.75f},
      {"radial", 0.25f, 0.75f, 0.75f, 0.25f, 0.25f},  // a quarter: twelve to three o'clock
      {"radial", 0.75f, 0.25f, 0.25f, 0.25f, 0.75f},  // all but nine to twelve
      {"none", 0.3f, 0.9f, 0.9f, -1, -1},             // no fill method: the amount is ignored
  };
  open();
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}),
        object("UI", {{{"type", "Canvas"}}},
               {{"children", {panel("Fill", 100, 300, 400, 200, {{"color", {0, 1, 0, 1}}})}}})});
  auto* img = obj("Fill").getComponent<engine::Image>();
  // One scene serves all cases: the image is changed in place and the next frame shows it. Half a
  // horizontal fill of the 400 wide panel ends at x 300, so the sample at x 200 is green and the
  // one at x 400 is background.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.amount));
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    sdl_test::Picture p = frame();
    EXPECT_TRUE(near(atCanvas(p, 100 + 400 * c.filledX, 300 + 200 * c.filledY), kGreen));
    if (c.emptyX >= 0) {
      EXPECT_TRUE(near(atCanvas(p, 100 + 400 * c.emptyX, 300 + 200 * c.emptyY), kBackground));
    }
  }
}

TEST_F(WindowTest, DrawsOnlyActiveObjectsAndEnabledImages) {
  open();
  json hiddenChild = panel("Child", 300, 100, 100, 100, {{"color", {0, 1, 0, 1}}});
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}),
        object(
            "UI", {{{"type", "Canvas"}}},
            {{"children",
              {panel("Shown", 100, 100, 100, 100, {{"color", {1, 0, 0, 1}}}),
               panel("Off", 100, 300, 100, 100, {{"color", {1, 0, 0, 1}}}, {{"active", false}}),
               panel("Disabled", 100, 500, 100, 100, {{"color", {1, 0, 0, 1}}, {"enabled", false}}),
               panel("Parent", 300, 300, 100, 100, {{"color", {1, 0, 0, 0}}},
                     {{"active", false}, {"children", {hiddenChild}}})}}}),
        box("OffBox", "Blue", {0, 0, 0}, {{"active", false}})});
  sdl_test::Picture p = frame();
  EXPECT_TRUE(near(atCanvas(p, 150, 150), kRed));
  EXPECT_TRUE(near(atCanvas(p, 150, 350), kBackground)) << "switched-off object";
  EXPECT_TRUE(near(atCanvas(p, 150, 550), kBackground)) << "disabled image";
  EXPECT_TRUE(near(atCanvas(p, 350, 150), kBackground)) << "child of a switched-off parent";
  EXPECT_TRUE(near(at(p, 360, 640), kBackground)) << "switched-off mesh";

  // Changes the object in the running scene, so the next frame has to take up the new state and
  // not rely on what was active at loading.
  obj("Off").setActive(true);
  p = frame();
  EXPECT_TRUE(near(atCanvas(p, 150, 350), kRed)) << "switched on again";
}

TEST_F(WindowTest, HigherSortOrdersDrawOnTop) {
  struct Case {
    int first, second;
    Rgb top;
  };
  // The third case has equal orders, where the canvas later in the scene wins. The second puts the
  // first canvas on top, so scene order alone cannot pass.
  for (const Case& c : {Case{0, 1, kGreen}, Case{2, 1, kRed}, Case{1, 1, kGreen}}) {
    SCOPED_TRACE(std::to_string(c.first) + " vs " + std::to_string(c.second));
    // Each round starts with a new window and engine. The engine has to be made before open(),
    // which sets the draw callback on it.
    window_.reset();
    engine_.reset();
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    open();
    load(
        {object("Cam", {camera()}, {{"position", {0, 0, -5}}}),
         object("A", {{{"type", "Canvas"}, {"sortOrder", c.first}}},
                {{"children", {panel("RedPanel", 100, 100, 200, 200, {{"color", {1, 0, 0, 1}}})}}}),
         object("B", {{{"type", "Canvas"}, {"sortOrder", c.second}}},
                {{"children",
                  {panel("GreenPanel", 150, 150, 200, 200, {{"color", {0, 1, 0, 1}}})}}})});
    sdl_test::Picture p = frame();
    // The red panel covers 100 to 300 both ways and the green one 150 to 350, so (200, 200) lies
    // in both.
    EXPECT_TRUE(near(atCanvas(p, 200, 200), c.top));
  }
}

TEST_F(WindowTest, TheCameraWithTheHighestDepthIsUsed) {
  open();
  load(
      {object("Low", {camera(1, {1, 0, 0, 1})}, {{"position", {0, 0, -5}}}),
       object("High", {camera(5, {0, 1, 0, 1})}, {{"position", {0, 0, -5}}}),
       object("Higher", {camera(9, {0, 0, 1, 1})}, {{"position", {0, 0, -5}}, {"active", false}})});
  // The cameras differ in background colour and nothing else is in the scene, so a single corner
  // pixel tells which one is in use.
  EXPECT_TRUE(near(at(frame(), 20, 20), kGreen)) << "the switched-off camera does not count";
  obj("Higher").setActive(true);
  EXPECT_TRUE(near(at(frame(), 20, 20), kBlue));
  // Disables the component while its object stays active, the second way for a camera to drop out;
  // the choice falls back to depth 5.
  obj("Higher").getComponent<engine::Camera>()->setEnabled(false);
  EXPECT_TRUE(near(at(frame(), 20, 20), kGreen)) << "a disabled camera does not count";
}

TEST_F(WindowTest, PressedButtonsShowTheirTint) {
  open();
  json button = panel("Btn", 200, 200, 200, 100, {{"color", {1, 1, 1, 1}}});
  button["components"].push_back({{"type", "Button"}, {"pressedTint", {0.5, 0.5, 0.5, 1}}});
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}),
        object("UI", {{{"type", "Canvas"}}}, {{"children", {button}}})});
  EXPECT_TRUE(near(atCanvas(frame(), 300, 250), {255, 255, 255}));
  // Queued in canvas units, straight into the engine's input; the step inside frame() takes it up.
  // Press and release are queued a frame apart, so the held state is there to be drawn.
  engine_->input().queuePointerDown({300, 250});
  // The white image times the tint of 0.5 is 127.5, rounded to 128.
  EXPECT_TRUE(near(atCanvas(frame(), 300, 250), {128, 128, 128})) << "held down";
  engine_->input().queuePointerUp({300, 250});
  EXPECT_TRUE(near(atCanvas(frame(), 300, 250), {255, 255, 255})) << "released";
}

TEST_F(WindowTest, LabelsDrawTheirTextInsideTheirRect) {
  open();
  json label = panel("Caption", 100, 600, 520, 120, {{"color", {0, 0, 0, 1}}});
  label["components"].push_back(
      {{"type", "Label"}, {"text", "KNOCKOUT"}, {"fontSize", 60}, {"color", {1, 1, 1, 1}}});
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}),
        object("UI", {{{"type", "Canvas"}}}, {{"children", {label}}})});
  sdl_test::Picture p = frame();
  int inside = 0, outside = 0;
  for (int y = 0; y < 1280; y += 2)
    for (int x = 0; x < 720; x += 2) {
      Rgb c = at(p, x, y);
      // Counts nearly white pixels alone, which leaves out the panel, the background and the
      // darker edges of the letters.
      if (c[0] < 200 || c[1] < 200 || c[2] < 200) continue;
      // The panel's rectangle in canvas units; 1280 - y turns the pixel row, counted down, into a
      // height counted up.
      bool in = x >= 100 && x < 620 && 1280 - y >= 600 && 1280 - y < 720;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 100) << "white text on the black panel";
  EXPECT_EQ(outside, 0);
}

TEST_F(WindowTest, AToastOfSeveralLinesStaysOnItsBar) {
  open();
  load({object("Cam", {camera(0, {0, 0, 0, 1})}, {{"position", {0, 0, -5}}})});
  // The path in the second text has no space in it, so wrapping at spaces alone would leave it as
  // one long piece.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"one line", "Sorry,video is not ready ,please wait !"},
      {"a saving message naming a long path",
       "settings: /home/a-player-with-a-long-name/.local/share/boxing/settings.sqlite is in use "
       "by another game; playing on its values, saving is off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    android::ToastOverlay::show(*engine_, c.text);
    sdl_test::Picture p = frame();
    // The bar is the dark grey at the screen's middle column; the text is white on it.
    int barTop = -1, barBottom = -1;
    for (int y = 0; y < 1280; ++y) {
      Rgb left = at(p, 40, y);
      // Red from 10 to 40 marks the bar: the camera's black background lies below that range and
      // white text above it. The first and last matching rows become the bar's top and bottom.
      if (left[0] < 10 || left[0] > 40) continue;
      if (barTop < 0) barTop = y;
      barBottom = y;
    }
    ASSERT_GE(barTop, 0) << "no bar";
    int white = 0, off = 0;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) {
        Rgb px = at(p, x, y);
        if (px[0] < 200 || px[1] < 200 || px[2] < 200) continue;
        ++white;
        if (y < barTop || y > barBottom) ++off;
      }
    EXPECT_GT(white, 200) << "the text shows";
    EXPECT_EQ(off, 0) << "text beside the bar, rows " << barTop << " to " << barBottom;
  }
}

TEST_F(WindowTest, DistortionBlursTheViewInProportion) {
  open();
  load({object("Cam", {camera(), {{"type", "DistortionEffect"}, {"intensity", 0}}},
               {{"position", {0, 0, -5}}}),
        box("Box", "Blue", {0, 0, 0})});
  auto* effect = obj("Cam").getComponent<engine::DistortionEffect>();
  auto changed = [](const sdl_test::Picture& a, const sdl_test::Picture& b) {
    int n = 0;
    // Three bytes a pixel, and blue is the third. Blue is where the box (255) and the background
    // (77) lie furthest apart without either being red or green, so a smeared edge shows up well
    // beyond the threshold of 30.
    for (size_t i = 0; i < a.rgb.size(); i += 3)
      if (std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 30) ++n;
    return n;
  };
  sdl_test::Picture clear = frame();
  // Two frames of an unchanged scene must match, or the counts below would include differences
  // that the effect did not make.
  sdl_test::Picture same = frame();
  EXPECT_EQ(changed(clear, same), 0) << "intensity 0 leaves the view clear";
  effect->intensity = 0.2f;
  int weak = changed(clear, frame());
  effect->intensity = 1.0f;
  int strong = changed(clear, frame());
  effect->intensity = 3.0f;  // beyond 1: as strong as 1
  int beyond = changed(clear, frame());
  EXPECT_GT(weak, 0);
  EXPECT_GT(strong, weak);
  // A loose bound: an intensity of 3 must still blur, but change fewer than twice the pixels that
  // 1 does.
  EXPECT_GT(beyond, 0);
  EXPECT_LT(beyond, strong * 2);
}

TEST_F(WindowTest, CaptionedTexturesShowTheirColourAndText) {
  open();
  json sprite =
      panel("Badge", 400, 100, 300, 150, {{"color", {1, 1, 1, 1}}, {"sprite", "SignTexture"}});
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("SignBox", "Sign", {0, 0, 0}),
        object("UI", {{{"type", "Canvas"}}}, {{"children", {sprite}}})});
  sdl_test::Picture p = frame();
  auto whiteIn = [&](int x0, int y0, int x1, int y1) {
    // Exact white, without tolerance, so the blended edges of the letters do not count.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(p, x, y) == Rgb{255, 255, 255};
    return n;
  };
  float h = halfFace(5);
  // Nine tenths of the way to the corner keeps the sample on the face but away from the caption in
  // its middle.
  EXPECT_TRUE(near(at(p, 360 - 0.9f * h, 640 - 0.9f * h), kGreen, 8))
      << "the box face, by its corner";
  EXPECT_GT(whiteIn(360 - h, 640 - h, 360 + h, 640 + h), 50) << "the caption on the face";
  EXPECT_TRUE(near(atCanvas(p, 405, 105), kGreen)) << "the sprite's colour";
  // The sprite spans canvas heights 100 to 250, which are pixel rows 1030 to 1180.
  EXPECT_GT(whiteIn(400, 1280 - 250, 700, 1280 - 100), 50) << "the sprite's caption";
}

// Decoded pixels (a downloaded picture): the left half red, the right half blue.
engine::TextureRef halfAndHalf() {
  auto t = std::make_shared<engine::Texture>();
  t->name = "https://promo.example/pic.png";
  t->width = 8;
  t->height = 4;
  // Filled row by row, four bytes a pixel: 8 * 4 * 4 = 128 bytes. All rows are alike, so the
  // picture tells left from right but not top from bottom.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool left = x < 4;
      t->rgba.insert(t->rgba.end(), {static_cast<unsigned char>(left ? 255 : 0), 0,
                                     static_cast<unsigned char>(left ? 0 : 255), 255});
    }
  return t;
}

TEST_F(WindowTest, DownloadedPicturesShowOnMaterialsAndSprites) {
  open();
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}}), box("PicBox", "Grey", {0, 0, 0}),
        object("UI", {{{"type", "Canvas"}}},
               {{"children", {panel("Pic", 400, 100, 300, 150, {{"color", {1, 1, 1, 1}}})}}})});
  engine::TextureRef pic = halfAndHalf();
  auto m = std::make_shared<engine::Material>();
  // Unlit, so the picture's own colours reach the screen without shading; this material replaces
  // the lit Grey one.
  m->unlit = true;
  m->texture = pic;
  obj("PicBox").getComponent<engine::MeshRenderer>()->material = m;
  obj("Pic").getComponent<engine::Image>()->sprite = pic;
  sdl_test::Picture p = frame();
  float h = halfFace(5);
  // Sampled midway between the seam and the edge, since stretching 8 columns over some 246 pixels
  // may blend the colours near the seam.
  EXPECT_TRUE(near(at(p, 360 - 0.5f * h, 640), kRed, 8)) << "the box face's left half";
  EXPECT_TRUE(near(at(p, 360 + 0.5f * h, 640), kBlue, 8)) << "the box face's right half";
  EXPECT_TRUE(near(atCanvas(p, 450, 175), kRed, 8)) << "the sprite's left half";
  EXPECT_TRUE(near(atCanvas(p, 650, 175), kBlue, 8)) << "the sprite's right half";
}

TEST_F(WindowTest, ScreenshotsReportAPathThatCannotBeWritten) {
  open();
  load({object("Cam", {camera()}, {{"position", {0, 0, -5}}})});
  // A frame is drawn first, so that the path is the one thing left to make the screenshot fail.
  frame();
  std::string error;
  EXPECT_FALSE(window_->saveScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_FALSE(error.empty());
}

// ---------------------------------------------------------------- events

class WindowEvents : public WindowTest {
 protected:
  void push(SDL_Event ev) {
    ev.common.timestamp = SDL_GetTicks();
    // SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number on
    // error, so both failures are caught here.
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.which = which;
      ev.motion.x = x;
      ev.motion.y = y;
      // Every motion claims that the left button is held, even one sent after the release, so the
      // mouse test also shows that a motion cannot press the pointer by itself.
      ev.motion.state = SDL_BUTTON_LMASK;
    } else {
      ev.button.which = which;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = x;
      ev.button.y = y;
    }
    push(ev);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    // Fractions of the window from 0 to 1, y down, unlike the whole window coordinates of mouse().
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    push(ev);
  }
  // Pending events into the engine, then the frame's input snapshot.
  const engine::Input& poll() {
    EXPECT_TRUE(window_->pollEvents(*engine_));
    engine_->step(1.0 / 60);
    // A reference to the engine's own input: a test that keeps it sees the new state after each
    // later poll().
    return engine_->input();
  }
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    open();
    load({object("Cam", {camera()}, {{"position", {0, 0, -5}}})});
    // Collects what the window system has sent so far, so that the poll below uses it up and a
    // test's first poll starts from its own events.
    SDL_PumpEvents();
    poll();  // whatever the window system sent at opening
  }
};

TEST_F(WindowEvents, TheLeftMouseButtonIsThePointerInCanvasUnits) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  const engine::Input& in = poll();
  EXPECT_TRUE(in.pointer().down);
  EXPECT_FLOAT_EQ(in.pointer().position.x, 100);
  // 1280 - 200: window rows count down, canvas heights up.
  EXPECT_FLOAT_EQ(in.pointer().position.y, 1080);
  ASSERT_EQ(in.touches().size(), 1u) << "the pointer is also touch 0";

  mouse(SDL_MOUSEMOTION, 150, 300);
  poll();
  EXPECT_TRUE(in.pointer().held);
  EXPECT_FLOAT_EQ(in.pointer().position.x, 150);
  EXPECT_FLOAT_EQ(in.pointer().position.y, 980);

  mouse(SDL_MOUSEBUTTONUP, 160, 310);
  poll();
  EXPECT_TRUE(in.pointer().up);
  EXPECT_FALSE(in.pointer().held);
  EXPECT_FLOAT_EQ(in.pointer().position.y, 970);

  mouse(SDL_MOUSEMOTION, 400, 400);
  poll();
  EXPECT_FALSE(in.pointer().held) << "moving without the button does nothing";
  EXPECT_FLOAT_EQ(in.pointer().position.x, 160);
}

TEST_F(WindowEvents, TouchesDriveThePointerOnceNotTwice) {
  // A finger at the middle of the upper half; SDL repeats it as a mouse press, which must not
  // count again.
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  // SDL_TOUCH_MOUSEID marks a mouse event made from a touch. It is placed at (10, 10), away from
  // the finger, so counting it would move the pointer off the expected (360, 960).
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  const engine::Input& in = poll();
  EXPECT_TRUE(in.pointer().down);
  EXPECT_FLOAT_EQ(in.pointer().position.x, 360);
  EXPECT_FLOAT_EQ(in.pointer().position.y, 960);

  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not the pointer
  // The first finger still steers while the second is down: 0.25 * 720 = 180 across and 1280 - 0.5
  // * 1280 = 640 up.
  finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  poll();
  EXPECT_FLOAT_EQ(in.pointer().position.x, 180);
  EXPECT_FLOAT_EQ(in.pointer().position.y, 640);

  finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  poll();
  EXPECT_TRUE(in.pointer().held) << "the other finger's lift leaves the pointer down";
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
  poll();
  EXPECT_TRUE(in.pointer().up);
  EXPECT_FALSE(in.pointer().held);
}

TEST_F(WindowEvents, KeysAndTextReachTheEngine) {
  struct Case {
    SDL_Keycode sym;
    engine::Key key;
  };
  const Case cases[] = {{SDLK_ESCAPE, engine::Key::Escape},
                        {SDLK_AC_BACK, engine::Key::Escape},
                        {SDLK_r, engine::Key::R},
                        {SDLK_z, engine::Key::Z},
                        {SDLK_BACKSPACE, engine::Key::Backspace},
                        {SDLK_RETURN, engine::Key::Return}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = c.sym;
    push(ev);
    const engine::Input& in = poll();
    EXPECT_TRUE(in.keyDown(c.key));
    // The same event is sent again with only its type changed, so the release names the key that
    // was pressed.
    ev.type = SDL_KEYUP;
    push(ev);
    poll();
    EXPECT_FALSE(in.keyHeld(c.key));
  }
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  // The ö takes two bytes in UTF-8, so the comparison below also shows that text passes through by
  // whole characters. The string fits easily in SDL's fixed 32-byte buffer.
  std::strcpy(ev.text.text, "Kö");
  push(ev);
  EXPECT_EQ(poll().typedText(), "Kö");
}

TEST_F(WindowEvents, ClosingTheWindowEndsTheLoop) {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  push(ev);
  // Polled directly, since poll() expects the window to stay open. The second call has no quit
  // event of its own, so the window must remember the first.
  EXPECT_FALSE(window_->pollEvents(*engine_));
  EXPECT_FALSE(window_->pollEvents(*engine_)) << "and it stays closed";
}

}  // namespace
