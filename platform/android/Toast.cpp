#include "platform/android/Toast.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/UiBuild.h"

namespace android {

namespace {
constexpr const char* kObject = "ToastOverlay";

ToastOverlay* find(engine::Engine& e) { return engine::uibuild::findOverlay<ToastOverlay>(e, kObject); }

// The bar's height for `text`. The engine has no font metrics (headless draws nothing), so the
// lines are reckoned: a line of the bar holds about 45 characters at this size, and words that
// do not fit move down, so 40 are counted. A long message (one naming a settings path) then
// stays on its bar rather than spilling over the screen.
float barHeight(const std::string& text) {
  size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  const size_t lines = std::max<size_t>(1, (chars + 39) / 40);
  return std::max(86.0f, 24.0f + 34.0f * static_cast<float>(lines));
}
}  // namespace

void ToastOverlay::show(engine::Engine& e, const std::string& text) {
  e.write("Toast: " + text);
  ToastOverlay* t = find(e);
  if (!t) {
    namespace ub = engine::uibuild;
    engine::GameObject& root = ub::overlayRoot(e, kObject, kSortOrder);
    t = root.addComponent<ToastOverlay>();
    engine::GameObject& bar = ub::box(root, "ToastBar", {0.5f, 0}, {0.5f, 0}, {0, 150}, {660, 86},
                                      {0.1f, 0.1f, 0.12f, 0.92f}, 43);
    bar.getComponent<engine::Image>()->raycastTarget = false;
    t->label_ = &ub::label(bar, "ToastText", "", 28, {1, 1, 1, 1});
  }
  t->label_->text = text;
  t->label_->gameObject().parent()->rectTransform()->sizeDelta.y = barHeight(text);
  t->left_ = kSeconds;
  t->gameObject().setActive(true);
}

const ToastOverlay* ToastOverlay::showing(engine::Engine& e) {
  ToastOverlay* t = find(e);
  return t && t->gameObject().activeSelf() ? t : nullptr;
}

const std::string& ToastOverlay::text() const { return label_->text; }

void ToastOverlay::Update() {
  left_ -= engine().unscaledDeltaTime();
  if (left_ <= 0) gameObject().setActive(false);
}

}  // namespace android
