// The store's item buttons: buying, equipping, the free first items and the preview tap, for
// every category, on the shipped store screen.
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "game/save/Keys.h"
#include "game/store/ItemButtons.h"
#include "platform/engine/Ui.h"
#include "tests/support/ScratchEngine.h"
#include "tests/support/StoreFixture.h"

namespace {

using game::GameManagerScript;
using testing_support::StoreFixture;

// One row describes one store page, so that the same checks can run over every category.
struct Category {
  const char* prefix;  // the buttons are prefix1, prefix2, ...
  // A pointer to member, so the prices are read from the game manager of the moment and not copied
  // into the table.
  std::vector<int> GameManagerScript::*prices;
  const char* equipped;
  const char* refusal;  // null: none
  // True where item 1 counts as owned from the first visit.
  bool firstFree;
  // The static that a preview tap writes, counted from 0.
  int* preview;
};

// The order is the page order: tests pass a row's index to showPage, so a row moved or inserted
// would be pressed on the wrong page. Trunks, for example, are row 7 and page 7.
const Category kCategories[] = {
    {"skin", &GameManagerScript::skincolorprice, game::keys::skincolorSelected,
     "you dont have enough coins to buy hairstyle", true, &game::skincolorScript::skincolorselect},
    {"belt", &GameManagerScript::Beltprice, game::keys::BeltSelected, nullptr, false,
     &game::BeltScript::Beltselect},
    {"backtatoo", &GameManagerScript::backTatooprice, game::keys::backTatooSelected,
     "please to get more money", true, &game::backTatooScript::backTatooselect},
    {"shouldertatoo", &GameManagerScript::shoulderTatooprice, game::keys::shoulderTatooSelected,
     "you dont have enough coins to buy hairstyle", true,
     &game::shoulderTatooScript::shoulderTatooselect},
    {"chesttatoo", &GameManagerScript::chestTatooprice, game::keys::chestTatooSelected,
     "you dont have enough coins to buy hairstyle", true, &game::chestTatooScript::chestTatooselect},
    {"groinprotector", &GameManagerScript::groinprotectorprice,
     game::keys::groinprotectorSelected, "you dont have enough coins to buy hairstyle", true,
     &game::groinprotectorScript::groinprotectorselect},
    {"shoes", &GameManagerScript::shoesprice, game::keys::shoesSelected,
     "you dont have enough coins to buy hairstyle", true, &game::shoesScript::shoesselect},
    {"trunks", &GameManagerScript::Trunkprice, game::keys::TrunkSelected,
     "you dont have enough coins to buy hairstyle", true, &game::TrunkScript::Trunkselect},
    {"gloves", &GameManagerScript::glovesprice, game::keys::glovesSelected,
     "you dont have enough coins to buy hairstyle", true, &game::glovesScript::glovesselect},
    {"beard", &GameManagerScript::Beardprice, game::keys::BeardSelected,
     "you dont have enough coins to buy hairstyle", false, &game::BeardScript::beardselect},
    {"mustache", &GameManagerScript::mustacheprice, game::keys::MustacheSelected,
     "you dont have enough coins to buy hairstyle", true, &game::mustacheScript::mustacheselect},
    {"hairstyle", &GameManagerScript::hairstyleprice, game::keys::HairSelected,
     "you dont have enough coins to buy hairstyle", true, &game::hairstyleScript::hairstyleselect},
    {"HairColor", &GameManagerScript::HairColorprice, game::keys::HairColorSelected,
     "you dont have enough coins to buy hairstyle", true, &game::HairColorScript::HairColorselect},
};

class ItemButtons : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    openStore();
  }
  // Takes the item's number from 0, as the price lists do, and gives the button name, which counts
  // from 1: number 0 of belt is "belt1".
  std::string item(const Category& c, int n) { return c.prefix + std::to_string(n + 1); }
  int price(const Category& c, int n) { return (gm().*c.prices).at(n); }
  // Which of the control's three displays is switched on: "buy", "wear", "worn", or "" when
  // none or two. Buttons of pages not shown keep their displays up to date too.
  std::string shows(const std::string& key) {
    // Reads the display's own switch, which does not depend on whether the page above it is
    // hidden.
    auto up = [&](const char* part) { return obj(key + part).activeSelf(); };
    const bool buy = up("Price"), wear = up("Wear"), worn = up("Worn");
    // The three flags add up as 0 or 1 each, so any sum but 1 means that the displays contradict
    // each other or are all off.
    if (buy + wear + worn != 1) return "";
    return buy ? "buy" : wear ? "wear" : "worn";
  }
  // The item's page must be up for its control to take a press.
  void showPage(int category) {
    // Turns forwards only and relies on the wrap from 12 to 0: from page 4, page 0 is nine turns
    // away. The number must be 0 to 12, or the loop does not end.
    while (on("StoreItems" + std::to_string(category)) == false) {
      click("StoreNext");
      step();
    }
  }
  bool exists(const std::string& name) {
    for (auto& r : eng().roots())
      if (r->findInChildren(name)) return true;
    return false;
  }
  // The frame after the click lets the displays catch up before a test reads them.
  void press(const std::string& key) {
    click(key + "Control");
    step();
  }
};

