#pragma once

#include <cstdint>
#include <vector>

#include "game/store/Looks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// The store screen, on its camera: pages through the thirteen categories, glides to each
// category's viewpoint on the preview boxer, shows the category's panel and the preview markers,
// dresses the preview boxer in the items last tapped, and refreshes every item button.
class CustomizationCameraMovement : public engine::Behaviour {
 public:
  enum class upgradeType : int32_t {
    skincolor = 0,
    Belt,
    backtatoo,
    shouldertatoo,
    tatoochest,
    grainprotector,
    shoes,
    trunks,
    gloves,
    beard,
    moustache,
    hairstyle,
    haircolor,
    Carrier = 13
  };

  using Objects = std::vector<engine::Ptr<engine::GameObject>>;

  // ---- designer-set fields ----
  // Item buttons by category.
  Objects skincolor, belt, backtatoo, shouldertatoo, tatoochest, grainprotector, shoes, trunks,
      gloves, beard, moustache, hairstyle, haircolor;
  // Preview markers by category, one per item number.
  Objects buyskins, buybelts, buybacktatoo, buyshouldertatoo, buychesttatoo, buygoinprotector,
      buyshoes, buytrunks, buygloves, buybeard, buymoustache, buyhair, buyhaircolor;
  std::vector<engine::MaterialRef> skins;
  std::vector<engine::Color> skincolors, haircolors;
  Objects Beards, moustachemesh, hairstylemesh;
  // The belt and groin protector items on the preview boxer, by item number: what the player
  // buys should be seen on the boxer, not only on its marker.
  Objects belts, groinprotectors;
  static int32_t skincolorselected;
  Objects to, target;  // by category: the camera's anchor and the point it looks at
  Objects Items, UIselected, UiselectedItems;
  std::vector<engine::TextureRef> trunk_tex, backtatoo_tex, shouldertatoo_tex, chesttatoo_tex,
      shoes_tex, gloves_tex;
  engine::MaterialRef hair_mat, backtatoo_mat, shouldertatoo_mat, chesttatoo_mat, trunk_mat,
      shoes_mat, gloves_mat;
  float speed = 0.1f;
  upgradeType upgradetype = upgradeType::skincolor;
  engine::Ptr<engine::GameObject> customizedPlayer;

  // ---- shared fields ----
  static int32_t i;  // the page shown: the category's upgradeType value
  static upgradeType ut;
  static engine::Ptr<CustomizationCameraMovement> ccm;
  static void resetShared();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void next();
  void previous();
  void skin1();
  void skin2();
  void skin3();
  void enumsetting();
  void Displaycharacter();
  void updatedisplayprice();

  void buyskins_selected();
  void buybelts_selected();
  void buybacktatoo_selected();
  void buyshouldertatoo_selected();
  void buychesttatoo_selected();
  void buygoinprotector_selected();
  void buyshoes_selected();
  void buytrunks_selected();
  void buygloves_selected();
  void buybeard_selected();
  void buymoustache_selected();
  void buyhair_selected();
  void buyhaircolor_selected();

 private:
  void playOnModel(const char* state);
  void showPage(const Objects& perCategory, const char* listName);
  LookDresser dresser_{*this};
};

}  // namespace game
