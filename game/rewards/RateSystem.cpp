/*
 * Lights the rating stars from the stored number every frame and chooses which control follows a
 * tap. A tapped star writes its number, then calls fillstars, which clears the row; the next
 * Update lights it again up to the new number.
 */
#include "game/rewards/RateSystem.h"

#include <algorithm>

#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

int32_t RateSystem::currentrateno = 0;
engine::Ptr<RateSystem> RateSystem::rs;

void RateSystem::resetShared() {
  currentrateno = 0;
  rs = nullptr;
}

void RateSystem::describe(engine::Fields& f) {
  FIELD(ratestars);
  FIELD(Thankyou_btn);
  FIELD(Rate_btn);
}

const engine::OpTable& RateSystem::operations() const {
  static const auto table = engine::OpTable::of<RateSystem>({
      {"fillstars", &RateSystem::fillstars},
  });
  return table;
}

void RateSystem::Start() { rs = engine::Ptr<RateSystem>(this); }

void RateSystem::Update() {
  // A stored number past the last star lights them all; a negative one lights none.
  int n = engine().store().getInt(keys::ratestars, 0);
  // Star numbers are 0-based, so a stored 2 lights three stars.
  int last = std::min(n, static_cast<int>(ratestars.size()) - 1);
  for (int i = 0; i <= last; ++i) ratestars[static_cast<size_t>(i)]->setActive(true);
}

void RateSystem::fillstars() {
  for (const auto& star : ratestars) star->setActive(false);
  // 3 is the fourth star: a 2 still leads to the thank-you control.
  bool happy = currentrateno >= 3;
  Thankyou_btn->setActive(!happy);
  Rate_btn->setActive(happy);
}

}  // namespace game
