/*
 * Works out where UI elements lie on the canvas and turns the primary pointer into presses, drags,
 * releases and clicks. Rectangles are computed anew from the parent chain on each query, so a
 * moved or rescaled parent shows at once. A press runs through raycast to the topmost element and
 * through handlerFor to the object that answers it; pressed_ keeps that object until release, when
 * its buttons may click and run their scene actions.
 */
#include "platform/engine/Ui.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

// ---------------------------------------------------------------- RectTransform

void RectTransform::describe(Fields& f) {
  FIELD(anchorMin);
  FIELD(anchorMax);
  FIELD(pivot);
  FIELD(anchoredPosition);
  FIELD(sizeDelta);
}

namespace {
// rect already includes scale, which is the product of the local scales down the chain of parents.
struct Placed {
  Rect rect;
  Vec2 pivot;
  Vec2 scale{1, 1};
};

// Recurses up until a parent has no RectTransform; from there the whole canvas at scale 1 is the
// frame. With default fields directly under the canvas, the pivot lands at (360, 640) and the
// rectangle is {310, 590, 100, 100}. A local scale of 2 grows it about the pivot to {260, 540,
// 200, 200}.
Placed place(const GameObject& o) {
  const RectTransform* r = o.rectTransform();
  Placed parent;
  const GameObject* p = o.parent();
  if (p && p->rectTransform()) {
    parent = place(*p);
  } else {
    parent.rect = {0, 0, kCanvasWidth, kCanvasHeight};
  }
  Vec3 ls = o.transform().localScale();
  Placed out;
  out.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  if (!r) {
    out.rect = parent.rect;
    out.pivot = parent.rect.center();
    return out;
  }
  // Anchors and offsets are in the parent's unscaled units; the parent's scale then applies
  // about the parent's pivot.
  const Rect& pr = parent.rect;
  // The parent's rectangle is already scaled, so its scale is divided out before anchors are
  // applied. A parent scaled to zero counts as having no size, which avoids dividing by zero.
  float uw = parent.scale.x != 0 ? pr.w / parent.scale.x : 0;
  float uh = parent.scale.y != 0 ? pr.h / parent.scale.y : 0;
  float ax0 = r->anchorMin.x * uw, ax1 = r->anchorMax.x * uw;
  float ay0 = r->anchorMin.y * uh, ay1 = r->anchorMax.y * uh;
  // sizeDelta is added to the span between the anchors. In a parent 400 wide, anchors 0.25 and
  // 0.75 span 200, so a sizeDelta of -20 gives 180; equal anchors leave sizeDelta as the full
  // size.
  float w = (ax1 - ax0) + r->sizeDelta.x;
  float h = (ay1 - ay0) + r->sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * r->pivot.x + r->anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * r->pivot.y + r->anchoredPosition.y;
  Vec2 pivotWorld{pr.x + px * parent.scale.x, pr.y + py * parent.scale.y};
  out.pivot = pivotWorld;
  float sw = w * out.scale.x, sh = h * out.scale.y;
  out.rect = {pivotWorld.x - r->pivot.x * sw, pivotWorld.y - r->pivot.y * sh, sw, sh};
  return out;
}
}  // namespace

Rect RectTransform::worldRect() const { return place(gameObject()).rect; }
Vec2 RectTransform::pivotPoint() const { return place(gameObject()).pivot; }

Rect RectTransform::parentRect() const {
  const GameObject* p = gameObject().parent();
  if (p && p->rectTransform()) return place(*p).rect;
  return {0, 0, kCanvasWidth, kCanvasHeight};
}

Vec2 RectTransform::toLocal(Vec2 canvasPoint) const {
  Placed pl = place(gameObject());
  // A zero scale is replaced by 1 to keep the division finite. At scale 2, a point 30 units right
  // of the pivot gives a local x of 15.
  float sx = pl.scale.x != 0 ? pl.scale.x : 1, sy = pl.scale.y != 0 ? pl.scale.y : 1;
  return {(canvasPoint.x - pl.pivot.x) / sx, (canvasPoint.y - pl.pivot.y) / sy};
}

// ---------------------------------------------------------------- widgets

void Canvas::describe(Fields& f) { FIELD(sortOrder); }