TEST_F(ItemButtons, TooFewCoinsExactlyEnoughThenEquip) {
  // Number 1 is used because number 0 may be a gift. Each category goes through four presses: one
  // coin short, exactly enough, equip, and equip again.
  for (int k = 0; k < 13; ++k) {
    const Category& c = kCategories[k];
    const std::string key = item(c, 1);
    SCOPED_TRACE(key);
    showPage(k);
    const int p = price(c, 1);
    // A price of 0 would make p - 1 negative and leave no balance that is just too small.
    ASSERT_GT(p, 0);
    // Several categories share one refusal text, so the count is taken before the press and
    // compared as a difference.
    const int refusals = c.refusal ? eng().log().count(c.refusal) : 0;

    store().setInt(game::keys::TotalCoins, p - 1);
    press(key);
    EXPECT_EQ(coins(), p - 1);
    // A refused purchase leaves no ownership key at all, not even one holding 0.
    EXPECT_FALSE(store().hasKey(key));
    EXPECT_EQ(shows(key), "buy");
    if (c.refusal) {
      EXPECT_EQ(eng().log().count(c.refusal), refusals + 1);
    }

    store().setInt(game::keys::TotalCoins, p);
    press(key);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store().getInt(key), 1);
    EXPECT_FALSE(store().hasKey(c.equipped)) << "bought is not worn";
    EXPECT_EQ(shows(key), "wear");
    EXPECT_TRUE(obj(key + "Owned").activeSelf());

    press(key);  // equips, for nothing
    EXPECT_EQ(store().getInt(c.equipped), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(shows(key), "worn");
    // Wearing the second item takes the first one off. A gift is still owned and offers "wear";
    // without a gift it was not bought and still offers "buy".
    EXPECT_EQ(shows(item(c, 0)), c.firstFree ? "wear" : "buy");

    press(key);  // the worn item again: the same number, still free
    EXPECT_EQ(store().getInt(c.equipped), 1);
    EXPECT_EQ(coins(), 0);
  }
}

TEST_F(ItemButtons, FirstItemsOfElevenCategoriesAreOwnedFromTheFirstVisit) {
  for (const Category& c : kCategories) {
    const std::string first = item(c, 0);
    SCOPED_TRACE(first);
    EXPECT_EQ(store().getInt(first), c.firstFree ? 1 : 0);
    // No equipped number is stored yet, but the gift shows as worn: a missing number counts as
    // item 0. Belt and beard have no gift, so their first item shows "buy" despite that.
    EXPECT_FALSE(store().hasKey(c.equipped));
    EXPECT_EQ(shows(first), c.firstFree ? "worn" : "buy");
    EXPECT_EQ(shows(item(c, 1)), "buy");
  }
  // Item 0 of the two without a gift is free to take, and then worn like any other.
  showPage(9);
  // The price is 0, so the first press buys with an empty purse and the second equips.
  press("beard1");
  press("beard1");
  EXPECT_EQ(store().getInt("beard1"), 1);
  EXPECT_EQ(shows("beard1"), "worn");
  EXPECT_EQ(coins(), 0);
}

TEST_F(ItemButtons, APreviewTapChangesNothingStored) {
  store().setInt(game::keys::TotalCoins, 50);
  for (int k = 0; k < 13; ++k) {
    const Category& c = kCategories[k];
    const std::string key = item(c, 2);
    SCOPED_TRACE(key);
    showPage(k);
    // The copy is taken after the page has been turned, so that only the tap itself can make a
    // difference.
    const auto before = store().all();
    click(key);
    EXPECT_EQ(*c.preview, 2);
    EXPECT_EQ(store().all(), before);
  }
}

// ---------------------------------------------------------------- the scene's data

