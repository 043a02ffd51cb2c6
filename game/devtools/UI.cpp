#include "game/devtools/UI.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace game {

void UI::describe(engine::Fields& f) { FIELD(anniu); }

void UI::Start() {
  const engine::TextureRef sprite = engine().assets().texture("2_btn");
  if (!sprite) throw engine::MissingReference("no texture \"2_btn\"");
  const auto& children = gameObject().children();
  if (children.size() < 9)
    throw engine::MissingReference("needs nine children, has " + std::to_string(children.size()));
  for (size_t i = 0; i < 9; ++i) {
    engine::GameObject& child = *children[i];
    child.require<engine::Image>().sprite = sprite;
    // Only decoded pictures have a pixel size; a drawn one keeps the size it was given.
    if (engine::RectTransform* rect = child.rectTransform(); rect && sprite->width > 0)
      rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    child.transform().setLocalPosition({53.1f, 0, 0});
  }
}

}  // namespace game
