/*
 * Turns the numbers stored under one side's keys into a dressed model. A derived class passes its
 * keys to dress, which reads each number and hands it to the dresser with the matching list of
 * meshes, textures or colours. No number is kept between calls, so a changed setting shows at the
 * next call.
 */
#include "game/store/FighterLook.h"

#include "platform/engine/Engine.h"

namespace game {

void FighterLook::describe(engine::Fields& f) {
  FIELD(beards);
  FIELD(hairs);
  FIELD(moustaches);
  FIELD(backtatoo_mat);
  FIELD(shouldertatoo_mat);
  FIELD(leftshoulder_mat);
  FIELD(chesttatoo_mat);
  FIELD(trunk_mat);
  FIELD(glovesTexture);
  FIELD(trunk_tex);
  FIELD(backtatoo_tex);
  FIELD(shouldertatoo_tex);
  FIELD(chesttatoo_tex);
  FIELD(shoes_tex);
  FIELD(gloves);
  FIELD(shoes);
  FIELD(skincolor);
  FIELD(moustachecolor);
  FIELD(haircolor);
  FIELD(beardcolor);
  FIELD(hair);
  FIELD(moustache);
  FIELD(beard);
  FIELD(skin);
}

// Each key is read at the step that uses it.
void FighterLook::dress(const Keys& k) {
  auto& s = engine().store();
  // A missing key reads as 0, so a part that was never chosen uses number 0 of its list.
  auto read = [&](const char* key) { return s.getInt(key, 0); };
  dresser_.showOnly(beards, read(k.beard), "beards");
  dresser_.showOnly(hairs, read(k.hair), "hairs");
  dresser_.showOnly(moustaches, read(k.moustache), "moustaches");
  dresser_.wearTexture(gloves, glovesTexture, read(k.gloves), "glovesTexture");
  dresser_.wearColor(skin, skincolor, read(k.skin), "skincolor");
  dresser_.wearColor(hair, haircolor, read(k.haircolor), "haircolor");
  // Only the moustache and beard colour keys are tested for null; the other eleven are read
  // unconditionally and must be supplied.
  if (k.moustachecolor)
    dresser_.wearColor(moustache, moustachecolor, read(k.moustachecolor), "moustachecolor");
  if (k.beardcolor) dresser_.wearColor(beard, beardcolor, read(k.beardcolor), "beardcolor");
  dresser_.wearTexture(shoes, shoes_tex, read(k.shoes), "shoes_tex");
  dresser_.wearTexture(backtatoo_mat, backtatoo_tex, read(k.backtatoo), "backtatoo_tex");
  dresser_.wearTexture(chesttatoo_mat, chesttatoo_tex, read(k.chesttatoo), "chesttatoo_tex");
  // Both shoulders always wear the same tattoo.
  dresser_.wearTexture(shouldertatoo_mat, shouldertatoo_tex, read(k.shouldertatoo),
                       "shouldertatoo_tex");
  // The left shoulder has its own material but shares the texture list and the key with the line
  // above.
  dresser_.wearTexture(leftshoulder_mat, shouldertatoo_tex, read(k.shouldertatoo),
                       "shouldertatoo_tex");
  dresser_.wearTexture(trunk_mat, trunk_tex, read(k.trunk), "trunk_tex");
}

}  // namespace game
