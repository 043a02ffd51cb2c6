/*
 * Steps through a roster of forty opponents and keeps a preview model dressed as the selected one.
 * EnemySelection copies the selected row of looks into the shared numbers and stores the name, so
 * it has to run after each change of the index. Update then applies those numbers to the meshes
 * and materials every frame. The index and the look numbers are static and keep their values from
 * one instance to the next until resetShared. The small scripts at the end carry the two names
 * between a text field, the store and labels.
 */
#include "game/menus/EnemySelectionScript.h"

#include "game/save/Keys.h"
#include "game/store/Looks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace game {

// 0-based roster position. Stepping forward or back wraps it within 0 to 39, but Enemyselect can
// put it past the end, so readers check the range.
int EnemySelectionScript::enemyindex = 0;
int EnemySelectionScript::enemyhairstyleselected = 0;
int EnemySelectionScript::enemybeardselected = 0;
int EnemySelectionScript::enemymustacheselected = 0;
int EnemySelectionScript::skincolorSelected = 0;
int EnemySelectionScript::trunkselected = 0;
int EnemySelectionScript::backtatooselected = 0;
int EnemySelectionScript::shouldertatooselected = 0;
int EnemySelectionScript::chesttatooselected = 0;
int EnemySelectionScript::shoesselected = 0;
int EnemySelectionScript::gloveselected = 0;
int EnemySelectionScript::haircolorselected = 0;
// The instance whose Start ran last.
Ptr<EnemySelectionScript> EnemySelectionScript::ess;

void EnemySelectionScript::resetShared() {
  enemyindex = 0;
  enemyhairstyleselected = enemybeardselected = enemymustacheselected = skincolorSelected = 0;
  trunkselected = backtatooselected = shouldertatooselected = chesttatooselected = 0;
  shoesselected = gloveselected = haircolorselected = 0;
  ess = nullptr;
}

void EnemySelectionScript::describe(engine::Fields& f) {
  FIELD(skins);
  FIELD(skincolors);
  FIELD(Haircolor);
  FIELD(Beards);
  FIELD(moustachemesh);
  FIELD(hairstylemesh);
  FIELD(trunk_tex);
  FIELD(backtatoo_tex);
  FIELD(shouldertatoo_tex);
  FIELD(chesttatoo_tex);
  FIELD(shoes_tex);
  FIELD(gloves_tex);
  FIELD(backtatoo_mat);
  FIELD(shouldertatoo_mat);
  FIELD(chesttatoo_mat);
  FIELD(trunk_mat);
  FIELD(shoes_mat);
  FIELD(gloves_mat);
  FIELD(haircolor_mat);
  FIELD(names);
  FIELD(looks);
}

const engine::OpTable& EnemySelectionScript::operations() const {
  static const auto table = engine::OpTable::of<EnemySelectionScript>({
      {"EnemySelection", &EnemySelectionScript::EnemySelection},
      {"Enemyselectionnext", &EnemySelectionScript::Enemyselectionnext},
      {"Enemyselectionprevious", &EnemySelectionScript::Enemyselectionprevious},
      {"Displaycharacter", &EnemySelectionScript::Displaycharacter},
  });
  return table;
}

namespace {

// Stepping wraps on this number, not on the length of the designer lists, so EnemySelection checks
// both lists as well.
constexpr int kRosterSize = 40;
constexpr int kLookNumbers = 11;

// Designer lists are indexed by look numbers; a number the list does not cover is a scene
// fault, so that part of the preview is left as it is rather than read out of bounds.
template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// The chosen entry on, every other off; a number the list does not cover shows none of it.
void showOnly(const std::vector<Ptr<GameObject>>& meshes, int chosen) {
  const Ptr<GameObject>* m = at(meshes, chosen);
  showOnlyObject(meshes, m ? m->get() : nullptr);
}

// Changes only the texture of an assigned material; its colour and other settings stay.
void wear(const engine::MaterialRef& mat, const std::vector<engine::TextureRef>& textures, int i) {
  if (!mat) return;
  if (const engine::TextureRef* t = at(textures, i)) mat->texture = *t;
}

}  // namespace

