#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

class GameManagerScript;

// What tells one store category's item buttons apart: names, keys, price list and log lines.
struct ItemCategory {
  const char* numberField;  // the item number's field in the scene file
  const char* previewTap;   // operation of the tap that previews the item
  std::vector<int> GameManagerScript::*prices;
  const char* equippedKey;
  const char* firstItemKey;  // owned from the first start-up of any button; null: none
  bool refreshesItself;      // every frame, besides the store screen's refresh
  const char* refusal;       // logged when the coins do not pay; null: nothing
  const char* equipLine;     // logged before equipping an owned item; null: nothing
  const char* payLine;       // logged before paying; null: nothing
  const char* previewLine;   // logged before recording the preview choice; null: nothing
};

// A store item: one button object whose name is the item's ownership key. It shows whether the
// item is for sale, owned or worn, buys it with coins or equips it, and records the category's
// preview choice when tapped. The thirteen categories are instances of this one template; each
// names its item number, its preview choice and its table row (ItemButtons.cpp).
template <class Self>
class ItemButton : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> buy;             // shown while not owned
  engine::Ptr<engine::GameObject> select;          // on once owned, never switched off
  engine::Ptr<engine::GameObject> selectsprite;    // owned, not worn
  engine::Ptr<engine::GameObject> selectedsprite;  // owned and worn

  void describe(engine::Fields& f) override;
  const engine::OpTable& operations() const override;
  void Start() override;
  void Update() override;

  void displayprice();
  void selectbuy();
  void previewTap();

  static void remember(Self*) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
  bool owned() const;
  // The item's price, or nothing (logged once) when the scene data gives no sound price.
  std::optional<int> price();
  void reportOnce(const std::string& line);
  bool reported_ = false;
};

// One line per category: class, item number field, preview choice, and for two classes the
// button started last.
#define BOXING_ITEM_BUTTON(Class, number, preview)      \
  class Class final : public ItemButton<Class> {        \
   public:                                              \
    static const ItemCategory kCategory;                \
    static int32_t preview;                             \
    int32_t number = 0;                                 \
    int32_t& itemNumber() { return number; }            \
    static int32_t& previewChoice() { return preview; } \
  };
#define BOXING_ITEM_BUTTON_KEEPING_LAST(Class, number, preview, last)   \
  class Class final : public ItemButton<Class> {                        \
   public:                                                              \
    static const ItemCategory kCategory;                                \
    static int32_t preview;                                             \
    static engine::Ptr<Class> last;                                     \
    int32_t number = 0;                                                 \
    int32_t& itemNumber() { return number; }                            \
    static int32_t& previewChoice() { return preview; }                 \
    static void remember(Class* b) { last = engine::Ptr<Class>(b); }    \
  };

BOXING_ITEM_BUTTON_KEEPING_LAST(skincolorScript, skincolorno, skincolorselect, scs)
BOXING_ITEM_BUTTON_KEEPING_LAST(BeltScript, Beltno, Beltselect, bs)
BOXING_ITEM_BUTTON(backTatooScript, backTatoono, backTatooselect)
BOXING_ITEM_BUTTON(shoulderTatooScript, shoulderTatoono, shoulderTatooselect)
BOXING_ITEM_BUTTON(chestTatooScript, chestTatoono, chestTatooselect)
BOXING_ITEM_BUTTON(groinprotectorScript, groinprotectorno, groinprotectorselect)
BOXING_ITEM_BUTTON(shoesScript, shoesno, shoesselect)
BOXING_ITEM_BUTTON(TrunkScript, Trunkno, Trunkselect)
BOXING_ITEM_BUTTON(glovesScript, glovesno, glovesselect)
BOXING_ITEM_BUTTON(BeardScript, beardno, beardselect)
BOXING_ITEM_BUTTON(mustacheScript, mustacheno, mustacheselect)
BOXING_ITEM_BUTTON(hairstyleScript, hairstyleno, hairstyleselect)
BOXING_ITEM_BUTTON(HairColorScript, HairColorno, HairColorselect)

#undef BOXING_ITEM_BUTTON
#undef BOXING_ITEM_BUTTON_KEEPING_LAST

// The preview choices and the buttons kept last, back to their process-start values.
void resetItemButtonsShared();

}  // namespace game
