#include "game/career/DisplayTournment.h"

#include <string>

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace game {

void DisplayTournment::Update() {
  const int c = engine().store().getInt(keys::championship, 0);
  int shown = c;
  if (c >= 10) {
    // Past the last championship the count starts again from 40 rather than running on.
    level = c < 20 ? c - 10 : c < 30 ? c - 20 : c < 40 ? c - 30 : c - 40;
    shown = level;
  }
  if (auto* label = gameObject().getComponent<engine::Label>())
    label->text = std::to_string(static_cast<long long>(shown) + 1) + "/10";
}

}  // namespace game