// Takes the shared index as it stands, so an opponent chosen earlier is shown again instead of
// entry 0.
void EnemySelectionScript::Start() {
  ess = Ptr<EnemySelectionScript>(this);
  EnemySelection();
}

// Applying the look each frame means that code changing a shared number needs no call to refresh
// the preview.
void EnemySelectionScript::Update() { Displaycharacter(); }

void EnemySelectionScript::EnemySelection() {
  // A roster row missing from the scene data counts as an index outside the roster.
  const bool inRoster = enemyindex >= 0 && enemyindex < kRosterSize &&
                        enemyindex < static_cast<int>(names.size()) &&
                        (enemyindex + 1) * kLookNumbers <= static_cast<int>(looks.size());
  if (inRoster) {
    // Rows lie end to end: index 3 starts at looks[33] and uses up to looks[43], which is why the
    // check above asks for at least 44 numbers.
    const int* row = &looks[static_cast<size_t>(enemyindex) * kLookNumbers];
    enemyhairstyleselected = row[0];
    enemybeardselected = row[1];
    enemymustacheselected = row[2];
    skincolorSelected = row[3];
    trunkselected = row[4];
    backtatooselected = row[5];
    shouldertatooselected = row[6];
    chesttatooselected = row[7];
    shoesselected = row[8];
    gloveselected = row[9];
    haircolorselected = row[10];
    EnemyName = names[enemyindex];
  }
  // Runs for a rejected index too, and then stores the name this instance already held.
  engine().store().setString(keys::EnemyName, EnemyName);
}

void EnemySelectionScript::Enemyselectionnext() {
  // From 39 the next entry is 0.
  enemyindex = enemyindex < kRosterSize - 1 ? enemyindex + 1 : 0;
  EnemySelection();
}

void EnemySelectionScript::Enemyselectionprevious() {
  // From 0 the previous entry is 39; a negative index also lands there.
  enemyindex = enemyindex > 0 ? enemyindex - 1 : kRosterSize - 1;
  EnemySelection();
}

// Career fight n is fought against roster entry n; a level past the roster selects nobody new.
void EnemySelectionScript::Enemyselect() {
  // Being static, this has no object to ask for its engine and goes through the current one. It
  // sets the index alone: look and name follow when EnemySelection next runs.
  enemyindex = engine::Engine::current().store().getInt(keys::championship, 0);
}

void EnemySelectionScript::Displaycharacter() {
  showOnly(hairstylemesh, enemyhairstyleselected);
  showOnly(Beards, enemybeardselected);
  showOnly(moustachemesh, enemymustacheselected);
  // One colour goes to every assigned skin material, so separate body parts stay matched.
  if (const engine::Color* c = at(skincolors, skincolorSelected))
    for (const auto& m : skins)
      if (m) m->color = *c;
  if (const engine::Color* c = at(Haircolor, haircolorselected); c && haircolor_mat)
    haircolor_mat->color = *c;
  wear(trunk_mat, trunk_tex, trunkselected);
  wear(backtatoo_mat, backtatoo_tex, backtatooselected);
  wear(shouldertatoo_mat, shouldertatoo_tex, shouldertatooselected);
  wear(chesttatoo_mat, chesttatoo_tex, chesttatooselected);
  wear(shoes_mat, shoes_tex, shoesselected);
  wear(gloves_mat, gloves_tex, gloveselected);
}

void PlayerNameScript::Update() {
  auto* input = gameObject().getComponent<engine::TextInput>();
  // An object without a text field leaves the stored name untouched.
  if (!input) return;
  playername = input->text;
  engine().store().setString(keys::PlayerName, playername);
}

namespace {
// Reads the store afresh on each call, so a name changed by another script reaches the label on
// the next frame.
void showStored(const engine::Behaviour& self, const char* key) {
  if (auto* label = self.gameObject().getComponent<engine::Label>())
    label->text = self.engine().store().getString(key, "");
}
}  // namespace

void PlayerNameEnable::Update() { showStored(*this, keys::PlayerName); }
void EnemyNameEnable::Update() { showStored(*this, keys::EnemyName); }

}  // namespace game
