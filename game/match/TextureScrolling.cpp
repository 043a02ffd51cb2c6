#include "game/match/TextureScrolling.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"

namespace game {

void TextureScrolling::describe(engine::Fields& f) { FIELD(scrollSpeed2); }

void TextureScrolling::FixedUpdate() {
  auto& mesh = gameObject().require<engine::MeshRenderer>();
  if (!mesh.material) throw engine::MissingReference("the mesh has no material to scroll");
  // Materials are shared by name: scroll a copy of our own, not every mesh that wears it.
  if (!ownCopy_) {
    mesh.material = std::make_shared<engine::Material>(*mesh.material);
    ownCopy_ = true;
  }
  mesh.material->textureOffset = {static_cast<float>(engine().time()) * scrollSpeed2, 0};
}

}  // namespace game
