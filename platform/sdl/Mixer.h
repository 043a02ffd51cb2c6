#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/sdl/Limiter.h"

struct Mix_Chunk;

namespace sdl {

// The engine's sound device on SDL_mixer: every voice plays on a mixer channel of its own;
// looping clips (music, the crowd) repeat until stopped. Clip sounds are made once (see
// synthesize) and kept. Voices are summed in floating point and the sum goes through a limiter,
// so the output stays below full scale however many sounds meet.
class MixerDevice : public engine::AudioDevice {
 public:
  // Opens the default output; null with `error` set when there is none. SDL's audio subsystem
  // must be initialised.
  static std::unique_ptr<MixerDevice> open(std::string speechDir, std::string& error);
  ~MixerDevice() override;
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // Makes the sound of every clip of the catalogue now, so no play waits for it.
  void prepare(const engine::AssetCatalog& catalog);

  void play(uint64_t voice, const engine::AudioClip& clip, float volume, bool loop) override;
  void stop(uint64_t voice) override;
  void setVolume(uint64_t voice, float volume) override;

  // The channel a voice is playing on, or -1 once it ended, was stopped or was never played.
  int channelOf(uint64_t voice) const;
  // The mixer volume (0..128) of a voice that is playing, or -1.
  int volumeOf(uint64_t voice) const;
  int sampleRate() const { return rate_; }
  int outputChannels() const { return outChannels_; }

  // The peak the output never passes (-1 dBFS).
  static constexpr float kCeiling = 0.891f;
  // Sees every block of the finished mix (interleaved float samples) on the audio thread.
  using Tap = std::function<void(const float* samples, size_t count)>;
  void setOutputTap(Tap tap);

 private:
  MixerDevice(std::string speechDir, int rate, uint16_t format, int channels);
  struct Sound {
    std::vector<uint8_t> bytes;  // in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const engine::AudioClip& clip);
  int freeChannel();
  static void postMix(void* self, uint8_t* stream, int bytes);

  std::string speechDir_;
  int rate_;
  uint16_t format_;
  int outChannels_;
  std::map<std::string, std::unique_ptr<Sound>> sounds_;
  std::vector<uint64_t> channelVoice_;  // which voice each mixer channel last started
  std::map<uint64_t, int> voices_;
  Limiter limiter_;  // audio thread only
  std::mutex tapLock_;
  Tap tap_;
};

}  // namespace sdl
