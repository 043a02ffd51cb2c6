/*
 * Drives one championship card from the saved career level. Each frame Update refreshes the tiers
 * in the store, reads the level and switches the card's lock and achieved mark to match. A tap
 * goes through OnSelectChampionship, which compares the same level with the card's range before
 * asking the game manager for the career fight.
 */
#include "game/career/CarrierScript.h"

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {
constexpr int kChampionships = 4;
constexpr int kFightsPerChampionship = 10;
}  // namespace

void CarrierScript::describe(engine::Fields& f) {
  FIELD(Lockimg);
  FIELD(lockno);
  FIELD(acheive);
}

const engine::OpTable& CarrierScript::operations() const {
  static const auto table = engine::OpTable::of<CarrierScript>({
      {"resetcarrier", &CarrierScript::resetcarrier},
      {"OnSelectChampionship", &CarrierScript::OnSelectChampionship},
      {"SelectLevel", &CarrierScript::SelectLevel},
  });
  return table;
}

void CarrierScript::Start() { resetcarrier(); }

void CarrierScript::Update() {
  resetcarrier();
  // A card number outside 0 to 3 leaves both marks as they are.
  if (lockno < 0 || lockno >= kChampionships) return;
  const int level = engine().store().getInt(keys::championship, 0);
  // For lockno 1 the lock shows at level 9 and goes at 10, and the achieved mark appears at 20.
  if (Lockimg) Lockimg->setActive(level < kFightsPerChampionship * lockno);
  if (acheive) acheive->setActive(level >= kFightsPerChampionship * (lockno + 1));
}

void CarrierScript::resetcarrier() { keys::writeChampionshipTiers(engine().store()); }

// A finished championship, or one not reached yet, ignores the tap. Past the last championship
// (level 40 on) no card answers: the career is won.
void CarrierScript::OnSelectChampionship() {
  const int level = engine().store().getInt(keys::championship, 0);
  const int first = kFightsPerChampionship * lockno;
  if (level >= first && level <= first + kFightsPerChampionship - 1)
    GameManagerScript::gm->CarrierFightenable();
}

// Opens the fight without looking at the level, unlike OnSelectChampionship.
void CarrierScript::SelectLevel() { GameManagerScript::gm->CarrierFightenable(); }

}  // namespace game
