/*
 * Drives the quit dialog, the buttons and back key that lead to it, and the mask behind the
 * publisher's panels. A press of Escape goes from RateMoreGame to PelanSdk::OnQuitGame, which
 * finds the dialog through QuitGameNormal::Instance and shows it. Rating and the publisher's page
 * also go through PelanSdk, so a scene using those buttons needs that object.
 */
#include "publisher/dialogs/QuitGameNormal.h"

#include "platform/engine/Engine.h"
#include "publisher/sdk/PelanSdk.h"
#include "publisher/sdk/SoleInstance.h"

namespace publisher {

engine::Ptr<QuitGameNormal> QuitGameNormal::_instance;

namespace {
// Throws rather than returning null, so the callers below can use the result without a test.
PelanSdk& sdk() {
  PelanSdk* s = PelanSdk::Instance();
  if (!s) throw engine::MissingReference("no PelanSdk object in the scene");
  return *s;
}
}  // namespace

void QuitGameNormal::describe(engine::Fields& f) { f.field("quitgameObj", quitgameObj); }

const engine::OpTable& QuitGameNormal::operations() const {
  static const engine::OpTable t = engine::OpTable::of<QuitGameNormal>({
      {"ShowUI", &QuitGameNormal::ShowUI},
      {"UnShowUI", &QuitGameNormal::UnShowUI},
      {"RateApp", &QuitGameNormal::RateApp},
      {"MoreGame", &QuitGameNormal::MoreGame},
      {"QuitGame", &QuitGameNormal::QuitGame},
  });
  return t;
}

void QuitGameNormal::Awake() {
  claimSoleInstance(_instance, *this);
}

// Only quitgameObj is switched, not the object this component sits on; it must be set before
// either method runs.
void QuitGameNormal::ShowUI() { quitgameObj->setActive(true); }
void QuitGameNormal::UnShowUI() { quitgameObj->setActive(false); }
void QuitGameNormal::RateApp() { sdk().RateApp(); }
void QuitGameNormal::MoreGame() { sdk().OpenMoreGame(); }
// The store is committed as the engine goes: the coins written before are kept.
void QuitGameNormal::QuitGame() { engine().quit(); }

const engine::OpTable& RateMoreGame::operations() const {
  static const engine::OpTable t = engine::OpTable::of<RateMoreGame>({
      {"OnQuit", &RateMoreGame::OnQuit},
      {"RateUs", &RateMoreGame::RateUs},
      {"OpenMoreGame", &RateMoreGame::OpenMoreGame},
  });
  return t;
}

void RateMoreGame::Update() {
  // The key only opens the dialog: pressing it again repeats setActive(true) and does not close
  // it.
  if (engine().input().keyDown(engine::Key::Escape)) OnQuit();
}
void RateMoreGame::OnQuit() { sdk().OnQuitGame(); }
void RateMoreGame::RateUs() { sdk().RateApp(); }
void RateMoreGame::OpenMoreGame() { sdk().OpenMoreGame(); }

void PanelMask::describe(engine::Fields& f) {
  f.field("popad", popad);
  f.field("moreGame", moreGame);
  f.field("quitGame", quitGame);
  f.field("mask", mask);
}

void PanelMask::Update() {
  // Worked out afresh on each frame, so code that opens or closes a panel need not know about the
  // mask. All four references must be set.
  bool any = popad->activeSelf() || moreGame->activeSelf() || quitGame->activeSelf();
  mask->setActive(any);
}

}  // namespace publisher
