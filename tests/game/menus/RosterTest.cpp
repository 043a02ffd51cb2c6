// The opponent roster: selection, paging, the career pick, the preview model and the name labels,
// on the roster and preview shipped in the main scene.
#include <set>
#include <string>
#include <vector>

#include "game/menus/EnemySelectionScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Ui.h"
#include "tests/support/Fixture.h"

namespace {

using game::EnemySelectionScript;
using testing_support::GameFixture;

// The size the shipped roster must have; the first test asserts it. The paging cases and range
// checks are written for 40, so valid indices are 0 to 39, and a roster of another size means
// changing those tests as well.
constexpr int kEntries = 40;
// Numbers per entry in the flat looks list, so 40 entries need 440 of them. The column order is
// hair, beard, moustache, skin, trunks, back, shoulder and chest tattoo, shoes, gloves, hair
// colour; record(), the sizes table and the preview checks rely on it.
constexpr int kColumns = 11;

// Which mesh of a list is on (-1: none, -2: more than one).
int shownMesh(const std::vector<engine::Ptr<engine::GameObject>>& meshes) {
  int shown = -1;
  // The first active mesh gives its index, a second turns the result into -2, and a third keeps it
  // there because -2 is not -1. Meshes 0 and 3 on give 0, then -2.
  for (size_t i = 0; i < meshes.size(); ++i)
    if (meshes[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

struct Preview {
  int hair, beard, moustache;
  engine::Color skin, hairColour;
  engine::TextureRef trunks, back, shoulder, chest, shoes, gloves;
  bool operator==(const Preview&) const = default;
};

// Each test starts after a returning launch and one frame, with no entry applied yet, which the
// tests for bad indices and start-up rely on. Most then set the static enemyindex, call a roster
// method and compare record() with row() and storedName() with the names list; the preview tests
// also show the stage and step a frame.
class Roster : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    step();
  }
  // A behaviour that threw is logged by the engine and the rest of its operation skipped.
  void TearDown() override {
    // rfind with position 0 matches just at the start of the text, so a result of 0 means the
    // entry begins with the error prefix.
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }
  EnemySelectionScript& roster() {
    return *obj("opponentScript").getComponent<EnemySelectionScript>();
  }
  // Entry 3, column 4 is number 3 * 11 + 4 = 37. at() throws on an index past the list instead of
  // reading beyond it.
  int look(int entry, int column) { return roster().looks.at(entry * kColumns + column); }
  std::vector<int> record() {
    using E = EnemySelectionScript;
    return {E::enemyhairstyleselected, E::enemybeardselected, E::enemymustacheselected,
            E::skincolorSelected,      E::trunkselected,      E::backtatooselected,
            E::shouldertatooselected,  E::chesttatooselected, E::shoesselected,
            E::gloveselected,          E::haircolorselected};
  }
  std::vector<int> row(int entry) {
    std::vector<int> r;
    for (int c = 0; c < kColumns; ++c) r.push_back(look(entry, c));
    return r;
  }
  // The fallback tells a key that was not written from one that holds an empty name.
  std::string storedName() { return store().getString(game::keys::EnemyName, "<none>"); }
  Preview preview() {
    EnemySelectionScript& r = roster();
    return {shownMesh(r.hairstylemesh), shownMesh(r.Beards),          shownMesh(r.moustachemesh),
            r.skins.at(0)->color,       r.haircolor_mat->color,       r.trunk_mat->texture,
            r.backtatoo_mat->texture,   r.shouldertatoo_mat->texture, r.chesttatoo_mat->texture,
            r.shoes_mat->texture,       r.gloves_mat->texture};
  }
  // Shows the selection stage, so the preview is dressed every frame.
  void showStage() {
    obj("Opponentselection").setActive(true);
    step();
  }
};

TEST_F(Roster, SceneDataCoversEveryEntryAndEveryNumberItUses) {
  EnemySelectionScript& r = roster();
  ASSERT_EQ(r.names.size(), static_cast<size_t>(kEntries));
  ASSERT_EQ(r.looks.size(), static_cast<size_t>(kEntries * kColumns));
  std::set<std::string> distinct(r.names.begin(), r.names.end());
  EXPECT_EQ(distinct.size(), r.names.size()) << "every entry has its own name";
  EXPECT_EQ(distinct.count(""), 0u);
  // Every look number must have an entry in the preview's list of its kind.
  const size_t sizes[kColumns] = {
      r.hairstylemesh.size(),     r.Beards.size(),         r.moustachemesh.size(),
      r.skincolors.size(),        r.trunk_tex.size(),      r.backtatoo_tex.size(),
      r.shouldertatoo_tex.size(), r.chesttatoo_tex.size(), r.shoes_tex.size(),
      r.gloves_tex.size(),        r.Haircolor.size()};
  for (int e = 0; e < kEntries; ++e)
    for (int c = 0; c < kColumns; ++c) {
      EXPECT_GE(look(e, c), 0) << "entry " << e << " column " << c;
      EXPECT_LT(static_cast<size_t>(look(e, c)), sizes[c]) << "entry " << e << " column " << c;
    }
  EXPECT_GE(r.hairstylemesh.size(), 8u);
  EXPECT_GE(r.skincolors.size(), 3u);
  EXPECT_GE(r.Haircolor.size(), 6u);
  EXPECT_FALSE(r.skins.empty());
}

TEST_F(Roster, SelectionAppliesTheEntryAndStoresItsName) {
  for (int entry : {0, 1, 19, 38, 39}) {
    SCOPED_TRACE(entry);
    EnemySelectionScript::enemyindex = entry;
    roster().EnemySelection();
    EXPECT_EQ(record(), row(entry));
    EXPECT_EQ(roster().EnemyName, roster().names.at(entry));
    EXPECT_EQ(storedName(), roster().names.at(entry));
  }
}

TEST_F(Roster, IndexOutsideTheRosterChangesNothingButWritesTheNameAgain) {
  // Before any entry was applied the name is empty, and the empty text is written.
  EnemySelectionScript::enemyindex = 40;
  store().setString(game::keys::EnemyName, "stale");
  roster().EnemySelection();
  EXPECT_EQ(storedName(), "");
  // Holds only while no earlier selection has filled the static fields, so this part must come
  // before entry 12 is applied.
  EXPECT_EQ(record(), std::vector<int>(kColumns, 0));

  EnemySelectionScript::enemyindex = 12;
  roster().EnemySelection();
  for (int index : {40, 41, 1000, -1, -40}) {
    SCOPED_TRACE(index);
    EnemySelectionScript::enemyindex = index;
    store().setString(game::keys::EnemyName, "stale");
    roster().EnemySelection();
    EXPECT_EQ(record(), row(12));
    EXPECT_EQ(storedName(), roster().names.at(12));
  }
}

// Next from 39 or above gives 0, previous from 0 or below gives 39, and otherwise the index moves
// by one, so 45 goes to 44 and is still outside the roster. An entry is applied just when the new
// index is a valid one.
TEST_F(Roster, PagingWrapsAroundBothEnds) {
  struct Case {
    int from;
    bool next;
    int to;
  } cases[] = {{39, true, 0},
               {0, false, 39},
               {5, true, 6},
               {5, false, 4},
               // outside the roster: next from above starts again at 0, previous steps down
               {40, true, 0},
               {45, false, 44},
               {40, false, 39},
               // below the roster: next climbs one by one, previous jumps to the last entry
               {-3, true, -2},
               {-3, false, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
    EnemySelectionScript::enemyindex = c.from;
    c.next ? roster().Enemyselectionnext() : roster().Enemyselectionprevious();
    EXPECT_EQ(EnemySelectionScript::enemyindex, c.to);
    if (c.to >= 0 && c.to < kEntries) {
      EXPECT_EQ(record(), row(c.to));
      EXPECT_EQ(storedName(), roster().names.at(c.to));
    }
  }
}

// From 17, next reaches 39 after 22 presses, 0 with the 23rd and 17 again with the 40th. The set
// would hold fewer than 40 numbers if an entry were skipped or met twice.
TEST_F(Roster, FortyPressesReturnToTheStartingEntry) {
  for (bool next : {true, false})
    for (int start : {0, 17, 39}) {
      SCOPED_TRACE(std::to_string(start) + (next ? " next" : " previous"));
      EnemySelectionScript::enemyindex = start;
      std::set<int> seen;
      for (int i = 0; i < kEntries; ++i) {
        next ? roster().Enemyselectionnext() : roster().Enemyselectionprevious();
        seen.insert(EnemySelectionScript::enemyindex);
      }
      EXPECT_EQ(EnemySelectionScript::enemyindex, start);
      EXPECT_EQ(seen.size(), static_cast<size_t>(kEntries)) << "every entry is visited once";
      EXPECT_EQ(storedName(), roster().names.at(start));
    }
}

// While the index is still above 39 a press just moves it, so the look and name of entry 3 stay in
// place; the third press lands on 39 and applies it.
TEST_F(Roster, PreviousFromPastTheRosterChangesNothingUntilItReachesTheLastEntry) {
  EnemySelectionScript::enemyindex = 3;
  roster().EnemySelection();
  EnemySelectionScript::enemyindex = 42;
  roster().Enemyselectionprevious();  // 41
  roster().Enemyselectionprevious();  // 40
  EXPECT_EQ(record(), row(3));
  EXPECT_EQ(storedName(), roster().names.at(3));
  roster().Enemyselectionprevious();  // 39
  EXPECT_EQ(record(), row(39));
  EXPECT_EQ(storedName(), roster().names.at(39));
}

// Enemyselect() copies the level into enemyindex as it is, with no clamping; levels 40, 57 and -1
// end up outside the roster, where a selection applies no entry.
TEST_F(Roster, CareerPickTakesTheStoredLevelWithoutBound) {
  for (int level : {0, 9, 39, 40, 57, -1}) {
    SCOPED_TRACE(level);
    store().setInt(game::keys::championship, level);
    EnemySelectionScript::Enemyselect();
    EXPECT_EQ(EnemySelectionScript::enemyindex, level);
  }
  store().setString(game::keys::championship, "");  // no number stored: level 0
  EnemySelectionScript::enemyindex = 9;
  EnemySelectionScript::Enemyselect();
  EXPECT_EQ(EnemySelectionScript::enemyindex, 0);
}

// The index is set before the stage is shown, since start-up reads it once the stage is active.
// The same start-up sets ess, which is unset until then.
TEST_F(Roster, StartUpAppliesTheCurrentIndex) {
  EnemySelectionScript::enemyindex = 21;
  EXPECT_FALSE(EnemySelectionScript::ess);
  showStage();
  EXPECT_EQ(EnemySelectionScript::ess.get(), &roster());
  EXPECT_EQ(record(), row(21));
  EXPECT_EQ(storedName(), roster().names.at(21));
}

TEST_F(Roster, PreviewWearsTheSelectedLookEveryFrame) {
  showStage();
  EnemySelectionScript& r = roster();
  for (int entry : {0, 4, 8, 22, 35}) {
    SCOPED_TRACE(entry);
    EnemySelectionScript::enemyindex = entry;
    r.EnemySelection();
    step();
    Preview p = preview();
    EXPECT_EQ(p.hair, look(entry, 0));
    EXPECT_EQ(p.beard, look(entry, 1));
    EXPECT_EQ(p.moustache, look(entry, 2));
    for (const auto& m : r.skins) EXPECT_EQ(m->color, r.skincolors.at(look(entry, 3)));
    EXPECT_EQ(p.trunks, r.trunk_tex.at(look(entry, 4)));
    EXPECT_EQ(p.back, r.backtatoo_tex.at(look(entry, 5)));
    EXPECT_EQ(p.shoulder, r.shouldertatoo_tex.at(look(entry, 6)));
    EXPECT_EQ(p.chest, r.chesttatoo_tex.at(look(entry, 7)));
    EXPECT_EQ(p.shoes, r.shoes_tex.at(look(entry, 8)));
    EXPECT_EQ(p.gloves, r.gloves_tex.at(look(entry, 9)));
    EXPECT_EQ(p.hairColour, r.Haircolor.at(look(entry, 10)));
  }
  // Something else switching a mesh on is undone by the next frame.
  r.hairstylemesh.at(0)->setActive(true);
  // With meshes 0 and 1 both on, shownMesh() would give -2, so getting entry 35's own index shows
  // that the extra ones were switched off.
  r.hairstylemesh.at(1)->setActive(true);
  step();
  EXPECT_EQ(preview().hair, look(35, 0));
}

TEST_F(Roster, Entries7And30LookAlikeAndDifferInName) {
  showStage();
  // The step is needed before the snapshot, as the preview would otherwise still wear the previous
  // entry.
  auto show = [&](int entry) {
    EnemySelectionScript::enemyindex = entry;
    roster().EnemySelection();
    step();
    return preview();
  };
  Preview seven = show(7);
  // Dressing entry 8 in between means that the equality below cannot come from a preview that
  // simply did not change.
  EXPECT_NE(show(8), seven) << "a different entry should look different";
  Preview thirty = show(30);
  EXPECT_EQ(thirty, seven);
  EXPECT_EQ(row(30), row(7));
  EXPECT_NE(roster().names.at(7), roster().names.at(30));
  EXPECT_EQ(storedName(), roster().names.at(30));
}

TEST_F(Roster, PlayerNameFieldIsStoredEveryFrameAndLabelsShowStoredNames) {
  engine::GameObject& field = obj("PlayerNameField");
  auto* input = field.getComponent<engine::TextInput>();
  ASSERT_NE(input, nullptr);
  obj("characterSelectionUI").setActive(true);
  obj("MainMenuUI").setActive(true);
  obj("OpponentSelection_UI").setActive(true);
  for (const char* typed : {"Slugger", "", "A boxer"}) {
    SCOPED_TRACE(typed);
    input->text = typed;
    // The prefix keeps the two stored names apart, so a label that reads the wrong key fails.
    store().setString(game::keys::EnemyName, std::string("vs ") + typed);
    step();
    EXPECT_EQ(store().getString(game::keys::PlayerName, "<none>"), typed);
    step();  // the labels read the store in their own frame
    EXPECT_EQ(obj("MainMenuPlayerName").getComponent<engine::Label>()->text, typed);
    EXPECT_EQ(obj("OpponentNameLabel").getComponent<engine::Label>()->text,
              std::string("vs ") + typed);
  }
}

TEST_F(Roster, TypingIntoTheNameFieldStoresTheName) {
  obj("characterSelectionUI").setActive(true);
  step();
  click("PlayerNameField");
  // The text goes through the input queue to the field chosen by the click, not straight into its
  // text member as in the test above, so the path from typing to the store is covered.
  eng().input().queueText("Kid");
  step(2);
  EXPECT_EQ(store().getString(game::keys::PlayerName), "Kid");
}

TEST_F(Roster, LabelsShowNothingForMissingNames) {
  obj("MainMenuUI").setActive(true);
  obj("OpponentSelection_UI").setActive(true);
  // Old texts are planted so that an empty label proves it was rewritten and not just blank from
  // the start.
  obj("MainMenuPlayerName").getComponent<engine::Label>()->text = "old";
  obj("OpponentNameLabel").getComponent<engine::Label>()->text = "old";
  step();
  EXPECT_EQ(obj("MainMenuPlayerName").getComponent<engine::Label>()->text, "");
  EXPECT_EQ(obj("OpponentNameLabel").getComponent<engine::Label>()->text, "");
}

}  // namespace
