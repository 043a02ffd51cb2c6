// The ad-slot buttons: which slot a button takes, its picture, its link, and the other button's
// counter and tap.
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Ui.h"
#include "publisher/config/SpriteButtonLeftPos3.h"
#include "publisher/config/SpriteButtonLeftPos4.h"
#include "tests/support/ConfigFixture.h"
#include "tests/support/Pictures.h"

namespace {

using publisher::KovraReadXML;
using publisher::SpriteButtonLeftPos3;
using publisher::SpriteButtonLeftPos4;
using testing_support::ConfigDoc;
using testing_support::ConfigFixture;

class SpriteButtons : public ConfigFixture {
 protected:
  // The picture is 40 x 20, so both sides of the sprite can be told apart when they are checked.
  void SetUp() override {
    ConfigFixture::SetUp();
    server.serve("/slot6.png", testing_support::picture(40, 20, true), "image/png");
    catchOpenedUrls();
  }
  // The object is inactive while the fields are filled, so the button's start-up sees the slot
  // number and the scene's addresses. It runs only once the object is active and a frame is
  // stepped.
  SpriteButtonLeftPos4& button4(int adno, const std::string& texture, const std::string& link) {
    engine::GameObject& o = eng().createObject("Button" + std::to_string(++made_));
    o.setActive(false);
    o.addComponent<engine::Image>();
    auto* b = o.addComponent<SpriteButtonLeftPos4>();
    b->adno = adno;
    b->textureurl = texture;
    b->gameurl = link;
    o.setActive(true);
    return *b;
  }
  int made_ = 0;
};

TEST_F(SpriteButtons, AButtonTakesItsSlotAfterTheReaderRan) {
  ConfigDoc d;
  d.gameAttrs["st"] = "0_a_b_0";
  // The level-fail record is read last and its values stay in the shared slots, so the sixth slot
  // is set through this record.
  d.fail = {{"thirdicon1linkto", server.url("/slot6.png")},
            {"third1linkto", "https://store.example.com/details?id=six"}};
  auto doc = std::make_shared<xml::Document>();
  std::string error;
  ASSERT_TRUE(doc->parse(d.text(), error));
  KovraReadXML::xmlDoc = doc;
  // The reading must come first, because a button copies its slot during its own start-up.
  eng().createObject("Reader").addComponent<KovraReadXML>()->readDataToVariables();

  // Slot numbers count from zero: 5 takes the sixth picture and link, and 0 takes the first. 6 and
  // -1 lie outside the six slots, so those buttons keep what the scene gave them.
  SpriteButtonLeftPos4& five = button4(5, "scene.png", "https://scene/link");
  SpriteButtonLeftPos4& six = button4(6, "scene6.png", "https://scene/six");
  SpriteButtonLeftPos4& minus = button4(-1, "scene-1.png", "https://scene/minus");
  SpriteButtonLeftPos4& zero = button4(0, "", "");
  step();
  EXPECT_EQ(five.textureurl, server.url("/slot6.png"));
  EXPECT_EQ(five.gameurl, "https://store.example.com/details?id=six");
  EXPECT_EQ(six.textureurl, "scene6.png");
  EXPECT_EQ(minus.gameurl, "https://scene/minus");
  EXPECT_EQ(zero.textureurl, "f-lefticonlinkto");
  EXPECT_EQ(zero.gameurl, "f-leftlinkto");
  // The picture shows in the frame after its download ends. Frames are not stepped until then:
  // half a second of game time in, the reader loads the main scene, and these buttons go with it.
  waitForDownloads();
  step();
  ASSERT_EQ(eng().sceneName(), "") << "the main scene took the buttons";
  const engine::TextureRef& sprite = five.gameObject().getComponent<engine::Image>()->sprite;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 40);
  EXPECT_EQ(sprite->height, 20);
  // "scene6.png" is no full address, so this button stays without a picture.
  EXPECT_EQ(six.gameObject().getComponent<engine::Image>()->sprite, nullptr);
  ASSERT_TRUE(five.call("OnClick"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/details?id=six"});
  EXPECT_TRUE(logged("textureurl" + server.url("/slot6.png")));
  EXPECT_TRUE(logged("gameurlhttps://store.example.com/details?id=six"));
}

TEST_F(SpriteButtons, ABeforeTheReaderButtonHasEmptyAddressesAndOpensNothing) {
  // No document has been read yet, so the slots are empty. The button takes them all the same, and
  // the scene's own link is replaced by an empty one.
  SpriteButtonLeftPos4& b = button4(2, "scene.png", "https://scene/link");
  step(3);
  EXPECT_EQ(b.textureurl, "");
  EXPECT_EQ(b.gameurl, "");
  b.urlredirect();
  EXPECT_TRUE(opened.empty());
}

TEST_F(SpriteButtons, OutsideLinksAreCheckedBeforeOpening) {
  // The third link has a scheme that is not accepted and the fourth has a space in its host. Only
  // the market link passes, which leaves four refusals out of five.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x/y", "https://a b/",
                           "market://details?id=ok"}) {
    // With -1 the button keeps the link given here instead of a slot's. No frame is stepped, so
    // the refusal comes from urlredirect() itself.
    SpriteButtonLeftPos4& b = button4(-1, "", link);
    b.urlredirect();
  }
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=ok"});
  // Comparing rfind(..., 0) with 0 tests whether the line begins with the text.
  int refused = 0;
  for (const engine::LogEntry& e : eng().log().entries())
    if (e.text.rfind("link refused: ", 0) == 0) ++refused;
  EXPECT_EQ(refused, 4);
}

TEST_F(SpriteButtons, TheOtherButtonCountsItsCreationsInACycleOfFour) {
  std::vector<int> seen;
  for (int n = 0; n < 5; ++n) {
    eng().createObject("Pos3-" + std::to_string(n)).addComponent<SpriteButtonLeftPos3>();
    // The counter has already moved when addComponent() returns, so no frame is needed. It is
    // static and goes on from one button to the next: 1, 2, 3, back to 0, then 1.
    seen.push_back(SpriteButtonLeftPos3::i);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
  // A value outside 0 to 3 is left alone; the next creation neither advances it nor brings it back
  // into the cycle.
  SpriteButtonLeftPos3::i = 7;
  eng().createObject("Pos3-out").addComponent<SpriteButtonLeftPos3>();
  EXPECT_EQ(SpriteButtonLeftPos3::i, 7);
}

TEST_F(SpriteButtons, TheOtherButtonOpensItsLinkWhenItsColliderIsTapped) {
  engine::GameObject& cam = eng().createObject("Cam");
  // The tap is turned into a world position through the camera with this tag.
  cam.setTag("MainCamera");
  cam.transform().setLocalPosition({0, 0, -10});
  cam.addComponent<engine::Camera>()->orthographic = true;
  engine::GameObject& o = eng().createObject("Promo");
  o.setActive(false);
  o.addComponent<engine::Collider>();
  auto* b = o.addComponent<SpriteButtonLeftPos3>();
  b->gameurl = "https://store.example.com/details?id=three";
  b->textureurl = server.url("/slot6.png");
  o.setActive(true);
  // Shows that the button fetches its picture from its own textureurl, once.
  ASSERT_TRUE(stepUntil([this] { return server.hits("/slot6.png") == 1; }));
  tap(10, 10);  // beside it
  EXPECT_TRUE(opened.empty());
  // The middle of the canvas, where the button stands, since both it and the camera are at x = 0,
  // y = 0.
  tap(360, 640);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/details?id=three"});
}

}  // namespace
