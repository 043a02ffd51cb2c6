/*
 * Tracks one playing voice per source and passes it to the audio device if there is one. Playing
 * state is kept here, so isPlaying() also answers without a device.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Each play() takes a fresh number, so voices of different sources never share one.
uint64_t g_nextVoice = 1;
}

void AudioSource::describe(Fields& f) {
  FIELD(clip);
  FIELD(volume);
  FIELD(loop);
  FIELD(mute);
  FIELD(playOnAwake);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::play() {
  // A source that is switched off (or under a switched-off parent) stays silent.
  if (!isActiveAndEnabled() || !clip) return;
  Engine& e = engine();
  if (playing_ && e.audioDevice()) e.audioDevice()->stop(voice_);
  voice_ = g_nextVoice++;
  playing_ = true;
  startedAt_ = e.realTime();
  if (e.keepPlayedSounds)
    e.playedSounds().push_back({e.time(), gameObject().name(), clip->name, volume});
  if (e.audioDevice() && !mute) e.audioDevice()->play(voice_, *clip, volume, loop);
}

void AudioSource::stop() {
  if (!playing_) return;
  // A source may be stopped after the engine is gone, hence the check before engine() is used.
  playing_ = false;
  if (Engine::exists() && engine().audioDevice()) engine().audioDevice()->stop(voice_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (playing_ && engine().audioDevice()) engine().audioDevice()->setVolume(voice_, mute ? 0 : v);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (playing_ && engine().audioDevice()) engine().audioDevice()->setVolume(voice_, m ? 0 : volume);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  // playing_ stays set after a clip runs out, so the clock decides: started at 10 s, a 2.5 s clip
  // plays until 12.5 s.
  return loop || engine().realTime() < startedAt_ + clip->length;
}

}  // namespace engine
