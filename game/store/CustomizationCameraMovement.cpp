/*
 * Runs the store screen from one page number and the preview numbers that the item buttons share.
 * The paging operations change the page and choose the model's animation, while a preview tap on
 * an item button changes that category's number. Update then rebuilds the visible state from these
 * numbers every frame: markers, the model's look, the page's panels, the camera and the button
 * states. An input handler therefore only has to set a number, and the picture follows at the next
 * Update.
 */
#include "game/store/CustomizationCameraMovement.h"

#include <algorithm>

#include "game/store/ItemButtons.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace game {

int32_t CustomizationCameraMovement::skincolorselected = 0;
int32_t CustomizationCameraMovement::i = 0;
CustomizationCameraMovement::upgradeType CustomizationCameraMovement::ut =
    CustomizationCameraMovement::upgradeType::skincolor;
engine::Ptr<CustomizationCameraMovement> CustomizationCameraMovement::ccm;

// Static members outlive any one screen object, so they are put back to their initial values here;
// ccm is filled again by the next Start.
void CustomizationCameraMovement::resetShared() {
  skincolorselected = 0;
  i = 0;
  ut = upgradeType::skincolor;
  ccm = nullptr;
}

void CustomizationCameraMovement::describe(engine::Fields& f) {
  FIELD(skincolor);
  FIELD(belt);
  FIELD(backtatoo);
  FIELD(shouldertatoo);
  FIELD(tatoochest);
  FIELD(grainprotector);
  FIELD(shoes);
  FIELD(trunks);
  FIELD(gloves);
  FIELD(beard);
  FIELD(moustache);
  FIELD(hairstyle);
  FIELD(haircolor);
  FIELD(buyskins);
  FIELD(buybelts);
  FIELD(buybacktatoo);
  FIELD(buyshouldertatoo);
  FIELD(buychesttatoo);
  FIELD(buygoinprotector);
  FIELD(buyshoes);
  FIELD(buytrunks);
  FIELD(buygloves);
  FIELD(buybeard);
  FIELD(buymoustache);
  FIELD(buyhair);
  FIELD(buyhaircolor);
  FIELD(skins);
  FIELD(skincolors);
  FIELD(haircolors);
  FIELD(Beards);
  FIELD(moustachemesh);
  FIELD(hairstylemesh);
  FIELD(belts);
  FIELD(groinprotectors);
  FIELD(to);
  FIELD(target);
  FIELD(Items);
  FIELD(UIselected);
  FIELD(UiselectedItems);
  FIELD(trunk_tex);
  FIELD(backtatoo_tex);
  FIELD(shouldertatoo_tex);
  FIELD(chesttatoo_tex);
  FIELD(shoes_tex);
  FIELD(gloves_tex);
  FIELD(hair_mat);
  FIELD(backtatoo_mat);
  FIELD(shouldertatoo_mat);
  FIELD(chesttatoo_mat);
  FIELD(trunk_mat);
  FIELD(shoes_mat);
  FIELD(gloves_mat);
  FIELD(customizedPlayer);
}

// The table is built on the first call and then shared by all instances, since it holds member
// pointers and no object.
const engine::OpTable& CustomizationCameraMovement::operations() const {
  using C = CustomizationCameraMovement;
  static const auto table = engine::OpTable::of<C>({
      {"next", &C::next},
      {"previous", &C::previous},
      {"skin1", &C::skin1},
      {"skin2", &C::skin2},
      {"skin3", &C::skin3},
      {"enumsetting", &C::enumsetting},
      {"Displaycharacter", &C::Displaycharacter},
      {"updatedisplayprice", &C::updatedisplayprice},
      {"buyskins_selected", &C::buyskins_selected},
      {"buybelts_selected", &C::buybelts_selected},
      {"buybacktatoo_selected", &C::buybacktatoo_selected},
      {"buyshouldertatoo_selected", &C::buyshouldertatoo_selected},
      {"buychesttatoo_selected", &C::buychesttatoo_selected},
      {"buygoinprotector_selected", &C::buygoinprotector_selected},
      {"buyshoes_selected", &C::buyshoes_selected},
      {"buytrunks_selected", &C::buytrunks_selected},
      {"buygloves_selected", &C::buygloves_selected},
      {"buybeard_selected", &C::buybeard_selected},
      {"buymoustache_selected", &C::buymoustache_selected},
      {"buyhair_selected", &C::buyhair_selected},
      {"buyhaircolor_selected", &C::buyhaircolor_selected},
  });
  return table;
}

// Does nothing when no model is set or the model has no Animator, so callers need no check of
// their own.
void CustomizationCameraMovement::playOnModel(const char* state) {
  if (customizedPlayer)
    if (auto* a = customizedPlayer->getComponent<engine::Animator>()) a->play(state);
}

