#include "game/Looks.h"

namespace game {

void LookDresser::outOfRange(const char* listName, int n) {
  if (!reported_.insert(listName).second) return;
  owner_.log(owner_.gameObject().name() + ": look number " + std::to_string(n) +
             " is outside " + listName + ", showing its first entry");
}

void LookDresser::showOnly(const std::vector<engine::Ptr<engine::GameObject>>& meshes, int n,
                           const char* listName) {
  // The chosen one is left on rather than switched off and on again: the looks are dressed
  // every frame, and each switch wakes or puts to sleep a whole tree.
  const auto* chosen = pick(meshes, n, listName);
  engine::GameObject* keep = chosen && *chosen ? chosen->get() : nullptr;
  for (const auto& m : meshes)
    if (m && m.get() != keep) m->setActive(false);
  if (keep) keep->setActive(true);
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
