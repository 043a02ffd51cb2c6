#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace game {

// The settings panel: music and sound switches, on at every launch; opening it outside the main
// menu stops game time.
class SoundSystem : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> Soundsystem;
  engine::Ptr<engine::GameObject> MusicOnslider;
  engine::Ptr<engine::GameObject> MusicOffSlider;
  engine::Ptr<engine::GameObject> SoundOnSlider;
  engine::Ptr<engine::GameObject> SoundoffSlider;
  engine::Ptr<engine::GameObject> BGM;
  engine::Ptr<engine::GameObject> AllSounds;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Awake() override;
  void Start() override;

  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void settingson();
  void SoundClose();
};

}  // namespace game
