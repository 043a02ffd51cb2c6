#pragma once

#include <cstdint>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"

namespace engine {

class AudioSource;

// What actually makes sound: the window's mixer. Headless runs have none.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(uint64_t voice) = 0;
  virtual void setVolume(uint64_t voice, float volume) = 0;
};

// Plays one clip at a time. A source switched off, or under a parent switched off, is silent.
class AudioSource : public Behaviour {
 public:
  ClipRef clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  void play();
  void stop();
  void setVolume(float v);
  void setMute(bool m);
  bool isPlaying() const;

 private:
  uint64_t voice_ = 0;
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
