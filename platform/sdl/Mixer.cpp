/*
 * Plays clips on mixer channels and runs the summed output through a peak limiter before it
 * reaches the device. A play request turns the clip into a cached chunk in the device's format,
 * takes a free channel and records the voice-to-channel pairing, which later stop and volume calls
 * look up. The mixer's post-mix callback works on the audio thread, where it limits each block and
 * then hands it to the tap; the mutex guards only the tap.
 */
#include "platform/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/Synth.h"

namespace sdl {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 128;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped first.
int mixerVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string speechDir, std::string& error) {
  // Float mixing: an integer mix saturates at every sum past full scale before any limiter
  // could see it; SDL turns the float output into whatever the hardware takes.
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    error = std::string("no sound: ") + Mix_GetError();
    return nullptr;
  }
  // The values passed to the open call are a request; clips are converted and the limiter is sized
  // from what the device reports here.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels)) {
    error = std::string("no sound: ") + Mix_GetError();
    Mix_CloseAudio();
    return nullptr;
  }
  // The post-mix callback reads the stream as floats, so any other format has to be refused here.
  if (format != AUDIO_F32SYS) {
    error = "no sound: the mixer does not take float samples";
    Mix_CloseAudio();
    return nullptr;
  }
  Mix_AllocateChannels(kFirstChannels);
  std::unique_ptr<MixerDevice> device(
      new MixerDevice(std::move(speechDir), rate, format, channels));
  Mix_SetPostMix(&MixerDevice::postMix, device.get());
  return device;
}

MixerDevice::MixerDevice(std::string speechDir, int rate, uint16_t format, int channels)
    : speechDir_(std::move(speechDir)),
      rate_(rate),
      format_(format),
      outChannels_(channels),
      channelVoice_(kFirstChannels, 0),
      limiter_(rate, channels, kCeiling) {}

MixerDevice::~MixerDevice() {
  // Unhook the callback first, so the audio thread no longer reaches the limiter or the tap; then
  // halt the channels, so that no chunk is playing when it is freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, s] : sounds_)
    if (s->chunk) Mix_FreeChunk(s->chunk);  // the bytes are ours: the chunk does not own them
  Mix_CloseAudio();
}

void MixerDevice::postMix(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<MixerDevice*>(self);
  float* samples = reinterpret_cast<float*>(stream);
  const size_t count = static_cast<size_t>(bytes) / sizeof(float);
  d->limiter_.process(samples, count / static_cast<size_t>(d->outChannels_));
  // Held while the tap runs, so replacing the tap waits for the current block. A tap must not call
  // setOutputTap itself, since the mutex is not recursive.
  std::lock_guard<std::mutex> hold(d->tapLock_);
  if (d->tap_) d->tap_(samples, count);
}

void MixerDevice::setOutputTap(Tap tap) {
  std::lock_guard<std::mutex> hold(tapLock_);
  tap_ = std::move(tap);
}

void MixerDevice::prepare(const engine::AssetCatalog& catalog) {
  for (auto& [name, clip] : catalog.clips()) chunkFor(*clip);
}

// Sounds are cached by clip name. A clip that yields no samples or fails to convert is cached too,
// with a null chunk, so it is not tried again.
Mix_Chunk* MixerDevice::chunkFor(const engine::AudioClip& clip) {
  auto it = sounds_.find(clip.name);
  if (it != sounds_.end()) return it->second->chunk;
  auto sound = std::make_unique<Sound>();
  Pcm pcm = synthesize(clip, rate_, speechDir_);
  if (!pcm.samples.empty()) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(outChannels_),
                          rate_) >= 0) {
      size_t inBytes = pcm.samples.size() * sizeof(float);
      // SDL converts in place, so the buffer needs room for the largest intermediate size,
      // len_mult times the input.
      std::vector<uint8_t> buf(inBytes * std::max(1, cvt.len_mult));
      std::memcpy(buf.data(), pcm.samples.data(), inBytes);
      cvt.buf = buf.data();
      cvt.len = static_cast<int>(inBytes);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        buf.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes);
        sound->bytes = std::move(buf);
        sound->chunk =
            Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(sound->bytes.size()));
      }
    }
  }
  Mix_Chunk* c = sound->chunk;
  sounds_.emplace(clip.name, std::move(sound));
  return c;
}

// Grows the pool by doubling when all channels are busy, 32 to 64 to 128, then gives -1.
// channelVoice_ must grow with it, as it is indexed by channel.
int MixerDevice::freeChannel() {
  int ch = Mix_GroupAvailable(-1);
  if (ch >= 0) return ch;
  int have = static_cast<int>(channelVoice_.size());
  if (have >= kMostChannels) return -1;
  int more = std::min(kMostChannels, have * 2);
  Mix_AllocateChannels(more);
  channelVoice_.resize(static_cast<size_t>(more), 0);
  return Mix_GroupAvailable(-1);
}

void MixerDevice::play(uint64_t voice, const engine::AudioClip& clip, float volume, bool loop) {
  stop(voice);
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  int ch = freeChannel();
  if (ch < 0) return;  // every channel busy: this sound is dropped, the others go on
  // The volume goes on before the sound starts, so it never begins loud.
  Mix_Volume(ch, mixerVolume(volume));
  ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
  if (ch < 0) return;
  if (uint64_t old = channelVoice_[static_cast<size_t>(ch)]; old != 0) voices_.erase(old);
  channelVoice_[static_cast<size_t>(ch)] = voice;
  voices_[voice] = ch;
}

int MixerDevice::channelOf(uint64_t voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return -1;
  int ch = it->second;
  // Channels end on their own without updating the map, so an entry counts only if the channel
  // still belongs to this voice and is still playing.
  if (channelVoice_[static_cast<size_t>(ch)] != voice || !Mix_Playing(ch)) return -1;
  return ch;
}

int MixerDevice::volumeOf(uint64_t voice) const {
  int ch = channelOf(voice);
  return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

void MixerDevice::stop(uint64_t voice) {
  int ch = channelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
  voices_.erase(voice);
}

void MixerDevice::setVolume(uint64_t voice, float volume) {
  int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

}  // namespace sdl
