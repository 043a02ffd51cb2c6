#pragma once

#include <string>
#include <string_view>

namespace store {
class SettingsStore;
}

// Every key the game and the publisher services keep in the settings store. Keys are matched
// letter for letter, irregular spellings included; a missing key reads as 0 or the empty text.
namespace game::keys {

// ---- the game ----
inline constexpr const char* FirstTimeUser = "FirstTimeUser";
inline constexpr const char* TotalCoins = "TotalCoins";
inline constexpr const char* championship = "championship";
inline constexpr const char* firstchampionship = "firstchampionship";
inline constexpr const char* secondchampionship = "secondchampionship";
inline constexpr const char* thirdchampionship = "thirdchampionship";
inline constexpr const char* fourthchampionship = "fourthchampionship";
inline constexpr const char* doubledhamaka = "doubledhamaka";
inline constexpr const char* Upgrade1 = "Upgrade1";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* EnemyName = "EnemyName";

// The opponent's look for the coming fight.
inline constexpr const char* Enemybeardselected = "Enemybeardselected";
inline constexpr const char* Enemyhairselected = "Enemyhairselected";
inline constexpr const char* Enemymoustacheselected = "Enemymoustacheselected";
inline constexpr const char* Enemygolvesselected = "Enemygolvesselected";
inline constexpr const char* Enemyskinselected = "Enemyskinselected";
inline constexpr const char* Enemyshoesselected = "Enemyshoesselected";
inline constexpr const char* EnemyTrunkSelected = "EnemyTrunkSelected";
inline constexpr const char* EnemybackTatooSelected = "EnemybackTatooSelected";
inline constexpr const char* EnemyshoulderTatooSelected = "EnemyshoulderTatooSelected";
inline constexpr const char* EnemychestTatooSelected = "EnemychestTatooSelected";
inline constexpr const char* Enemyhaircolor = "Enemyhaircolor";
inline constexpr const char* Enemybeardcolor = "Enemybeardcolor";
inline constexpr const char* Enemymoustachecolor = "Enemymoustachecolor";

// The item equipped in each store category.
inline constexpr const char* TrunkSelected = "TrunkSelected";
inline constexpr const char* BeardSelected = "BeardSelected";
inline constexpr const char* BeltSelected = "BeltSelected";
inline constexpr const char* HairColorSelected = "HairColorSelected";
inline constexpr const char* HairSelected = "HairSelected";
inline constexpr const char* MustacheSelected = "MustacheSelected";
inline constexpr const char* glovesSelected = "glovesSelected";
inline constexpr const char* skincolorSelected = "skincolorSelected";
inline constexpr const char* shoesSelected = "shoesSelected";
inline constexpr const char* backTatooSelected = "backTatooSelected";
inline constexpr const char* chestTatooSelected = "chestTatooSelected";
inline constexpr const char* shoulderTatooSelected = "shoulderTatooSelected";
inline constexpr const char* groinprotectorSelected = "groinprotectorSelected";

// Ownership of the first item of eleven categories (other items are keyed by their button's
// object name).
inline constexpr const char* trunks1 = "trunks1";
inline constexpr const char* skin1 = "skin1";
inline constexpr const char* shoes1 = "shoes1";
inline constexpr const char* shouldertatoo1 = "shouldertatoo1";
inline constexpr const char* chesttatoo1 = "chesttatoo1";
inline constexpr const char* backtatoo1 = "backtatoo1";
inline constexpr const char* gloves1 = "gloves1";
inline constexpr const char* groinprotector1 = "groinprotector1";
inline constexpr const char* hairstyle1 = "hairstyle1";
inline constexpr const char* mustache1 = "mustache1";
inline constexpr const char* HairColor1 = "HairColor1";

inline constexpr const char* ratestars = "ratestars";
inline constexpr const char* Time = "Time";
inline constexpr const char* Month = "Month";
inline constexpr const char* Day = "Day";
// The year of "Month" and "Day"; files from before it was kept do not have it.
inline constexpr const char* Year = "Year";
inline constexpr const char* claimed = "claimed";
inline constexpr const char* dailyrewardday = "dailyrewardday";
inline constexpr const char* WeightLift = "WeightLift";
inline constexpr const char* punchbaglift = "punchbaglift";
inline constexpr const char* Sandbag = "Sandbag";
inline constexpr const char* QuillLevelPopup = "QuillLevelPopup";
inline constexpr const char* RatePopup = "RatePopup";
inline constexpr const char* SceneLoadCount = "SceneLoadCount";
// 1 while the wheel's free spin is waiting to be used; missing in files from before it was kept.
inline constexpr const char* FreeSpin = "FreeSpin";

// ---- the publisher services ----
inline constexpr const char* displayed = "displayed";
inline constexpr const char* watchVideoTime = "watchVideoTime";
// "url_0", "url_1", "url_2": catalogue entry n was opened (value n + 1).
std::string catalogueClickKey(int entry);

// Adds to the coin balance; the sum saturates at the limits of a 32-bit integer instead of
// wrapping round.
void addCoins(store::SettingsStore& s, int amount);

// True for a key the game or the publisher services keep under a fixed name (and the catalogue
// click keys), except the first-item ownership keys: a store item must not be named like one.
bool isReservedKey(std::string_view key);

// Sets the flag of every championship tier the stored career level has reached (0, 10, 20, 30);
// a flag once set is never cleared.
void writeChampionshipTiers(store::SettingsStore& s);

}  // namespace game::keys
