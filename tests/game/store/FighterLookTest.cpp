// Both boxers' looks: the player's from the equipped items, the opponent's from the look the
// fight entry stores, on every model of the shipped main scene.
#include <memory>
#include <string>

#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "game/store/PlayerSelected.h"
#include "tests/support/Fixture.h"

namespace {

using testing_support::GameFixture;

class Looks : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(6.5);
    ASSERT_TRUE(on("MainMenuplayer"));
  }
  // A material of the shipped figures; a missing one fails the test.
  const engine::Material& material(const std::string& name) {
    engine::MaterialRef m = eng().assets().material(name);
    if (!m) throw std::runtime_error("no material named " + name);
    return *m;
  }
  std::string texture(const std::string& mat) {
    const engine::Material& m = material(mat);
    return m.texture ? m.texture->name : "(no texture)";
  }
  // The one part of a kind switched on under a model's part folder ("Head", "Hips"), or "".
  std::string shown(const std::string& model, const std::string& folder, const std::string& kind) {
    std::string on;
    for (auto& c : obj(obj(model), folder).children())
      if (c->name().rfind(kind, 0) == 0 && c->activeSelf()) on += (on.empty() ? "" : ",") + c->name();
    return on;
  }
  game::PlayerSelected& playerLook() {
    return obj(obj("MainMenuplayer"), "PlayerLook").require<game::PlayerSelected>();
  }
};

TEST_F(Looks, AFreshStoreWearsTheFirstEntryOfEveryList) {
  auto& look = playerLook();
  EXPECT_EQ(shown("MainMenuplayer", "Head", "Hair"), "Hair0");
  EXPECT_EQ(shown("MainMenuplayer", "Head", "Beard"), "Beard0");
  EXPECT_EQ(shown("MainMenuplayer", "Head", "Moustache"), "Moustache0");
  EXPECT_EQ(shown("MainMenuplayer", "Hips", "Belt"), "Belt0");
  EXPECT_EQ(shown("MainMenuplayer", "Hips", "Groin"), "Groin0");
  EXPECT_EQ(texture("RedTrunks"), "player_trunks_0");
  EXPECT_EQ(texture("RedGloves"), "player_gloves_0");
  EXPECT_EQ(material("RedSkin").color, look.skincolor.at(0));
  EXPECT_EQ(shown("MainMenuEnemy", "Head", "Hair"), "Hair0");
  EXPECT_EQ(texture("BlueTrunks"), "opp_trunks_0");
}

// The looks are dressed every frame; the part shown stays on through it. Switched off and on
// again, it would put its tree to sleep and wake it every frame.
TEST_F(Looks, ThePartShownStaysOnFromFrameToFrame) {
  // The count outlives the test's frame: the parts are switched off again when the engine goes.
  struct Sleeps : engine::Behaviour {
    std::shared_ptr<int> count;
    void OnDisable() override { ++*count; }
  };
  auto sleeps = std::make_shared<int>(0);
  for (const char* model : {"MainMenuplayer", "MainMenuEnemy"})
    for (const char* part : {"Hair0", "Beard0", "Moustache0"}) {
      obj(obj(obj(model), "Head"), part).addComponent<Sleeps>()->count = sleeps;
    }
  runFor(0.5);
  EXPECT_EQ(*sleeps, 0);
  EXPECT_EQ(shown("MainMenuplayer", "Head", "Hair"), "Hair0");
  EXPECT_EQ(shown("MainMenuEnemy", "Head", "Beard"), "Beard0");
}

struct KeyCase {
  const char* key;
  int value;
  const char* model;
  const char* folder;  // a part that switches, or a material whose texture changes
  const char* expect;
  const char* mat;
};

