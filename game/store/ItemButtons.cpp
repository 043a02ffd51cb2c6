/*
 * Implements the item buttons of the store once, as a template, and lets a table row per category
 * supply the differences: keys, price list, operation name and log lines. A button's object name
 * is also the settings key of its ownership, while its item number selects the price and is what
 * gets stored when the item is equipped. Price checks come before any coins move, and the sprites
 * are always derived from the store. Previewing is separate from both: it only changes a shared
 * number, which the store screen reads to dress its model.
 */
#include "game/store/ItemButtons.h"

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"

namespace game {

namespace {
constexpr const char* kStandard = "you dont have enough coins to buy hairstyle";
}

// The family table: one row per store category, in the store's page order.
// clang-format off
const ItemCategory skincolorScript::kCategory{"skincolorno", "OnSelectskincolor", &GameManagerScript::skincolorprice, keys::skincolorSelected, keys::skin1, true, kStandard, nullptr, nullptr, nullptr};
// The null after the equipped key means that Start grants no first item in this category. The
// false means that Update does not refresh the button, so it relies on its own taps and on the
// store screen's updatedisplayprice.
const ItemCategory BeltScript::kCategory{"Beltno", "OnSelectBelt", &GameManagerScript::Beltprice, keys::BeltSelected, nullptr, false, nullptr, nullptr, "can use it", "belt"};
const ItemCategory backTatooScript::kCategory{"backTatoono", "OnSelectbackTatoo", &GameManagerScript::backTatooprice, keys::backTatooSelected, keys::backtatoo1, false, "please to get more money", "free to use", "can use it", nullptr};
const ItemCategory shoulderTatooScript::kCategory{"shoulderTatoono", "OnSelectshoulderTatoo", &GameManagerScript::shoulderTatooprice, keys::shoulderTatooSelected, keys::shouldertatoo1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory chestTatooScript::kCategory{"chestTatoono", "OnSelectchestTatoo", &GameManagerScript::chestTatooprice, keys::chestTatooSelected, keys::chesttatoo1, false, kStandard, nullptr, nullptr, nullptr};
const ItemCategory groinprotectorScript::kCategory{"groinprotectorno", "OnSelectgroinprotector", &GameManagerScript::groinprotectorprice, keys::groinprotectorSelected, keys::groinprotector1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory shoesScript::kCategory{"shoesno", "OnSelectshoes", &GameManagerScript::shoesprice, keys::shoesSelected, keys::shoes1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory TrunkScript::kCategory{"Trunkno", "OnSelecttrunk", &GameManagerScript::Trunkprice, keys::TrunkSelected, keys::trunks1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory glovesScript::kCategory{"glovesno", "OnSelectgloves", &GameManagerScript::glovesprice, keys::glovesSelected, keys::gloves1, true, kStandard, nullptr, nullptr, nullptr};
// Like belts, beards have no first item granted by Start.
const ItemCategory BeardScript::kCategory{"beardno", "OnSelectbeard", &GameManagerScript::Beardprice, keys::BeardSelected, nullptr, false, kStandard, nullptr, nullptr, nullptr};
const ItemCategory mustacheScript::kCategory{"mustacheno", "OnSelectmustache", &GameManagerScript::mustacheprice, keys::MustacheSelected, keys::mustache1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory hairstyleScript::kCategory{"hairstyleno", "OnSelectHairstyle", &GameManagerScript::hairstyleprice, keys::HairSelected, keys::hairstyle1, true, kStandard, nullptr, nullptr, nullptr};
const ItemCategory HairColorScript::kCategory{"HairColorno", "OnSelectHairColor", &GameManagerScript::HairColorprice, keys::HairColorSelected, keys::HairColor1, true, kStandard, nullptr, nullptr, nullptr};
// clang-format on

int32_t skincolorScript::skincolorselect = 0;
// These numbers say what is being previewed, not what is equipped. They start at 0 and are not
// written to the settings here.
int32_t BeltScript::Beltselect = 0;
int32_t backTatooScript::backTatooselect = 0;
int32_t shoulderTatooScript::shoulderTatooselect = 0;
int32_t chestTatooScript::chestTatooselect = 0;
int32_t groinprotectorScript::groinprotectorselect = 0;
int32_t shoesScript::shoesselect = 0;
int32_t TrunkScript::Trunkselect = 0;
int32_t glovesScript::glovesselect = 0;
int32_t BeardScript::beardselect = 0;
int32_t mustacheScript::mustacheselect = 0;
int32_t hairstyleScript::hairstyleselect = 0;
int32_t HairColorScript::HairColorselect = 0;
engine::Ptr<skincolorScript> skincolorScript::scs;
engine::Ptr<BeltScript> BeltScript::bs;

// Clears the preview numbers and the two shared button pointers together, so that nothing of an
// earlier store screen carries over. A new category needs its number added here.
void resetItemButtonsShared() {
  skincolorScript::skincolorselect = BeltScript::Beltselect = 0;
  backTatooScript::backTatooselect = shoulderTatooScript::shoulderTatooselect = 0;
  chestTatooScript::chestTatooselect = groinprotectorScript::groinprotectorselect = 0;
  shoesScript::shoesselect = TrunkScript::Trunkselect = glovesScript::glovesselect = 0;
  BeardScript::beardselect = mustacheScript::mustacheselect = 0;
  hairstyleScript::hairstyleselect = HairColorScript::HairColorselect = 0;
  skincolorScript::scs = nullptr;
  BeltScript::bs = nullptr;
}

namespace {
// An unset sprite or button object is skipped, so a scene may leave some of them out.
void show(const engine::Ptr<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

template <class Self>
void ItemButton<Self>::describe(engine::Fields& f) {
  FIELD(buy);
  FIELD(select);
  FIELD(selectsprite);
  FIELD(selectedsprite);
  // The item number is registered under a name of its own for each category, such as "Beltno", so
  // the scene data must use that name.
  f.field(Self::kCategory.numberField, self().itemNumber());
}

template <class Self>
const engine::OpTable& ItemButton<Self>::operations() const {
  // Each instantiation has its own static table, which is needed because the preview operation has
  // a different name per category, such as "OnSelectBelt".
  static const auto table = engine::OpTable::of<Self>({
      {"displayprice", &Self::displayprice},
      {"selectbuy", &Self::selectbuy},
      {Self::kCategory.previewTap, &Self::previewTap},
  });
  return table;
}

template <class Self>
void ItemButton<Self>::Start() {
  Self::remember(&self());
  // Any button of the category does this at each start, and repeating it changes nothing. The item
  // becomes owned because its button's object name equals the key, for example "skin1"; this is
  // why isReservedKey leaves these keys out.
  if (const char* first = Self::kCategory.firstItemKey) engine().store().setInt(first, 1);
}

template <class Self>
void ItemButton<Self>::Update() {
  if (Self::kCategory.refreshesItself) displayprice();
}

// A button named like another stored key ("TotalCoins", a "...Selected" key) would read and
// write that key as its ownership: such an item is never owned and never sold.
template <class Self>
bool ItemButton<Self>::owned() const {
  const std::string& key = gameObject().name();
  return !keys::isReservedKey(key) && engine().store().getInt(key, 0) == 1;
}

// The flag belongs to the button and is shared by all its messages, so after the first line, later
// problems of the same button are not logged.
template <class Self>
void ItemButton<Self>::reportOnce(const std::string& line) {
  if (reported_) return;
  reported_ = true;
  log(line);
}

// Returns the price, or no value when the item cannot be sold. The reserved name is tested first,
// because a sale would write 1 to the key of that name.
template <class Self>
std::optional<int> ItemButton<Self>::price() {
  const std::string& name = gameObject().name();
  if (keys::isReservedKey(name)) {
    reportOnce("store item '" + name + "' is named like another stored key: not for sale");
    return std::nullopt;
  }
  GameManagerScript* gm = GameManagerScript::gm.get();
  const int n = self().itemNumber();
  // A missing manager is not reported, and the answer is not remembered: a later tap can succeed
  // once the manager is there.
  if (!gm) return std::nullopt;
  const std::vector<int>& list = gm->*Self::kCategory.prices;
  // The negative test must come before the list is indexed. With five prices, numbers 0 to 4 can
  // be sold and 5 is refused.
  if (n < 0 || n >= static_cast<int>(list.size())) {
    reportOnce("store item '" + name + "': item number " + std::to_string(n) +
               " has no price: not for sale");
    return std::nullopt;
  }
  // A price of -50 would pass the balance check and add 50 coins to the buyer, so it is refused
  // here. A price of 0 is accepted and makes the item free.
  if (list[n] < 0) {
    reportOnce("store item '" + name + "': negative price " + std::to_string(list[n]) +
               ": not for sale");
    return std::nullopt;
  }
  return list[n];
}

template <class Self>
void ItemButton<Self>::displayprice() {
  if (owned()) {
    show(select, true);
    // A missing equipped key reads as 0, so an owned item with number 0 shows as worn before the
    // player has chosen anything.
    const bool worn =
        engine().store().getInt(Self::kCategory.equippedKey, 0) == self().itemNumber();
    show(selectedsprite, worn);
    show(selectsprite, !worn);
    show(buy, false);
  } else {
    show(selectsprite, false);
    show(selectedsprite, false);
    show(buy, true);
  }
}

// Buying and equipping take separate taps. With 500 coins and a price of 300, the first tap leaves
// 200 and records ownership; the second finds the item owned and stores its number as the equipped
// one. An item without a price changes nothing in the store.
template <class Self>
void ItemButton<Self>::selectbuy() {
  const ItemCategory& c = Self::kCategory;
  auto& s = engine().store();
  if (owned()) {
    if (c.equipLine) log(c.equipLine);
    s.setInt(c.equippedKey, self().itemNumber());
  } else if (std::optional<int> p = price()) {
    // A balance equal to the price is enough: 300 coins buy an item for 300 and leave 0.
    if (s.getInt(keys::TotalCoins, 0) < *p) {
      if (c.refusal) log(c.refusal);
    } else {
      if (c.payLine) log(c.payLine);
      // price() has ruled out negative values, so the negated amount can only lower the balance or
      // leave it unchanged.
      keys::addCoins(s, -*p);
      s.setInt(gameObject().name(), 1);
    }
  }
  // Refreshing here shows the new state at once, also in categories whose Update does not do it.
  displayprice();
}

// Neither ownership nor price is checked, because only the preview number changes and the settings
// stay as they are.
template <class Self>
void ItemButton<Self>::previewTap() {
  if (const char* line = Self::kCategory.previewLine) log(line);
  Self::previewChoice() = self().itemNumber();
  displayprice();
}

// The template's method bodies are in this source file, so other files can link only to the
// instantiations listed here. A new category needs its own line.
template class ItemButton<skincolorScript>;
template class ItemButton<BeltScript>;
template class ItemButton<backTatooScript>;
template class ItemButton<shoulderTatooScript>;
template class ItemButton<chestTatooScript>;
template class ItemButton<groinprotectorScript>;
template class ItemButton<shoesScript>;
template class ItemButton<TrunkScript>;
template class ItemButton<glovesScript>;
template class ItemButton<BeardScript>;
template class ItemButton<mustacheScript>;
template class ItemButton<hairstyleScript>;
template class ItemButton<HairColorScript>;

}  // namespace game