void Image::describe(Fields& f) {
  FIELD(color);
  FIELD(sprite);
  FIELD(fillAmount);
  FIELD(fillMethod);
  FIELD(raycastTarget);
  FIELD(cornerRadius);
}

void Label::describe(Fields& f) {
  FIELD(text);
  FIELD(fontSize);
  FIELD(color);
  FIELD(align);
  FIELD(bold);
  FIELD(raycastTarget);
}

void Button::describe(Fields& f) {
  FIELD(onClick);
  FIELD(interactable);
  FIELD(pressedTint);
  FIELD(disabledTint);
}

// Runs the actions in list order. One without an operation only switches its target on or off; a
// destroyed target is logged and the remaining actions still run.
void Button::click() {
  if (!interactable) return;
  // Copy: an action may switch or rebuild the objects that hold this list.
  std::vector<SceneAction> actions = onClick;
  for (const SceneAction& a : actions) {
    GameObject* t = a.target.get();
    if (!t) {
      engine().write("button '" + gameObject().name() + "': target was destroyed");
      continue;
    }
    if (a.op.empty()) {
      t->setActive(a.setActive);
      continue;
    }
    // An empty component name matches every component. The first match that knows the operation
    // takes it, and the break ends the walk before a component list the operation may have changed
    // is used again.
    for (auto& c : t->components()) {
      if (!a.component.empty() && c->typeName() != a.component) continue;
      if (const OpTable::Entry* e = c->operations().find(a.op)) {
        // An operation that takes a text is told which button was clicked, by its name.
        if (e->takesText) {
          Behaviour* b = c.get();
          const std::string self = gameObject().name();
          engine().guarded(b, e->name.c_str(), [b, e, &self] { e->run(*b, self); });
        } else {
          c->call(a.op);
        }
        break;
      }
    }
  }
}

void TextInput::describe(Fields& f) {
  FIELD(text);
  FIELD(placeholder);
  FIELD(maxLength);
  FIELD(fontSize);
  FIELD(color);
}

void TextInput::Update() {
  if (!focused) return;
  const Input& in = engine().input();
  for (char ch : in.typedText()) {
    if (static_cast<int>(text.size()) >= maxLength) break;
    // Control characters are dropped. The cast matters where char is signed: bytes of multi-byte
    // UTF-8 characters would be negative there and fail the test.
    if (static_cast<unsigned char>(ch) >= 32) text.push_back(ch);
  }
  if (in.keyDown(Key::Backspace) && !text.empty()) {
    // Remove one UTF-8 character.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    // i now stands on the character's first byte. For the bytes 61 C3 A9 it moves from 2 to 1, so
    // only 61 stays.
    text.erase(i);
  }
  if (in.keyDown(Key::Return)) focused = false;
}

void Draggable::OnDrag(const PointerEvent& e) {
  Vec3 p = transform().position();
  transform().setPosition({p.x + e.delta.x, p.y + e.delta.y, p.z});
}

// ---------------------------------------------------------------- pointer routing

namespace {
// Only enabled() is checked here because hitIn has already turned away inactive objects.
bool takesPointer(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
    if (auto* lab = dynamic_cast<const Label*>(c.get()); lab && lab->raycastTarget) return true;
    if (dynamic_cast<const TextInput*>(c.get())) return true;
  }
  return false;
}

// Last drawn first: later siblings and children lie on top.
GameObject* hitIn(GameObject& o, Vec2 p) {
  if (!o.activeInHierarchy()) return nullptr;
  // Children are tried before the object's own rectangle and are not clipped to it, so a child
  // that sticks out of its parent can still be hit.
  for (auto it = o.children().rbegin(); it != o.children().rend(); ++it)
    if (GameObject* h = hitIn(**it, p)) return h;
  if (o.rectTransform() && takesPointer(o) && o.rectTransform()->worldRect().contains(p)) return &o;
  return nullptr;
}

// A Button counts even when it is not interactable, so it absorbs the press instead of letting a
// parent have it.
bool handles(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const PointerHandler*>(c.get()) ||
        dynamic_cast<const TextInput*>(c.get()))
      return true;
  }
  return false;
}
}  // namespace

