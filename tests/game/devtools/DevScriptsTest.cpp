// The scene effect and the developer scripts: the scrolling banner texture, and the test
// controls of the developer scene.
#include <string>

#include "game/devtools/UI.h"
#include "game/match/TextureScrolling.h"
#include "platform/engine/Render.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

using testing_support::GameFixture;

// Drives the developer scene's controls and the arena's scrolling banner in the engine. DevScene
// loads its scene by name, without the game's launch, and steps once before each test; Banner
// further down launches the shipped game instead.
class DevScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadScene("DevTest");
    step();
  }
};

TEST_F(DevScene, EyeOverlayComesAndGoesOnItsControls) {
  click("DevEyesButton");
  step();
  ASSERT_NE(eng().findWithTag("eyesUI"), nullptr);
  click("DevNoEyesButton");
  step();
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr);
  // Without an overlay the cancel does nothing.
  click("DevNoEyesButton");
  step();
  EXPECT_EQ(eng().findWithTag("eyesUI"), nullptr);
}

TEST_F(DevScene, AnyPressShowsTheImageAndItsControlHidesIt) {
  EXPECT_FALSE(on("DevImage"));
  // A press anywhere shows the image, so the press on the hide button shows it as well; the
  // release then hides it, which is why it ends up off.
  tap(360, 1000);
  EXPECT_TRUE(on("DevImage"));
  click("DevHideImageButton");
  EXPECT_FALSE(on("DevImage")) << "hidden on the release, after the press showed it";
}

TEST_F(DevScene, OkControlWritesOk) {
  click("DevOkButton");
  EXPECT_TRUE(logged("ok"));
}

TEST_F(DevScene, NineChildrenWearTheButtonSpriteAtOnePlace) {
  engine::GameObject& row = obj("DevButtonRow");
  // The row may hold more than nine children, but only the first nine are checked.
  ASSERT_GE(row.children().size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    engine::GameObject& c = *row.children()[i];
    auto* image = c.getComponent<engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "2_btn");
    engine::Vec3 p = c.transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 53.1f);
    EXPECT_FLOAT_EQ(p.y, 0);
  }
}

TEST_F(DevScene, TooFewChildrenIsReported) {
  engine::GameObject& o = eng().createObject("ShortRow");
  // Kept inactive while the children and the script are added, so that the script first runs with
  // exactly three children in place.
  o.setActive(false);
  for (int i = 0; i < 3; ++i) eng().createObject("c", &o).addComponent<engine::Image>();
  o.addComponent<game::UI>();
  o.setActive(true);
  step(2);
  bool reported = false;
  // The failure reaches the test only through the engine's log, so the entries are searched for
  // the message, count included.
  for (const auto& e : eng().log().entries())
    reported = reported || e.text.find("needs nine children, has 3") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The arena's banner: each mesh scrolls its own copy of the material with the game's time and
// stands still while the time scale is 0.

class Banner : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    step();
  }
  engine::MeshRenderer& mesh(const char* o) { return *obj(o).getComponent<engine::MeshRenderer>(); }
};

TEST_F(Banner, ScrollsItsOwnCopyWithGameTimeAndStopsWhenPaused) {
  const engine::MaterialRef shared = eng().assets().material("arena_banner");
  ASSERT_NE(shared, nullptr);
  runFor(2);
  const float speed = obj("ArenaBannerNorth1").getComponent<game::TextureScrolling>()->scrollSpeed2;
  const float x = mesh("ArenaBannerNorth1").material->textureOffset.x;
  // The offset is the total game time multiplied by the speed, not a sum kept by the test; 0.02
  // leaves room for about a frame.
  EXPECT_NEAR(x, eng().time() * speed, 0.02f);
  EXPECT_GT(x, 0.4f);
  EXPECT_NE(mesh("ArenaBannerNorth1").material, shared) << "its own copy";
  // Had the script written to the shared material, this offset would have moved too.
  EXPECT_FLOAT_EQ(shared->textureOffset.x, 0);
  EXPECT_NE(mesh("ArenaBannerNorth1").material, mesh("ArenaBannerNorth2").material);
  eng().setTimeScale(0);
  // Thirty frames still pass at time scale 0, but game time does not, so the offset must not
  // change.
  step(30);
  EXPECT_FLOAT_EQ(mesh("ArenaBannerNorth1").material->textureOffset.x, x);
  eng().setTimeScale(1);
  runFor(60);
  EXPECT_NEAR(mesh("ArenaBannerNorth1").material->textureOffset.x, eng().time() * speed, 0.02f)
      << "no bound: the offset keeps growing";
}

}  // namespace
