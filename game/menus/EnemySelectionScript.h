#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Ptr;

// The roster of forty opponents: the selected index and look (shared), the stored name, and the
// preview model on the opponent selection screen. Names and looks are designer data. The match's
// opponent (match/EnemyScript) reads the selected index from here for its attack period.
class EnemySelectionScript : public engine::Behaviour {
 public:
  // ---- designer-set fields ----
  std::vector<engine::MaterialRef> skins;
  std::vector<engine::Color> skincolors;
  std::vector<engine::Color> Haircolor;
  std::vector<Ptr<GameObject>> Beards, moustachemesh, hairstylemesh;
  std::vector<engine::TextureRef> trunk_tex, backtatoo_tex, shouldertatoo_tex, chesttatoo_tex,
      shoes_tex, gloves_tex;
  engine::MaterialRef backtatoo_mat, shouldertatoo_mat, chesttatoo_mat, trunk_mat, shoes_mat,
      gloves_mat, haircolor_mat;
  // The roster: one display name and one look row (eleven numbers in the order hairstyle, beard,
  // moustache, skin colour, trunks, back tattoo, shoulder tattoo, chest tattoo, shoes, gloves,
  // hair colour) per entry.
  std::vector<std::string> names;
  std::vector<int> looks;  // 11 numbers per entry, row after row

  // ---- shared fields ----
  static int enemyindex;
  static int enemyhairstyleselected, enemybeardselected, enemymustacheselected, skincolorSelected,
      trunkselected, backtatooselected, shouldertatooselected, chesttatooselected, shoesselected,
      gloveselected, haircolorselected;
  static Ptr<EnemySelectionScript> ess;
  static void resetShared();

  std::string EnemyName;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void EnemySelection();
  void Enemyselectionnext();
  void Enemyselectionprevious();
  static void Enemyselect();
  void Displaycharacter();
};

// Stores the player's name from the text field on its own object, every frame.
class PlayerNameScript : public engine::Behaviour {
 public:
  std::string playername;
  void Update() override;
};

// Shows the stored player's name on its own label.
class PlayerNameEnable : public engine::Behaviour {
 public:
  void Update() override;
};

// Shows the stored opponent's name on its own label.
class EnemyNameEnable : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
