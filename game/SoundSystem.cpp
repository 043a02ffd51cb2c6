/*
 * Describes the sound settings component to the engine, listing its sliders and sound objects as
 * fields and offering the on, off, open and close actions as operations called by name.
 */
#include "game/SoundSystem.h"

#include "platform/engine/Engine.h"

namespace game {
// ---------------------------------------------------------------- SoundSystem

void SoundSystem::describe(engine::Fields& f) {
  // The member names mix their capitals, as in MusicOnslider beside MusicOffSlider, so copy them
  // exactly when referring to them elsewhere.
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

void SoundSystem::Awake() {}
void SoundSystem::Start() {}
void SoundSystem::MusicOn() {}
void SoundSystem::MusicOff() {}
void SoundSystem::SoundOn() {}
void SoundSystem::SoundOff() {}
void SoundSystem::settingson() {}
void SoundSystem::SoundClose() {}

}  // namespace game