TEST_F(ItemButtons, EveryItemShowsItsPriceAndIsNamedApart) {
  // Collected across all categories, since ownership is stored under the button's name and two
  // equal names would share one purchase.
  std::set<std::string> names;
  for (int k = 0; k < 13; ++k) {
    const Category& c = kCategories[k];
    const auto& list = gm().*c.prices;
    for (int n = 0; n < static_cast<int>(list.size()); ++n) {
      const std::string key = item(c, n);
      SCOPED_TRACE(key);
      EXPECT_GE(list[n], 0);
      // Buying writes 1 under this name, so it must not be a key that holds something else.
      EXPECT_FALSE(game::keys::isReservedKey(key));
      EXPECT_TRUE(names.insert(key).second);
      const std::string text = obj(key + "PriceText").getComponent<engine::Label>()->text;
      EXPECT_EQ(text, list[n] == 0 ? "FREE" : "BUY " + std::to_string(list[n]));
    }
    // No button past the price list.
    EXPECT_FALSE(exists(item(c, static_cast<int>(list.size()))));
  }
}

// ---------------------------------------------------------------- faults

TEST_F(ItemButtons, AnItemWithoutASoundPriceIsNotSold) {
  struct Case {
    const char* what;
    // The button pressed is trunks2, which takes entry 1: the first list has no such entry and the
    // second holds -500 there.
    std::vector<int> prices;
  } cases[] = {
      {"no price for its number", {0}},
      {"a negative price", {0, -500}},
  };
  showPage(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm().Trunkprice = c.prices;
    store().setInt(game::keys::TotalCoins, 100);
    // Only lines written from here on are searched, so earlier messages about the item do not
    // count.
    const size_t lines = eng().log().entries().size();
    press("trunks2");
    press("trunks2");
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(store().hasKey("trunks2"));
    int told = 0;
    for (size_t i = lines; i < eng().log().entries().size(); ++i)
      told += eng().log().entries()[i].text.find("trunks2") != std::string::npos;
    EXPECT_EQ(told, 1) << "logged once";
    // The second case also expects one message, so it needs a new launch in which the item has not
    // been reported yet.
    relaunch();
    openStore();
    showPage(7);
  }
}

TEST_F(ItemButtons, APurchaseNeverTakesTheBalanceBelowZeroNorAddsCoins) {
  showPage(7);
  const int p = price(kCategories[7], 1);
  // INT_MIN is there because taking the price from it would overflow, so the comparison must come
  // before the subtraction. INT_MAX shows that the largest balance still pays the normal price.
  for (int balance : {-5, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(balance);
    store().setInt(game::keys::TotalCoins, balance);
    // Puts the item back to not owned for each balance; a stored 0 counts the same as no key.
    store().setInt("trunks2", 0);
    press("trunks2");
    if (balance < p) {
      EXPECT_EQ(coins(), balance);
      EXPECT_EQ(store().getInt("trunks2"), 0);
    } else {
      EXPECT_EQ(coins(), balance - p);
      EXPECT_EQ(store().getInt("trunks2"), 1);
    }
  }
}

TEST(StoreKeys, ReservedKeysAreTheFixedOnesButNotTheFirstItems) {
  for (const char* k : {"TotalCoins", "championship", "TrunkSelected", "Enemygolvesselected",
                        "FirstTimeUser", "url_0", "watchVideoTime"})
    EXPECT_TRUE(game::keys::isReservedKey(k)) << k;
  // "Totalcoins" differs from the reserved "TotalCoins" by one letter's case, so the comparison
  // has to be exact.
  for (const char* k : {"trunks1", "skin1", "HairColor1", "trunks2", "belt1", "Totalcoins"})
    EXPECT_FALSE(game::keys::isReservedKey(k)) << k;
}

// A button named like a stored key is never owned and never sold: buying it would write 1 into
// that key.
class NamedLikeAKey : public testing_support::ScratchEngine<game::TrunkScript> {};

TEST_F(NamedLikeAKey, IsNeitherOwnedNorSold) {
  memory.setInt(game::keys::TotalCoins, 1);  // reads as "owned" if taken for an ownership key
  game::TrunkScript& b = spawn("TotalCoins");
  step();
  // Were the button taken as owned, a press would equip it and write TrunkSelected; were it for
  // sale, the balance would change. Two presses also show that the message is logged once.
  b.selectbuy();
  b.selectbuy();
  EXPECT_EQ(memory.getInt(game::keys::TotalCoins), 1);
  EXPECT_FALSE(memory.hasKey(game::keys::TrunkSelected));
  EXPECT_EQ(eng->log().count(
                "store item 'TotalCoins' is named like another stored key: not for sale"),
            1);
}

}  // namespace
