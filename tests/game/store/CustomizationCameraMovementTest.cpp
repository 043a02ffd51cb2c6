// The store screen: paging, the camera's glide, the category panels, the preview markers and the
// preview boxer wearing the items last tapped.
#include <string>

#include "game/store/CustomizationCameraMovement.h"
#include "game/store/ItemButtons.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Render.h"
#include "tests/support/StoreFixture.h"

namespace {

using game::CustomizationCameraMovement;
using testing_support::StoreFixture;
using Page = CustomizationCameraMovement::upgradeType;

// The tests run on the opened store and read it through the scene's objects. The page number and
// the preview choices are statics, so a test can also write them directly and let a frame carry
// them to the screen.
class StoreScreen : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    openStore();
  }
  CustomizationCameraMovement& screen() {
    return *obj("StoreCamera").getComponent<CustomizationCameraMovement>();
  }
  std::string state() {
    return obj("StoreBoxer").getComponent<engine::Animator>()->currentState();
  }
  // Exactly the page's panel, title and hint show.
  void expectPage(int page) {
    // Pages are numbered 0 to 12. Both directions are checked: a panel left on from the previous
    // page fails just as a missing one does.
    for (int k = 0; k < 13; ++k) {
      const std::string n = std::to_string(k);
      EXPECT_EQ(on("StoreItems" + n), k == page) << k;
      EXPECT_EQ(on("StoreTitle" + n), k == page) << k;
      EXPECT_EQ(on("StorePage" + n), k == page) << k;
    }
  }
  engine::MaterialRef material(const std::string& name) { return eng().assets().material(name); }
};

TEST_F(StoreScreen, OpensOnTheChestTattooPageAndTurnsRoundAtBothEnds) {
  EXPECT_EQ(CustomizationCameraMovement::i, 4);
  // The page number is already 4 here while ut still reads skincolor, so before the first turn the
  // two do not name the same page.
  EXPECT_EQ(CustomizationCameraMovement::ut, Page::skincolor) << "not written before paging";
  EXPECT_EQ(state(), "Idle");
  expectPage(4);

  // The rows straddle the two borders that matter: between 8 and 9 the boxer changes from Idle to
  // standing, and between 12 and 0 the page number wraps round.
  struct Turn {
    const char* button;
    int from, to;
    const char* state;
  } turns[] = {
      {"StoreNext", 8, 9, "standing"},     {"StorePrevious", 9, 8, "Idle"},
      {"StoreNext", 12, 0, "Idle"},        {"StorePrevious", 0, 12, "standing"},
      {"StorePrevious", 12, 11, "standing"},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(std::string(t.button) + " from " + std::to_string(t.from));
    // Writing the number puts the screen on the starting page without clicking through the others.
    // The frame after it runs before the button is pressed.
    CustomizationCameraMovement::i = t.from;
    step();
    click(t.button);
    EXPECT_EQ(CustomizationCameraMovement::i, t.to);
    EXPECT_EQ(CustomizationCameraMovement::ut, static_cast<Page>(t.to));
    EXPECT_EQ(state(), t.state);
    expectPage(t.to);
  }
}

TEST_F(StoreScreen, ShownAgainItOpensOnThePageLastShown) {
  click("StoreNext");
  click("StoreBackButton");
  runFor(6.5);
  gm().call("StoreEnable");
  runFor(2.1);
  // The store opened on 4 and one turn made it 5. Reading 4 here would mean that closing or
  // reopening had reset the page.
  EXPECT_EQ(CustomizationCameraMovement::i, 5);
  expectPage(5);
}

