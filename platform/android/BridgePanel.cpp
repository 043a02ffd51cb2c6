/*
 * Shows a titled message in an overlay that is built on first use and then refilled. show looks
 * the panel up by object name, creates it if absent, sets both texts and switches it on. Close
 * only switches it off, so showing has to check the active flag as well as the panel's existence.
 */
#include "platform/android/BridgePanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/UiBuild.h"

namespace android {

namespace {
// Used both to create the overlay root and to find it again, so the two cannot drift apart.
constexpr const char* kObject = "BridgePanel";

BridgePanel* find(engine::Engine& e) { return engine::uibuild::findOverlay<BridgePanel>(e, kObject); }
}  // namespace

const engine::OpTable& BridgePanel::operations() const {
  static const engine::OpTable t =
      engine::OpTable::of<BridgePanel>({{"Close", &BridgePanel::Close}});
  return t;
}

void BridgePanel::show(engine::Engine& e, const std::string& title, const std::string& text) {
  BridgePanel* p = find(e);
  if (!p) {
    namespace ub = engine::uibuild;
    engine::GameObject& root = ub::overlayRoot(e, kObject, kSortOrder);
    p = root.addComponent<BridgePanel>();
    engine::GameObject& panel = ub::box(root, "BridgePanelBox", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        {600, 340}, {0.12f, 0.13f, 0.18f, 0.96f}, 24);
    engine::GameObject& head =
        ub::box(panel, "BridgePanelTitle", {0.5f, 1}, {0.5f, 1}, {0, -60}, {560, 70}, {0, 0, 0, 0});
    // Keeps this transparent strip from catching pointer input.
    head.getComponent<engine::Image>()->raycastTarget = false;
    p->title_ = &ub::label(head, "BridgePanelTitleText", "", 36, {1, 0.82f, 0.25f, 1}, true);
    engine::GameObject& body = ub::box(panel, "BridgePanelText", {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0, 10}, {560, 110}, {0, 0, 0, 0});
    body.getComponent<engine::Image>()->raycastTarget = false;
    p->text_ = &ub::label(body, "BridgePanelTextLine", "", 26, {0.9f, 0.92f, 0.96f, 1});
    ub::button(panel, "BridgePanelClose", "CLOSE", {0.5f, 0}, {0, 60}, {220, 70},
               {0.75f, 0.22f, 0.17f, 1}, *p, "Close");
  }
  // Set for new and reused panels alike, since the labels are built empty.
  p->title_->text = title;
  p->text_->text = text;
  p->gameObject().setActive(true);
}

const BridgePanel* BridgePanel::showing(engine::Engine& e) {
  BridgePanel* p = find(e);
  return p && p->gameObject().activeSelf() ? p : nullptr;
}

void BridgePanel::Close() { gameObject().setActive(false); }
// Needs the label that show creates, so read it through the panel that showing returns.
const std::string& BridgePanel::title() const { return title_->text; }
const std::string& BridgePanel::text() const { return text_->text; }

}  // namespace android
