#pragma once

#include <vector>

#include "game/store/Looks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// A boxer's model dressed from look numbers in the settings store, at start-up and every
// frame: the base of the player's (PlayerSelected) and the opponent's (EnemySelected) looks,
// which differ only in the keys they read.
class FighterLook : public engine::Behaviour {
 public:
  using Objects = std::vector<engine::Ptr<engine::GameObject>>;
  using Textures = std::vector<engine::TextureRef>;
  using Colors = std::vector<engine::Color>;

  Objects beards, hairs, moustaches;
  engine::MaterialRef backtatoo_mat, shouldertatoo_mat, leftshoulder_mat, chesttatoo_mat,
      trunk_mat;
  Textures glovesTexture, trunk_tex, backtatoo_tex, shouldertatoo_tex, chesttatoo_tex, shoes_tex;
  engine::MaterialRef gloves, shoes;
  Colors skincolor, moustachecolor, haircolor, beardcolor;
  engine::MaterialRef hair, moustache, beard;
  std::vector<engine::MaterialRef> skin;

  void describe(engine::Fields& f) override;

 protected:
  // The keys of one side; a null colour key leaves that material as the scene sets it.
  struct Keys {
    const char *beard, *hair, *moustache, *gloves, *skin, *haircolor, *moustachecolor,
        *beardcolor, *shoes, *backtatoo, *chesttatoo, *shouldertatoo, *trunk;
  };
  void dress(const Keys& k);
  LookDresser dresser_{*this};
};

}  // namespace game