TEST_F(StoreScreen, TheCameraGlidesToThePageAndAHalfSecondFrameArrives) {
  click("StoreNext");
  const engine::Vec3 anchor = obj("StoreView5").transform().position();
  // Read after the click, so that the distance compared below is what a single frame covers.
  engine::Vec3 before = obj("StoreCamera").transform().position();
  step();
  engine::Vec3 after = obj("StoreCamera").transform().position();
  // The share is 2 times the frame time: at 1/60 s it is about 0.033 of the way still left, so the
  // glide slows as it nears the anchor.
  const float k = 2.0f / 60.0f;  // twice the frame's share of the way
  EXPECT_NEAR(after.x, before.x + (anchor.x - before.x) * k, 1e-4);
  EXPECT_NEAR(after.z, before.z + (anchor.z - before.z) * k, 1e-4);
  // With a frame of 0.5 s the share is 2 * 0.5 = 1, the whole remaining way, so the camera lands
  // on the anchor and does not overshoot it.
  eng().step(0.5);
  after = obj("StoreCamera").transform().position();
  EXPECT_NEAR(after.x, anchor.x, 1e-5);
  EXPECT_NEAR(after.y, anchor.y, 1e-5);
  EXPECT_NEAR(after.z, anchor.z, 1e-5);
  // It looks at the page's point.
  const engine::Vec3 look = obj("StoreLook5").transform().position();
  const engine::Vec3 dir = (look - after).normalized();
  const engine::Vec3 fwd = obj("StoreCamera").transform().forward();
  // Both vectors have length 1, so a dot product of 1 means that they point the same way.
  EXPECT_NEAR(engine::dot(dir, fwd), 1.0f, 1e-4);
}

TEST_F(StoreScreen, ThePreviewBoxerWearsTheItemsLastTappedAcrossPageTurns) {
  click("chesttatoo3");
  click("StoreNext");
  click("StoreNext");
  click("StoreNext");  // trunks
  click("trunks5");
  // Leaves the trunks page and comes back, to show that turning pages does not reset a choice.
  click("StorePrevious");
  click("StoreNext");
  step();
  // Button names count from 1 and choices from 0: chesttatoo3 gives 2 and trunks5 gives 4.
  EXPECT_EQ(game::chestTatooScript::chestTatooselect, 2);
  EXPECT_EQ(game::TrunkScript::Trunkselect, 4);
  EXPECT_EQ(material("StoreRedChestTattoo")->texture->name, "player_chesttattoo_2");
  EXPECT_EQ(material("StoreRedTrunks")->texture->name, "player_trunks_4");
  EXPECT_TRUE(obj("chesttatoo3Marker").activeSelf());
  EXPECT_FALSE(obj("chesttatoo1Marker").activeSelf());
  EXPECT_TRUE(on("trunks5Marker"));
  // What the player wears is another thing: nothing was equipped.
  EXPECT_FALSE(store().hasKey(game::keys::TrunkSelected));
  // The preview has materials of its own, with names starting in Store, so StoreRedTrunks can show
  // entry 4 while RedTrunks stays at entry 0.
  EXPECT_EQ(material("RedTrunks")->texture->name, "player_trunks_0");
}