void CustomizationCameraMovement::Start() {
  ccm = engine::Ptr<CustomizationCameraMovement>(this);
  playOnModel("Idle");
  // The page number is static and could still hold the page of an earlier screen; setting it here
  // makes the screen open on page 4, the chest tattoos.
  i = static_cast<int32_t>(upgradeType::tatoochest);
}

// One page number indexes every list passed here, so each list must follow the order of
// upgradeType.
void CustomizationCameraMovement::showPage(const Objects& perCategory, const char* listName) {
  dresser_.showOnly(perCategory, i, listName);
}

void CustomizationCameraMovement::Update() {
  buyskins_selected();
  buybelts_selected();
  Displaycharacter();
  buybacktatoo_selected();
  buyshouldertatoo_selected();
  buychesttatoo_selected();
  buygoinprotector_selected();
  buyshoes_selected();
  buytrunks_selected();
  buygloves_selected();
  buybeard_selected();
  buymoustache_selected();
  buyhair_selected();
  buyhaircolor_selected();
  showPage(Items, "Items");
  showPage(UIselected, "UIselected");
  showPage(UiselectedItems, "UiselectedItems");

  // The camera data is picked by the same page number as the panels. The tests below cover two
  // cases: no entry was picked, or the entry holds no object. Either way the camera keeps that
  // part of its placement.
  const auto* anchor = dresser_.pick(to, i, "to");
  const auto* look = dresser_.pick(target, i, "target");
  if (anchor && *anchor) {
    // Closes twice the frame's share of the remaining distance, never overshooting.
    const float k = std::clamp(2.0f * static_cast<float>(engine().deltaTime()), 0.0f, 1.0f);
    // With a frame of 0.02 s, k is 0.04, so 10 units of distance shrink by 0.4; the steps get
    // smaller as the camera nears the anchor. A frame of half a second or longer gives k = 1 and
    // lands on it at once.
    transform().setPosition(engine::lerp(transform().position(), (*anchor)->transform().position(), k));
  }
  // This comes after the move because the direction depends on the position the camera has just
  // reached.
  if (look && *look) transform().lookAt((*look)->transform().position());
  updatedisplayprice();
}

// Wraps from the last page to the first: with thirteen anchors, 12 is followed by 0. The size is
// cast to a signed type before 1 is subtracted, so an empty list gives -1 and the page becomes 0
// instead of the comparison running against a huge unsigned number.
void CustomizationCameraMovement::next() {
  i = i < static_cast<int32_t>(to.size()) - 1 ? i + 1 : 0;
  enumsetting();
}

// Wraps from page 0 to the last one, 12 with thirteen anchors. With an empty list the result is
// -1, which enumsetting ignores.
void CustomizationCameraMovement::previous() {
  i = i > 0 ? i - 1 : static_cast<int32_t>(to.size()) - 1;
  enumsetting();
}

// Brings ut and the model's animation into line with the page number. Pages 0 to 8 use the "Idle"
// state; 9 to 12, the beard, moustache, hairstyle and hair colour pages, use "standing". Any other
// number leaves both as they were.
void CustomizationCameraMovement::enumsetting() {
  if (i >= 0 && i <= 8) {
    ut = static_cast<upgradeType>(i);
    playOnModel("Idle");
  } else if (i >= 9 && i <= 12) {
    ut = static_cast<upgradeType>(i);
    playOnModel("standing");
  }
}

// Writes the same shared number as a preview tap on a skin colour button. The marker changes at
// once, while the model's skin follows when Displaycharacter next runs.
void CustomizationCameraMovement::skin1() {
  skincolorScript::skincolorselect = 0;
  buyskins_selected();
}
void CustomizationCameraMovement::skin2() {
  skincolorScript::skincolorselect = 1;
  buyskins_selected();
}
void CustomizationCameraMovement::skin3() {
  skincolorScript::skincolorselect = 2;
  buyskins_selected();
}

