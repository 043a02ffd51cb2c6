/*
 * Keeps a music and a sound switch in the store and mirrors each in three objects: the one that is
 * switched and two controls, of which one shows at a time. Awake writes both keys and Start sets
 * the objects from them; after that each handler changes its key and its objects together. Opening
 * and closing the panel also stops and restarts game time, depending on the game type.
 */
#include "game/menus/SoundSystem.h"

#include "game/GameManagerScript.h"
#include "game/save/Keys.h"
#include "platform/engine/Engine.h"
#include "publisher/sdk/PelanSdk.h"

namespace game {
// ---------------------------------------------------------------- SoundSystem

void SoundSystem::describe(engine::Fields& f) {
  FIELD(Soundsystem);
  FIELD(MusicOnslider);
  FIELD(MusicOffSlider);
  FIELD(SoundOnSlider);
  FIELD(SoundoffSlider);
  FIELD(BGM);
  FIELD(AllSounds);
}

const engine::OpTable& SoundSystem::operations() const {
  static const auto table = engine::OpTable::of<SoundSystem>({
      {"MusicOn", &SoundSystem::MusicOn},
      {"MusicOff", &SoundSystem::MusicOff},
      {"SoundOn", &SoundSystem::SoundOn},
      {"SoundOff", &SoundSystem::SoundOff},
      {"settingson", &SoundSystem::settingson},
      {"SoundClose", &SoundSystem::SoundClose},
  });
  return table;
}

namespace {

bool outsideMainMenu() {
  return GameManagerScript::gameplaytype != GameManagerScript::Gameplaytype::MainMenu;
}

// The switch pair shows the control that flips the current state.
void applyState(bool on, engine::GameObject& players, engine::GameObject& showWhenOff,
                engine::GameObject& showWhenOn) {
  players.setActive(on);
  showWhenOff.setActive(!on);
  showWhenOn.setActive(on);
}

}  // namespace

// Both switches come on at every launch, whatever was stored before.
void SoundSystem::Awake() {
  engine().store().setInt(keys::Music, 1);
  engine().store().setInt(keys::Sound, 1);
}

void SoundSystem::Start() {
  auto& s = engine().store();
  // With Music at 1, BGM and MusicOffSlider are active and MusicOnslider is hidden. Any stored
  // value other than 1 counts as off.
  applyState(s.getInt(keys::Music, 0) == 1, *BGM, *MusicOnslider, *MusicOffSlider);
  applyState(s.getInt(keys::Sound, 0) == 1, *AllSounds, *SoundOnSlider, *SoundoffSlider);
}

// The pressed control hides itself and brings up its opposite. The stored value must change along
// with them, or the next Start would show the old state.
void SoundSystem::MusicOn() {
  MusicOnslider->setActive(false);
  MusicOffSlider->setActive(true);
  engine().store().setInt(keys::Music, 1);
  BGM->setActive(true);
}

void SoundSystem::MusicOff() {
  MusicOnslider->setActive(true);
  MusicOffSlider->setActive(false);
  engine().store().setInt(keys::Music, 0);
  BGM->setActive(false);
}

void SoundSystem::SoundOn() {
  SoundOnSlider->setActive(false);
  SoundoffSlider->setActive(true);
  engine().store().setInt(keys::Sound, 1);
  AllSounds->setActive(true);
}

void SoundSystem::SoundOff() {
  SoundOnSlider->setActive(true);
  SoundoffSlider->setActive(false);
  engine().store().setInt(keys::Sound, 0);
  AllSounds->setActive(false);
}

// Opening the panel asks for an interstitial every time; outside the main menu it also stops game
// time until the panel is closed.
void SoundSystem::settingson() {
  // Decided before the ad call, so nothing that call does can alter the choice.
  bool pause = outsideMainMenu();
  log("PelanSdk.Instance.ShowInterstitial()");
  Soundsystem->setActive(true);
  publisher::PelanSdk* sdk = publisher::PelanSdk::Instance();
  // The throw comes before the time scale is touched, so a missing SDK object does not leave game
  // time stopped.
  if (!sdk) throw engine::MissingReference("no PelanSdk object in the scene");
  sdk->ShowInterstitial();
  if (pause) engine().setTimeScale(0);
}

void SoundSystem::SoundClose() {
  // In the main menu the time scale is left alone, as opening the panel there did not change it.
  bool resume = outsideMainMenu();
  Soundsystem->setActive(false);
  if (resume) engine().setTimeScale(1);
}

}  // namespace game
