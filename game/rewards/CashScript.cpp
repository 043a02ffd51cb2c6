/*
 * Copies the stored coin balance to a label it requires on its object, showing 0 when none is
 * stored.
 */
#include "game/rewards/CashScript.h"

#include <string>

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace game {

void CashScript::Update() {
  gameObject().require<engine::Label>().text =
      std::to_string(engine().store().getInt(keys::TotalCoins, 0));
}

}  // namespace game