TEST_F(Looks, EachKeyShowsOnTheModelFromTheNextFrame) {
  const KeyCase cases[] = {
      {game::keys::HairSelected, 4, "MainMenuplayer", "Head", "Hair4", nullptr},
      {game::keys::BeardSelected, 2, "MainMenuplayer", "Head", "Beard2", nullptr},
      {game::keys::MustacheSelected, 5, "MainMenuplayer", "Head", "Moustache5", nullptr},
      {game::keys::BeltSelected, 7, "MainMenuplayer", "Hips", "Belt7", nullptr},
      {game::keys::groinprotectorSelected, 3, "MainMenuplayer", "Hips", "Groin3", nullptr},
      {game::keys::TrunkSelected, 6, "", "", "player_trunks_6", "RedTrunks"},
      {game::keys::glovesSelected, 2, "", "", "player_gloves_2", "RedGloves"},
      {game::keys::shoesSelected, 3, "", "", "player_shoes_3", "RedShoes"},
      {game::keys::backTatooSelected, 1, "", "", "player_backtattoo_1", "RedBackTattoo"},
      {game::keys::chestTatooSelected, 7, "", "", "player_chesttattoo_7", "RedChestTattoo"},
      {game::keys::shoulderTatooSelected, 4, "", "", "player_shouldertattoo_4", "RedShoulderTattoo"},
      {game::keys::shoulderTatooSelected, 4, "", "", "player_shouldertattoo_4",
       "RedLeftShoulderTattoo"},
      {game::keys::Enemyhairselected, 6, "MainMenuEnemy", "Head", "Hair6", nullptr},
      {game::keys::Enemybeardselected, 1, "MainMenuEnemy", "Head", "Beard1", nullptr},
      {game::keys::Enemymoustacheselected, 3, "MainMenuEnemy", "Head", "Moustache3", nullptr},
      {game::keys::EnemyTrunkSelected, 5, "", "", "opp_trunks_5", "BlueTrunks"},
      {game::keys::Enemygolvesselected, 7, "", "", "opp_gloves_7", "BlueGloves"},
      {game::keys::Enemyshoesselected, 2, "", "", "opp_shoes_2", "BlueShoes"},
      {game::keys::EnemybackTatooSelected, 3, "", "", "opp_backtattoo_3", "BlueBackTattoo"},
      {game::keys::EnemychestTatooSelected, 6, "", "", "opp_chesttattoo_6", "BlueChestTattoo"},
      {game::keys::EnemyshoulderTatooSelected, 2, "", "", "opp_shouldertattoo_2",
       "BlueLeftShoulderTattoo"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.mat ? std::string(" on ") + c.mat : ""));
    store().setInt(c.key, c.value);
    step();
    if (c.mat)
      EXPECT_EQ(texture(c.mat), c.expect);
    else
      EXPECT_EQ(shown(c.model, c.folder, std::string(c.expect).substr(0, 4)), c.expect);
  }
  // Colours. The hair colour is a choice of its own, whatever the hairstyle.
  auto& player = playerLook();
  store().setInt(game::keys::skincolorSelected, 2);
  step();
  EXPECT_EQ(material("RedSkin").color, player.skincolor.at(2));
  const struct { int style, colour; } hairs[] = {{4, 1}, {1, 4}, {5, 0}};
  for (const auto& h : hairs) {
    SCOPED_TRACE("hairstyle " + std::to_string(h.style) + ", colour " + std::to_string(h.colour));
    store().setInt(game::keys::HairSelected, h.style);
    store().setInt(game::keys::HairColorSelected, h.colour);
    step();
    EXPECT_EQ(shown("MainMenuplayer", "Head", "Hair"), "Hair" + std::to_string(h.style));
    EXPECT_EQ(material("RedHair").color, player.haircolor.at(h.colour));
  }
}

TEST_F(Looks, AStoredNumberPastTheListsShowsTheFirstEntryAndIsLoggedOnce) {
  store().setInt(game::keys::TrunkSelected, 99);
  store().setInt(game::keys::HairSelected, -3);
  store().setInt(game::keys::EnemyTrunkSelected, 8);
  step(3);
  EXPECT_EQ(texture("RedTrunks"), "player_trunks_0");
  EXPECT_EQ(shown("MainMenuplayer", "Head", "Hair"), "Hair0");
  EXPECT_EQ(texture("BlueTrunks"), "opp_trunks_0");
  EXPECT_EQ(eng().log().count("PlayerLook: look number 99 is outside trunk_tex, showing its first "
                              "entry"),
            1);
  EXPECT_EQ(eng().log().count("OpponentLook: look number 8 is outside trunk_tex, showing its first "
                              "entry"),
            1);
}

// In the ring both boxers wear their looks: the player what is equipped, the opponent the
// roster entry the fight was entered against.
TEST_F(Looks, BothFightersWearTheirLooksInTheRing) {
  store().setInt(game::keys::HairSelected, 2);
  store().setInt(game::keys::BeltSelected, 3);
  store().setInt(game::keys::TrunkSelected, 4);
  click("QuickPlayButton");
  runFor(2.1);
  click("NextOpponentButton");
  click("NextOpponentButton");  // roster entry 2
  click("FightButton");
  runFor(25);
  ASSERT_TRUE(on("Player") && on("Enemy"));
  auto& roster = obj("opponentScript").require<game::EnemySelectionScript>();
  const int hair = roster.looks.at(2 * 11 + 0), trunks = roster.looks.at(2 * 11 + 4);
  EXPECT_EQ(shown("Player", "Head", "Hair"), "Hair2");
  EXPECT_EQ(shown("Player", "Hips", "Belt"), "Belt3");
  EXPECT_EQ(texture("RedTrunks"), "player_trunks_4");
  EXPECT_EQ(shown("Enemy", "Head", "Hair"), "Hair" + std::to_string(hair));
  EXPECT_EQ(texture("BlueTrunks"), "opp_trunks_" + std::to_string(trunks));
}

}  // namespace