TEST_F(StoreScreen, EveryCategoryDressesThePreviewBoxer) {
  // A row fills either part or mat and texture. An empty part sends the check to the material.
  struct Case {
    const char* item;
    const char* tap;
    const char* part;  // a mesh of the boxer, or empty
    const char* mat;   // else a material and the texture it takes
    const char* texture;
  } cases[] = {
      {"hairstyle3", "OnSelectHairstyle", "Hips/Torso/Head/Hair2", "", ""},
      {"beard4", "OnSelectbeard", "Hips/Torso/Head/Beard3", "", ""},
      {"mustache2", "OnSelectmustache", "Hips/Torso/Head/Moustache1", "", ""},
      {"belt5", "OnSelectBelt", "Hips/Belt4", "", ""},
      {"groinprotector3", "OnSelectgroinprotector", "Hips/Groin2", "", ""},
      {"backtatoo4", "OnSelectbackTatoo", "", "StoreRedBackTattoo", "player_backtattoo_3"},
      {"shouldertatoo2", "OnSelectshoulderTatoo", "", "StoreRedShoulderTattoo",
       "player_shouldertattoo_1"},
      {"shoes6", "OnSelectshoes", "", "StoreRedShoes", "player_shoes_5"},
      {"gloves7", "OnSelectgloves", "", "StoreRedGloves", "player_gloves_6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    bool tapped = false;
    // The tap is found by its operation name on the item's behaviours and called directly, so the
    // item's page need not be showing. If no behaviour offers that name, tapped stays false and
    // the case fails.
    for (auto& comp : obj(c.item).components())
      if (auto* b = dynamic_cast<engine::Behaviour*>(comp.get()))
        for (const auto& e : b->operations().entries())
          if (e.name == c.tap) tapped = b->call(c.tap);
    ASSERT_TRUE(tapped);
    step();
    if (*c.part) {
      engine::GameObject* o = &obj("StoreBoxer");
      std::string path = c.part;
      // Walks down the path one name at a time: "Hips/Belt4" looks up Hips, then Belt4 in it. A
      // missing child ends the loop with null, which the assertion below reports.
      for (size_t p = 0; o && p != std::string::npos;) {
        size_t q = path.find('/', p);
        o = o->child(path.substr(p, q == std::string::npos ? q : q - p));
        p = q == std::string::npos ? q : q + 1;
      }
      ASSERT_NE(o, nullptr);
      EXPECT_TRUE(o->activeSelf());
      int shown = 0;  // of its kind, only this one
      // The first four letters tell the kind, so Hair2 is counted together with its sibling Hair0
      // but not with Beard3.
      for (auto& sib : o->parent()->children())
        shown += sib->activeSelf() && sib->name().substr(0, 4) == o->name().substr(0, 4);
      EXPECT_EQ(shown, 1);
    } else {
      EXPECT_EQ(material(c.mat)->texture->name, c.texture);
    }
  }
  screen().skin2();
  EXPECT_TRUE(obj("skin2Marker").activeSelf()) << "the marker shows at once";
  // The hair colour is chosen through its static here, without a tap; the next frame has to pick
  // it up.
  game::HairColorScript::HairColorselect = 3;
  step();
  EXPECT_EQ(material("StoreRedSkin")->color, screen().skincolors.at(1));
  EXPECT_EQ(material("StoreRedHair")->color, screen().haircolors.at(3));
}

TEST_F(StoreScreen, APreviewChoicePastTheListsShowsTheFirstEntryAndIsLoggedOnce) {
  game::TrunkScript::Trunkselect = 99;
  game::hairstyleScript::hairstyleselect = -1;
  // Three frames with the same bad numbers, so that a message written on every frame would be
  // counted more than once.
  step(3);
  EXPECT_EQ(material("StoreRedTrunks")->texture->name, "player_trunks_0");
  EXPECT_TRUE(obj("StoreBoxer").findInChildren("Hair0")->activeSelf());
  EXPECT_EQ(eng().log().count("StoreCamera: look number 99 is outside trunk_tex, showing its first "
                              "entry"),
            1);
  // The marker follows the same fallback as the texture: choice 99 marks the first item.
  EXPECT_TRUE(obj("trunks1Marker").activeSelf());
}

TEST_F(StoreScreen, APurchaseShowsOnEveryButtonByTheNextFrame) {
  // Chest tattoo buttons do not refresh themselves; the screen does.
  store().setInt(game::keys::TotalCoins, 100000);
  // The first press buys the item and the second puts it on.
  click("chesttatoo2Control");
  click("chesttatoo2Control");
  store().setInt(game::keys::chestTatooSelected, 0);  // as another screen might
  step();
  EXPECT_TRUE(obj("chesttatoo1Worn").activeSelf());
  // The second tattoo is still owned, so it offers to be worn again and not to be bought.
  EXPECT_TRUE(obj("chesttatoo2Wear").activeSelf());
}

}  // namespace