// Dresses the model from the preview numbers and not from the equipped keys in the store, so an
// item can be seen on the boxer before it is bought. Meshes are shown or hidden by number;
// tattoos, clothing and colours are changed on materials.
void CustomizationCameraMovement::Displaycharacter() {
  dresser_.showOnly(hairstylemesh, hairstyleScript::hairstyleselect, "hairstylemesh");
  dresser_.showOnly(Beards, BeardScript::beardselect, "Beards");
  dresser_.showOnly(moustachemesh, mustacheScript::mustacheselect, "moustachemesh");
  dresser_.wearColor(skins, skincolors, skincolorScript::skincolorselect, "skincolors");
  dresser_.wearTexture(trunk_mat, trunk_tex, TrunkScript::Trunkselect, "trunk_tex");
  dresser_.wearTexture(backtatoo_mat, backtatoo_tex, backTatooScript::backTatooselect,
                       "backtatoo_tex");
  dresser_.wearTexture(shouldertatoo_mat, shouldertatoo_tex,
                       shoulderTatooScript::shoulderTatooselect, "shouldertatoo_tex");
  dresser_.wearTexture(chesttatoo_mat, chesttatoo_tex, chestTatooScript::chestTatooselect,
                       "chesttatoo_tex");
  dresser_.wearTexture(shoes_mat, shoes_tex, shoesScript::shoesselect, "shoes_tex");
  dresser_.wearTexture(gloves_mat, gloves_tex, glovesScript::glovesselect, "gloves_tex");
  dresser_.wearColor(hair_mat, haircolors, HairColorScript::HairColorselect, "haircolors");
  dresser_.showOnly(belts, BeltScript::Beltselect, "belts");
  dresser_.showOnly(groinprotectors, groinprotectorScript::groinprotectorselect,
                    "groinprotectors");
}

namespace {
// Refreshes the objects in a list that carry the given button type; empty entries and objects
// without that component are skipped.
template <class Button>
void refresh(const CustomizationCameraMovement::Objects& buttons) {
  for (const auto& o : buttons)
    if (o)
      if (auto* b = o->getComponent<Button>()) b->displayprice();
}
}  // namespace

// Each list has to be paired with its own button type. A wrong pairing would still compile, but
// getComponent would find nothing and those buttons would no longer be refreshed from here. This
// call matters most for the categories whose buttons do not refresh themselves.
void CustomizationCameraMovement::updatedisplayprice() {
  refresh<skincolorScript>(skincolor);
  refresh<BeltScript>(belt);
  refresh<backTatooScript>(backtatoo);
  refresh<shoulderTatooScript>(shouldertatoo);
  refresh<chestTatooScript>(tatoochest);
  refresh<groinprotectorScript>(grainprotector);
  refresh<shoesScript>(shoes);
  refresh<TrunkScript>(trunks);
  refresh<glovesScript>(gloves);
  refresh<BeardScript>(beard);
  refresh<mustacheScript>(moustache);
  refresh<hairstyleScript>(hairstyle);
  refresh<HairColorScript>(haircolor);
}

// This method and the twelve after it show the marker for their category's preview number. They
// run for every category in each Update, whichever page is open.
void CustomizationCameraMovement::buyskins_selected() {
  log("ok");
  dresser_.showOnly(buyskins, skincolorScript::skincolorselect, "buyskins");
}
void CustomizationCameraMovement::buybelts_selected() {
  dresser_.showOnly(buybelts, BeltScript::Beltselect, "buybelts");
}
void CustomizationCameraMovement::buybacktatoo_selected() {
  dresser_.showOnly(buybacktatoo, backTatooScript::backTatooselect, "buybacktatoo");
}
void CustomizationCameraMovement::buyshouldertatoo_selected() {
  dresser_.showOnly(buyshouldertatoo, shoulderTatooScript::shoulderTatooselect,
                    "buyshouldertatoo");
}
void CustomizationCameraMovement::buychesttatoo_selected() {
  dresser_.showOnly(buychesttatoo, chestTatooScript::chestTatooselect, "buychesttatoo");
}
// Displaycharacter uses the same number for the groinprotectors list, so both lists must be in
// item number order for marker and boxer to agree.
void CustomizationCameraMovement::buygoinprotector_selected() {
  dresser_.showOnly(buygoinprotector, groinprotectorScript::groinprotectorselect,
                    "buygoinprotector");
}
void CustomizationCameraMovement::buyshoes_selected() {
  dresser_.showOnly(buyshoes, shoesScript::shoesselect, "buyshoes");
}
void CustomizationCameraMovement::buytrunks_selected() {
  dresser_.showOnly(buytrunks, TrunkScript::Trunkselect, "buytrunks");
}
void CustomizationCameraMovement::buygloves_selected() {
  dresser_.showOnly(buygloves, glovesScript::glovesselect, "buygloves");
}
void CustomizationCameraMovement::buybeard_selected() {
  dresser_.showOnly(buybeard, BeardScript::beardselect, "buybeard");
}
void CustomizationCameraMovement::buymoustache_selected() {
  dresser_.showOnly(buymoustache, mustacheScript::mustacheselect, "buymoustache");
}
void CustomizationCameraMovement::buyhair_selected() {
  dresser_.showOnly(buyhair, hairstyleScript::hairstyleselect, "buyhair");
}
// The number used here also selects the entry of haircolors that Displaycharacter puts on
// hair_mat.
void CustomizationCameraMovement::buyhaircolor_selected() {
  dresser_.showOnly(buyhaircolor, HairColorScript::HairColorselect, "buyhaircolor");
}

}  // namespace game
