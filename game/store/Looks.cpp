/*
 * Dresses a model from look numbers by switching meshes on and off or writing a texture or colour
 * into materials. The LookDresser methods share pick, which turns a number into a list entry, and
 * outOfRange, which reports a replaced number.
 */
#include "game/store/Looks.h"

namespace game {

void LookDresser::outOfRange(const char* listName, int n) {
  // insert reports false for a list name already in the set, so dressing every frame logs one line
  // per list, even when the bad number changes.
  if (!reported_.insert(listName).second) return;
  owner_.log(owner_.gameObject().name() + ": look number " + std::to_string(n) +
             " is outside " + listName + ", showing its first entry");
}

void showOnlyObject(const std::vector<engine::Ptr<engine::GameObject>>& meshes,
                    engine::GameObject* keep) {
  for (const auto& m : meshes)
    if (m && m.get() != keep) m->setActive(false);
  if (keep) keep->setActive(true);
}

void LookDresser::showOnly(const std::vector<engine::Ptr<engine::GameObject>>& meshes, int n,
                           const char* listName) {
  // chosen is null only for an empty list, where there is nothing to switch; a set entry that
  // holds no object turns the others off.
  const auto* chosen = pick(meshes, n, listName);
  showOnlyObject(meshes, chosen ? chosen->get() : nullptr);
}

void LookDresser::wearTexture(const engine::MaterialRef& mat,
                              const std::vector<engine::TextureRef>& textures, int n,
                              const char* listName) {
  if (const engine::TextureRef* t = pick(textures, n, listName); t && mat) mat->texture = *t;
}

void LookDresser::wearColor(const engine::MaterialRef& mat,
                            const std::vector<engine::Color>& colors, int n,
                            const char* listName) {
  if (const engine::Color* c = pick(colors, n, listName); c && mat) mat->color = *c;
}

void LookDresser::wearColor(const std::vector<engine::MaterialRef>& mats,
                            const std::vector<engine::Color>& colors, int n,
                            const char* listName) {
  if (const engine::Color* c = pick(colors, n, listName))
    for (const auto& m : mats)
      if (m) m->color = *c;
}

}  // namespace game
