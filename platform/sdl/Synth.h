#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"

namespace sdl {

// Mono samples in -1..1 at `rate` samples a second.
struct Pcm {
  int rate = 44100;
  std::vector<float> samples;

  float seconds() const { return rate > 0 ? static_cast<float>(samples.size()) / rate : 0; }
  float peak() const;
  float rms() const;
  // How loud it sounds at its loudest: the RMS of its loudest 100 ms (all of it when shorter).
  float loudness() const;
};

// The sound of a clip from its catalogue recipe. "synth" clips are made here (bell, punch, hit,
// heartbeat, beep, tick, crowd, click, music with a mood); "speak" clips are read from
// `<speechDir>/<clip name>.wav` and, when that file is missing or unreadable, stand in as a
// short voiced tone pattern with one pulse per syllable. Anything else gets a plain beep, so no
// clip is ever silent. Each kind is set to a loudness of its own (see kLoudness in Synth.cpp):
// the announcer well above the fight, the impacts above the rest of it.
Pcm synthesize(const engine::AudioClip& clip, int rate, const std::string& speechDir);

// Reads a PCM (16-bit integer or 32-bit float) WAV file, mixed down to mono and resampled to
// `rate`. False with `error` set for a file that is missing, truncated or of another format.
bool readWav(const std::string& path, int rate, Pcm& out, std::string& error);

}  // namespace sdl
