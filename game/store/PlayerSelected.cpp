#include "game/store/PlayerSelected.h"

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

void PlayerSelected::describe(engine::Fields& f) {
  FighterLook::describe(f);
  FIELD(belts);
  FIELD(groinprotectors);
}

const engine::OpTable& PlayerSelected::operations() const {
  static const auto table = engine::OpTable::of<PlayerSelected>({
      {"SelectedPlayer", &PlayerSelected::SelectedPlayer},
  });
  return table;
}

// No key holds a colour for the player's beard or moustache: those materials stay as the scene
// sets them.
void PlayerSelected::SelectedPlayer() {
  dress({keys::BeardSelected, keys::HairSelected, keys::MustacheSelected, keys::glovesSelected,
         keys::skincolorSelected, keys::HairColorSelected, nullptr, nullptr, keys::shoesSelected,
         keys::backTatooSelected, keys::chestTatooSelected, keys::shoulderTatooSelected,
         keys::TrunkSelected});
  auto& s = engine().store();
  dresser_.showOnly(belts, s.getInt(keys::BeltSelected, 0), "belts");
  dresser_.showOnly(groinprotectors, s.getInt(keys::groinprotectorSelected, 0),
                    "groinprotectors");
}

}  // namespace game
