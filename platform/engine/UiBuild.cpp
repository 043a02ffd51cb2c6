/*
 * Creates UI elements from code: a canvas root that stays across scene loads, and boxes, texts and
 * buttons to hang under a parent. A button is a box with a Button component and a label as its
 * child, wired to an operation on an existing component.
 */
#include "platform/engine/UiBuild.h"

#include "platform/engine/Engine.h"

namespace engine::uibuild {

GameObject& overlayRoot(Engine& e, const std::string& name, int sortOrder) {
  GameObject& root = e.createObject(name);
  auto* rt = root.addComponent<RectTransform>();
  // Anchors from 0 to 1 with no added size fill the whole canvas, 720 x 1280.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  root.addComponent<Canvas>()->sortOrder = sortOrder;
  e.dontDestroyOnLoad(root);
  return root;
}

GameObject& box(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 position, Vec2 size, Color color, float cornerRadius) {
  GameObject& o = parent.engine().createObject(name, &parent);
  auto* rt = o.addComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  auto* img = o.addComponent<Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return o;
}

Label& label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
             Color color, bool bold) {
  GameObject& o = parent.engine().createObject(name, &parent);
  auto* rt = o.addComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* l = o.addComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->bold = bold;
  return *l;
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& text,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color, Behaviour& target,
                   const std::string& op) {
  // Passing one anchor for both corners keeps size absolute, so the button does not stretch with
  // its parent.
  GameObject& o = box(parent, name, anchor, anchor, position, size, color, 18);
  auto* b = o.addComponent<Button>();
  SceneAction a;
  a.target = Ptr<GameObject>(&target.gameObject());
  // Button::click picks the component by this type name, so among several of one type on the
  // object the first is called.
  a.component = target.typeName();
  a.op = op;
  b->onClick.push_back(a);
  // Labels do not take the pointer by default, so a press on the text lands on the box behind it.
  label(o, name + "Text", text, 34, {1, 1, 1, 1}, true);
  return o;
}

}  // namespace engine::uibuild
