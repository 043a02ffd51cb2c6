/*
 * Builds and classifies settings keys, and makes the store updates that need more than a plain
 * write. No state is kept between calls: each function works from its arguments and, where it
 * takes a store, from what that holds at the moment.
 */
#include "game/save/Keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store/SettingsStore.h"

namespace game::keys {

std::string catalogueClickKey(int entry) { return "url_" + std::to_string(entry); }

void addCoins(store::SettingsStore& s, int amount) {
  // Widening to 64 bits first keeps the sum exact until it is clamped: 2147483647 + 1 becomes
  // 2147483648 and is cut back to 2147483647.
  int64_t sum = static_cast<int64_t>(s.getInt(TotalCoins, 0)) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  s.setInt(TotalCoins, static_cast<int>(sum));
}

bool isReservedKey(std::string_view key) {
  static const char* const kFixed[] = {
      FirstTimeUser, TotalCoins, championship, firstchampionship, secondchampionship,
      thirdchampionship, fourthchampionship, doubledhamaka, Upgrade1, Music, Sound, PlayerName,
      EnemyName, Enemybeardselected, Enemyhairselected, Enemymoustacheselected,
      Enemygolvesselected, Enemyskinselected, Enemyshoesselected, EnemyTrunkSelected,
      EnemybackTatooSelected, EnemyshoulderTatooSelected, EnemychestTatooSelected,
      Enemyhaircolor, Enemybeardcolor, Enemymoustachecolor, TrunkSelected, BeardSelected,
      BeltSelected, HairColorSelected, HairSelected, MustacheSelected, glovesSelected,
      skincolorSelected, shoesSelected, backTatooSelected, chestTatooSelected,
      shoulderTatooSelected, groinprotectorSelected, ratestars, Time, Month, Day, Year, claimed,
      dailyrewardday, WeightLift, punchbaglift, Sandbag, QuillLevelPopup, RatePopup,
      SceneLoadCount, FreeSpin, displayed, watchVideoTime};
  // The value searched for is a string_view, so the texts are compared and not the pointers.
  if (std::find(std::begin(kFixed), std::end(kFixed), key) != std::end(kFixed)) return true;
  return key.substr(0, 4) == "url_";
}

// A level of 25 sets the first three flags; a missing level reads as 0 and sets the first.
void writeChampionshipTiers(store::SettingsStore& s) {
  const int level = s.getInt(championship, 0);
  if (level >= 0) s.setInt(firstchampionship, 1);
  if (level >= 10) s.setInt(secondchampionship, 1);
  if (level >= 20) s.setInt(thirdchampionship, 1);
  if (level >= 30) s.setInt(fourthchampionship, 1);
}

}  // namespace game::keys
