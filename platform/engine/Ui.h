#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// The canvas is 720 x 1280 units, origin at the bottom left, y up.
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Places a UI element inside its parent's rectangle by anchors, pivot, position and size.
class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void describe(Fields& f) override;
  // The rectangle on the canvas, with the object's and its parents' scale.
  Rect worldRect() const;
  Vec2 pivotPoint() const;
  Rect parentRect() const;
  // Pointer position to the rectangle's local space (origin at the pivot).
  Vec2 toLocal(Vec2 canvasPoint) const;
};

// Marks the root of a UI tree; higher sort orders draw later and take the pointer first.
class Canvas : public Behaviour {
 public:
  int sortOrder = 0;
  void describe(Fields& f) override;
};

class Image : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  TextureRef sprite;
  float fillAmount = 1;
  std::string fillMethod = "none";  // none, horizontal, vertical, radial
  bool raycastTarget = true;
  float cornerRadius = 0;  // drawing hint, canvas units
  void describe(Fields& f) override;
};

class Label final : public Behaviour {
 public:
  std::string text;
  float fontSize = 32;
  Color color{1, 1, 1, 1};
  std::string align = "center";  // left, center, right
  bool bold = false;
  bool raycastTarget = false;
  void describe(Fields& f) override;
};

class Button : public Behaviour {
 public:
  std::vector<SceneAction> onClick;
  bool interactable = true;
  Color pressedTint{0.75f, 0.75f, 0.75f, 1};
  // The look of a control that takes no taps, so it does not pass for one that does: what it
  // and everything on it are drawn through.
  Color disabledTint{1, 1, 1, 1};
  void describe(Fields& f) override;
  void click();
  bool pressed() const { return pressed_; }

 private:
  friend class UiEvents;
  bool pressed_ = false;
};

// A one-line text field: a click focuses it, typing edits it.
class TextInput final : public Behaviour {
 public:
  std::string text;
  std::string placeholder;
  int maxLength = 16;
  float fontSize = 32;
  Color color{0, 0, 0, 1};
  bool focused = false;
  void describe(Fields& f) override;
  void Update() override;
};

struct PointerEvent {
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
};

// Implemented by components that take the pointer's press, drag and release on their element.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
};

// Lets the player move a UI element by dragging it.
class Draggable : public Behaviour, public PointerHandler {
 public:
  void OnDrag(const PointerEvent& e) override;
};

// Routes the primary pointer to UI elements: press, drag, release and clicks on buttons.
class UiEvents {
 public:
  explicit UiEvents(Engine& e) : engine_(e) {}
  void dispatch();
  // Topmost UI element that takes the pointer at a canvas point, or null.
  GameObject* raycast(Vec2 p) const;
  // The object whose component handles the pointer for a hit element (it or a parent).
  GameObject* handlerFor(GameObject* hit) const;

 private:
  Engine& engine_;
  Ptr<GameObject> pressed_;
  Vec2 last_;
};

}  // namespace engine