GameObject* UiEvents::raycast(Vec2 p) const {
  std::vector<std::pair<int, GameObject*>> canvases;
  for (auto& r : engine_.roots()) {
    if (!r->activeInHierarchy()) continue;
    if (auto* c = r->getComponent<Canvas>()) canvases.emplace_back(c->sortOrder, r.get());
  }
  // Highest sort order first; among equals the later root lies on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<std::pair<int, GameObject*>> ordered;
  // Each run of equal sort orders is appended backwards. Roots A(0), B(5), C(5) sort to B, C, A
  // and end up as C, B, A.
  for (size_t i = 0; i < canvases.size();) {
    size_t j = i;
    while (j < canvases.size() && canvases[j].first == canvases[i].first) ++j;
    for (size_t k = j; k-- > i;) ordered.push_back(canvases[k]);
    i = j;
  }
  for (auto& [order, root] : ordered) {
    (void)order;
    if (GameObject* h = hitIn(*root, p)) return h;
  }
  return nullptr;
}

GameObject* UiEvents::handlerFor(GameObject* hit) const {
  // The climb lets a press on a button's text or icon reach the button itself.
  for (GameObject* o = hit; o; o = o->parent())
    if (handles(*o)) return o;
  return nullptr;
}

void UiEvents::dispatch() {
  const Pointer& p = engine_.input().uiPointer();
  if (!p.down && !p.held && !p.up) return;
  PointerEvent ev{p.position, p.position - last_, p.pressPosition};

  if (p.down) {
    GameObject* hit = raycast(p.position);
    GameObject* target = handlerFor(hit);
    // A press anywhere else takes the focus from text fields.
    for (Behaviour* b : engine_.allComponents())
      if (auto* t = dynamic_cast<TextInput*>(b); t && &t->gameObject() != target)
        t->focused = false;
    // Any element that takes the pointer keeps the press from the screen, not only controls:
    // a press on a panel over the fight is not meant for the fighter behind it either.
    if (hit) engine_.input().claimPress();
    // The pointer reads as null once the object is destroyed, so the drag and release steps test
    // it first.
    pressed_ = Ptr<GameObject>(target);
    // last_ may date from an earlier gesture, and the jump from there is not a movement of this
    // press.
    ev.delta = {0, 0};
    if (target) {
      for (auto& c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        // A button that is not interactable at the press cannot click at the release, even if it
        // is enabled in between.
        if (auto* b = dynamic_cast<Button*>(c.get())) b->pressed_ = b->interactable;
        if (auto* t = dynamic_cast<TextInput*>(c.get())) t->focused = true;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
          Behaviour* self = c.get();
          engine_.guarded(self, "OnPointerDown", [h, &ev] { h->OnPointerDown(ev); });
        }
      }
    }
  } else if (p.held && pressed_ && (ev.delta.x != 0 || ev.delta.y != 0)) {
    // The drag goes to the object that took the press, wherever the pointer is now.
    GameObject* target = pressed_.get();
    for (auto& c : target->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
        Behaviour* self = c.get();
        engine_.guarded(self, "OnDrag", [h, &ev] { h->OnDrag(ev); });
      }
    }
  }

  // Not an else branch: a press and release within one dispatch still make a click.
  if (p.up) {
    if (GameObject* target = pressed_.get()) {
      // Found before any OnPointerUp handler can move things. Releasing over a child of the button
      // still counts, since handlerFor climbs to the same object.
      GameObject* under = handlerFor(raycast(p.position));
      std::vector<Button*> clicked;
      for (auto& c : target->components()) {
        if (auto* b = dynamic_cast<Button*>(c.get())) {
          if (b->pressed_ && under == target && b->isActiveAndEnabled()) clicked.push_back(b);
          // Cleared ahead of the active check below, so a button disabled during the press does
          // not stay pressed.
          b->pressed_ = false;
        }
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
          Behaviour* self = c.get();
          engine_.guarded(self, "OnPointerUp", [h, &ev] { h->OnPointerUp(ev); });
        }
      }
      pressed_ = Ptr<GameObject>();
      // Clicks wait until the component loop is over and pressed_ is cleared, because their
      // actions may switch or rebuild objects.
      for (Button* b : clicked) engine_.guarded(b, "click", [b] { b->click(); });
    }
  }
  last_ = p.position;
}

}  // namespace engine
