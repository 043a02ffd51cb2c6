#include "platform/android/Toast.h"

#include "platform/engine/Engine.h"
#include "platform/engine/UiBuild.h"

namespace android {

namespace {
constexpr const char* kObject = "ToastOverlay";

ToastOverlay* find(engine::Engine& e) { return engine::uibuild::findOverlay<ToastOverlay>(e, kObject); }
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
