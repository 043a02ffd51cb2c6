// The career screen's championship cards and fight counter, on the shipped main scene, and the
// tier flags of one card on its own.
#include <string>

#include "game/GameManagerScript.h"
#include "game/career/CarrierScript.h"
#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScratchEngine.h"

namespace {

using game::GameManagerScript;
using testing_support::GameFixture;

class Career : public GameFixture {
 protected:
  // A returning player on the career screen at career level `level`.
  void openAt(int level) {
    store().setInt(game::keys::championship, level);
    launchReturning();
    runFor(6.5);
    gm().call("Carrierenable");
    runFor(1);
    ASSERT_TRUE(on("champs_UI"));
  }
  GameManagerScript& gm() { return *obj("GameManager").getComponent<GameManagerScript>(); }
  std::string card(int k) { return "Championship" + std::to_string(k + 1); }
  std::string counter() { return obj("NextFightNumber").getComponent<engine::Label>()->text; }
};

struct CardCase {
  int level;
  const char* states;  // per card: L locked, C current, A achieved, X locked and achieved
  const char* counter;
};

// Current means neither mark shows; only the current card opens a fight.
const CardCase kCards[] = {
    {0, "CLLL", "1/10"},  {9, "CLLL", "10/10"}, {10, "ACLL", "1/10"},  {20, "AACL", "1/10"},
    {25, "AACL", "6/10"}, {30, "AAAC", "1/10"}, {39, "AAAC", "10/10"}, {40, "AAAA", "1/10"},
    {45, "AAAA", "6/10"}, {-1, "LLLL", "0/10"},
};

TEST_F(Career, CardsFollowTheLevel) {
  for (const CardCase& c : kCards) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    relaunch();
    openAt(c.level);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(card(k));
      const char s = c.states[k];
      EXPECT_EQ(on(card(k) + "Lock"), s == 'L');
      EXPECT_EQ(on(card(k) + "Won"), s == 'A');
    }
    EXPECT_EQ(counter(), c.counter);
    // Past the last championship the banner covers the counter.
    EXPECT_EQ(on("CareerWonBanner"), c.level >= 40);
  }
}

// The locked and won marks cover the card's own title and "TAP TO FIGHT", so no ghost of them
// shows through.
TEST_F(Career, MarksHideTheCardUnderThem) {
  openAt(0);
  for (int k = 0; k < 4; ++k)
    for (const char* mark : {"Lock", "Won"}) {
      const std::string name = card(k) + mark;
      const engine::Image* image = obj(name).getComponent<engine::Image>();
      ASSERT_NE(image, nullptr) << name;
      EXPECT_EQ(image->color.a, 1.0f) << name;
    }
}

TEST_F(Career, OnlyTheCurrentCardOpensItsFight) {
  for (const CardCase& c : kCards) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("level " + std::to_string(c.level) + ", " + card(k));
      relaunch();
      openAt(c.level);
      click(card(k));
      runFor(2.1);
      const bool opens = c.states[k] == 'C';
      EXPECT_EQ(on("carrerfight_UI"), opens);
      EXPECT_EQ(on("champs_UI"), !opens);
      if (opens) {
        // The career fight at level n is against roster entry n.
        EXPECT_EQ(game::EnemySelectionScript::enemyindex, c.level);
        auto& roster = *obj("opponentScript").getComponent<game::EnemySelectionScript>();
        EXPECT_EQ(store().getString(game::keys::EnemyName), roster.names.at(c.level));
      }
    }
  }
}

// Past the roster the career fight screen still opens, on the opponent selected last.
TEST_F(Career, SelectLevelOpensTheFightScreenEvenWhenTheCareerIsWon) {
  openAt(40);
  auto& roster = *obj("opponentScript").getComponent<game::EnemySelectionScript>();
  const std::string before = store().getString(game::keys::EnemyName);
  obj(card(3)).getComponent<game::CarrierScript>()->SelectLevel();
  runFor(2.1);
  EXPECT_TRUE(on("carrerfight_UI"));
  EXPECT_EQ(game::EnemySelectionScript::enemyindex, 40);
  EXPECT_EQ(store().getString(game::keys::EnemyName), before);
  EXPECT_EQ(roster.EnemyName, before);
}

TEST_F(Career, ACareerWinShowsOnTheNextFrame) {
  openAt(9);
  ASSERT_FALSE(on(card(1)) && !on(card(1) + "Lock"));
  store().setInt(game::keys::championship, 10);
  step();
  EXPECT_FALSE(on(card(1) + "Lock"));
  EXPECT_TRUE(on(card(0) + "Won"));
  EXPECT_EQ(counter(), "1/10");
}

// One card alone, without the controller that writes the same flags.
class CardAlone : public testing_support::ScratchEngine<game::CarrierScript> {};

TEST_F(CardAlone, WritesTheTierFlagsTheLevelHasReached) {
  struct Case {
    int level;
    bool flags[4];
  } cases[] = {
      {0, {true, false, false, false}},   {9, {true, false, false, false}},
      {10, {true, true, false, false}},   {20, {true, true, true, false}},
      {25, {true, true, true, false}},    {39, {true, true, true, true}},
      {-1, {false, false, false, false}},
  };
  const char* keys[] = {game::keys::firstchampionship, game::keys::secondchampionship,
                        game::keys::thirdchampionship, game::keys::fourthchampionship};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    store::SettingsStore s;
    makeEngine(s);
    s.setInt(game::keys::championship, c.level);
    spawn("card");
    step();
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(s.hasKey(keys[t]), c.flags[t]) << keys[t];
      if (c.flags[t]) {
        EXPECT_EQ(s.getInt(keys[t]), 1) << keys[t];
      }
    }
    // Flags are never cleared, whatever the level does later.
    s.setInt(game::keys::championship, -5);
    step();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(s.hasKey(keys[t]), c.flags[t]) << keys[t];
    eng.reset();  // before its store goes
  }
}

}  // namespace
