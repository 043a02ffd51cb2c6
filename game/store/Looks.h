#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// Every object of `meshes` off but `keep` (may be null), which is switched on. Looks are
// dressed every frame: the one shown is left on rather than switched off and on again, which
// would wake or put to sleep its whole tree each time. The opponent selection's preview
// (menus/EnemySelectionScript) shows its opponent's parts with it too.
void showOnlyObject(const std::vector<engine::Ptr<engine::GameObject>>& meshes,
                    engine::GameObject* keep);

// Dressing a model from look numbers. A number outside the list it indexes (a stored key from
// an older or edited store, a scene list shorter than the items sold) shows the list's first
// entry instead, and the owner logs it once per list.
class LookDresser {
 public:
  explicit LookDresser(const engine::Behaviour& owner) : owner_(owner) {}

  // Entry n, or the first entry; null for an empty list.
  template <class T>
  const T* pick(const std::vector<T>& list, int n, const char* listName) {
    if (list.empty()) return nullptr;
    if (n < 0 || n >= static_cast<int>(list.size())) {
      outOfRange(listName, n);
      n = 0;
    }
    return &list[static_cast<size_t>(n)];
  }

  // Entry n (or the first) on, every other entry off.
  void showOnly(const std::vector<engine::Ptr<engine::GameObject>>& meshes, int n,
                const char* listName);
  void wearTexture(const engine::MaterialRef& mat, const std::vector<engine::TextureRef>& textures,
                   int n, const char* listName);
  void wearColor(const engine::MaterialRef& mat, const std::vector<engine::Color>& colors, int n,
                 const char* listName);
  void wearColor(const std::vector<engine::MaterialRef>& mats,
                 const std::vector<engine::Color>& colors, int n, const char* listName);

 private:
  void outOfRange(const char* listName, int n);
  const engine::Behaviour& owner_;
  std::set<std::string> reported_;
};

}  // namespace game
