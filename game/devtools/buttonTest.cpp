/*
 * Offers one named operation that writes a line to the log when called.
 */
#include "game/devtools/buttonTest.h"

namespace game {

const engine::OpTable& buttonTest::operations() const {
  static const auto table = engine::OpTable::of<buttonTest>({
      {"buttonClock", &buttonTest::buttonClock},
  });
  return table;
}

void buttonTest::buttonClock() { log("ok"); }

}  // namespace game
