/*
 * Moves the tutorial through its knock-down by switching groups of scene objects on and off and
 * changing sound levels. The first cut-scene hides the ring and creates the eye overlay, the
 * second swaps the cut-scene objects and queues restarttut, which brings the ring back. The steps
 * expect that order, since each switches off what the one before it switched on.
 */
#include "game/tutorial/TutorialManager.h"

#include "game/Switches.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace game {

Ptr<TutorialManager> TutorialManager::tutmng;

// The static pointer outlives the instance that Start stored in it, so it needs clearing
// separately.
void TutorialManager::resetShared() { tutmng = nullptr; }

void TutorialManager::describe(engine::Fields& f) {
  FIELD(BGM);
  FIELD(Hearbeatsound);
  FIELD(Audience);
  FIELD(refreecutscene1);
  FIELD(refreecutscene2);
  FIELD(playertut);
  FIELD(enemytut);
  FIELD(playercamera);
  FIELD(eyesUI);
  FIELD(refree);
  FIELD(TutorialComplete);
  FIELD(continueaftertrained);
}

const engine::OpTable& TutorialManager::operations() const {
  static const auto table = engine::OpTable::of<TutorialManager>({
      {"refreefirstcutscene", &TutorialManager::refreefirstcutscene},
      {"refreesecondcutscene", &TutorialManager::refreesecondcutscene},
      {"restarttut", &TutorialManager::restarttut},
  });
  return table;
}

void TutorialManager::Start() { tutmng = Ptr<TutorialManager>(this); }

// The crowd sits with the other sound effects, where the sound switch reaches it, rather than
// under the tutorial; it comes and goes with the tutorial all the same.
void TutorialManager::OnEnable() {
  if (Audience) Audience->setActive(true);
}
void TutorialManager::OnDisable() {
  if (Audience) Audience->setActive(false);
}

namespace {
void volume(const Ptr<GameObject>& o, float v) { o->require<engine::AudioSource>().setVolume(v); }
}  // namespace

void TutorialManager::refreefirstcutscene() {
  Hearbeatsound->setActive(true);
  volume(Hearbeatsound, 1);
  volume(BGM, 0.5f);
  volume(Audience, 0.5f);
  refreecutscene1->setActive(true);
  refreecutscene2->setActive(false);
  switchObjects(
      {&continueaftertrained, &TutorialComplete, &playertut, &enemytut, &refree, &playercamera},
      false);
  // The new overlay is not kept in a field; restarttut looks for it by its tag.
  engine().instantiate(eyesUI);
  log("from here");
}

void TutorialManager::refreesecondcutscene() {
  Hearbeatsound->setActive(false);
  // Up from the 0.5 of the first cut-scene; restarttut sets no volumes, so 0.8 stays.
  volume(BGM, 0.8f);
  volume(Audience, 0.8f);
  refreecutscene1->setActive(false);
  refreecutscene2->setActive(true);
  // The text must match a key in operations().
  invoke("restarttut", 3);
}

void TutorialManager::restarttut() {
  switchObjects({&refreecutscene1, &refreecutscene2}, false);
  switchObjects(
      {&playertut, &enemytut, &refree, &playercamera, &continueaftertrained, &TutorialComplete},
      true);
  // Finds nothing when the get-up has already removed the overlay.
  if (GameObject* eyes = engine().findWithTag("eyesUI")) engine().destroy(*eyes);
}

}  // namespace game
