// The sound device on SDL_mixer, over SDL's dummy output: voices, loops, stop and volume, and
// a mix that stays under full scale; the limiter on its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/Limiter.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Synth.h"
#include "platform/store/SettingsStore.h"

namespace {

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    std::string error;
    device_ = sdl::MixerDevice::open("", error);
    ASSERT_TRUE(device_) << error;
    shortClip_.name = "tap";
    shortClip_.length = 0.05f;
    shortClip_.recipe["synth"] = "click";
    longClip_.name = "bed";
    longClip_.length = 0.5f;
    longClip_.recipe["synth"] = "crowd";
  }
  void TearDown() override {
    device_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Waits (real time) until `done` holds, at most `seconds`.
  template <class F>
  bool within(double seconds, F done) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
      if (done()) return true;
      SDL_Delay(10);
    }
    return done();
  }

  std::unique_ptr<sdl::MixerDevice> device_;
  engine::AudioClip shortClip_, longClip_;
};

TEST_F(Mixer, VoicesPlayOnTheirOwnChannelsAndEnd) {
  device_->play(1, shortClip_, 1, false);
  device_->play(2, longClip_, 1, true);
  int a = device_->channelOf(1), b = device_->channelOf(2);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(within(2, [&] { return device_->channelOf(1) < 0; })) << "a one-shot ends by itself";
  SDL_Delay(600);  // longer than the looping clip
  EXPECT_EQ(device_->channelOf(2), b) << "a loop goes on";
  device_->stop(2);
  EXPECT_LT(device_->channelOf(2), 0);
}

TEST_F(Mixer, VolumeIsSetAndClamped) {
  struct Case {
    float volume;
    int mixer;
  };
  uint64_t voice = 10;
  for (Case c : {Case{1, 128}, Case{0.5f, 64}, Case{0, 0}, Case{2, 128}, Case{-1, 0}}) {
    SCOPED_TRACE(c.volume);
    device_->play(++voice, longClip_, c.volume, true);
    EXPECT_EQ(device_->volumeOf(voice), c.mixer);
    device_->setVolume(voice, 0.25f);
    EXPECT_EQ(device_->volumeOf(voice), 32);
    device_->stop(voice);
  }
}

TEST_F(Mixer, AStaleVoiceNeverTouchesTheSoundNowOnItsChannel) {
  device_->play(1, shortClip_, 1, false);
  int ch = device_->channelOf(1);
  ASSERT_TRUE(within(2, [&] { return device_->channelOf(1) < 0; }));
  // The freed channel goes to the next sound; the old voice's calls must not reach it.
  device_->play(2, longClip_, 0.5f, true);
  EXPECT_EQ(device_->channelOf(2), ch);
  device_->setVolume(1, 1.0f);
  device_->stop(1);
  EXPECT_EQ(device_->channelOf(2), ch);
  EXPECT_EQ(device_->volumeOf(2), 64);
}

TEST_F(Mixer, ManySoundsAtOnceGetMoreChannels) {
  for (uint64_t v = 1; v <= 80; ++v) device_->play(v, longClip_, 1, true);
  std::set<int> channels;
  for (uint64_t v = 1; v <= 80; ++v) channels.insert(device_->channelOf(v));
  EXPECT_EQ(channels.size(), 80u);
  EXPECT_EQ(channels.count(-1), 0u);
}

TEST_F(Mixer, AudioSourcesPlayThroughTheDevice) {
  store::SettingsStore store;
  engine::EngineConfig cfg;
  cfg.assetsDir = BOXING_ASSETS_DIR;
  engine::Engine e(cfg, store);
  e.setAudioDevice(device_.get());
  engine::GameObject& o = e.createObject("Speaker");
  auto* src = o.addComponent<engine::AudioSource>();
  src->clip = e.assets().clip("crowd");
  ASSERT_TRUE(src->clip);
  src->loop = true;
  src->play();
  // Voices are numbered by the engine; find the one playing.
  int playing = 0;
  for (uint64_t v = 1; v < 1000; ++v) playing += device_->channelOf(v) >= 0;
  EXPECT_EQ(playing, 1);
  o.setActive(false);  // a source switched off goes silent
  playing = 0;
  for (uint64_t v = 1; v < 1000; ++v) playing += device_->channelOf(v) >= 0;
  EXPECT_EQ(playing, 0);
  e.setAudioDevice(nullptr);
}

TEST_F(Mixer, ABusyMomentNeverReachesFullScale) {
  // The real clips, with the spoken words where the build made them.
  device_.reset();
  std::string error;
  device_ = sdl::MixerDevice::open(BOXING_SPEECH_DIR, error);
  ASSERT_TRUE(device_) << error;
  store::SettingsStore store;
  engine::EngineConfig cfg;
  cfg.assetsDir = BOXING_ASSETS_DIR;
  engine::Engine e(cfg, store);
  // Both fighters' impacts (punch and hit each), the bell and the announcer's word at once,
  // over the music and the crowd.
  const char* clips[] = {"punch",      "gethit",          "punch",        "gethit2",
                         "bell_start", "announcer_fight", "music_custom", "crowd"};
  std::vector<float> straightSum;
  for (const char* name : clips) {
    engine::ClipRef c = e.assets().clip(name);
    ASSERT_TRUE(c) << name;
    sdl::Pcm p = sdl::synthesize(*c, device_->sampleRate(), BOXING_SPEECH_DIR);
    const size_t n = std::min<size_t>(p.samples.size(), device_->sampleRate());
    straightSum.resize(std::max(straightSum.size(), n), 0.0f);
    for (size_t i = 0; i < n; ++i) straightSum[i] += p.samples[i];
  }
  float sumPeak = 0;
  for (float v : straightSum) sumPeak = std::max(sumPeak, std::abs(v));
  ASSERT_GT(sumPeak, sdl::MixerDevice::kCeiling) << "not busy enough for the limiter to act";

  std::mutex lock;
  std::vector<float> out;
  device_->setOutputTap([&](const float* s, size_t n) {
    std::lock_guard<std::mutex> hold(lock);
    out.insert(out.end(), s, s + n);
  });
  device_->prepare(e.assets());  // made beforehand, so all start in one block
  uint64_t voice = 100;
  for (const char* name : clips) device_->play(++voice, *e.assets().clip(name), 1, false);
  const size_t wanted = static_cast<size_t>(device_->sampleRate() * device_->outputChannels());
  EXPECT_TRUE(within(5, [&] {
    std::lock_guard<std::mutex> hold(lock);
    return out.size() >= wanted;
  })) << "the output did not run";
  device_->setOutputTap({});
  float peak = 0;
  size_t atFullScale = 0;
  for (float v : out) {
    peak = std::max(peak, std::abs(v));
    atFullScale += std::abs(v) >= 1.0f;
  }
  EXPECT_EQ(atFullScale, 0u);
  EXPECT_LE(peak, sdl::MixerDevice::kCeiling);
  EXPECT_GT(peak, 0.5f) << "the sounds were not heard";
}

// ---------------------------------------------------------------- limiter

// The gain the limiter gave each frame of a one-channel signal without zeros: what came out
// over what went in one look-ahead earlier.
std::vector<float> gainsOver(const std::vector<float>& in, float ceiling) {
  constexpr int kRate = 44100;
  sdl::Limiter limiter(kRate, 1, ceiling);
  std::vector<float> out = in;
  limiter.process(out.data(), out.size());
  const size_t lag = limiter.latency();
  std::vector<float> g;
  for (size_t f = 0; f + lag < out.size(); ++f) g.push_back(out[f + lag] / in[f]);
  return g;
}

TEST(Limiter, ASteadyLoudToneIsScaledToTheCeilingNotClipped) {
  constexpr int kRate = 44100;
  constexpr float kCeiling = 0.891f, kAmp = 2.0f;
  // A left and right pair a quarter turn apart: every look-ahead holds a peak of full height.
  std::vector<float> in;
  for (int i = 0; i < kRate / 2; ++i) {
    const float t = static_cast<float>(i) / kRate;
    in.push_back(kAmp * std::sin(6.2831853f * 220 * t));
    in.push_back(kAmp * std::cos(6.2831853f * 220 * t));
  }
  std::vector<float> out = in;
  sdl::Limiter limiter(kRate, 2, kCeiling);
  limiter.process(out.data(), out.size() / 2);
  const size_t lag = limiter.latency();
  float peak = 0;
  // Past the first tenth of a second, every sample is the one that went in, scaled as a whole.
  for (size_t f = kRate / 10; f + lag < out.size() / 2; ++f)
    for (size_t c = 0; c < 2; ++c) {
      ASSERT_NEAR(out[2 * (f + lag) + c], in[2 * f + c] * kCeiling / kAmp, 2e-3f) << f;
      peak = std::max(peak, std::abs(out[2 * (f + lag) + c]));
    }
  EXPECT_NEAR(peak, kCeiling, 2e-3f);
}

TEST(Limiter, AfterAPeakTheGainComesBackOverTheReleaseTime) {
  constexpr int kRate = 44100;
  // A quiet level with one frame far over the ceiling, a second in.
  std::vector<float> in(2 * kRate, 0.2f);
  const size_t peakAt = kRate;
  in[peakAt] = 4.0f;
  const std::vector<float> g = gainsOver(in, 0.891f);
  EXPECT_NEAR(g[peakAt - 1000], 1.0f, 1e-4f) << "before the peak";
  EXPECT_NEAR(g[peakAt], 0.891f / 4, 1e-3f) << "at the peak";
  EXPECT_LT(g[peakAt + kRate / 100], 0.9f) << "10 ms after";
  EXPECT_GT(g[peakAt + kRate * 9 / 10], 0.99f) << "0.9 s after";
}

TEST(Limiter, TheGainGlidesAcrossTheLookAhead) {
  constexpr int kRate = 44100;
  std::vector<float> in(kRate / 2, 0.2f);
  for (size_t f = kRate / 4; f < kRate / 4 + 40; ++f) in[f] = 5.0f;  // a sudden loud punch
  const std::vector<float> g = gainsOver(in, 0.891f);
  float least = 1;
  for (size_t f = 1; f < g.size(); ++f) {
    ASSERT_LE(std::abs(g[f] - g[f - 1]), 0.05f) << "frame " << f;
    least = std::min(least, g[f]);
  }
  EXPECT_NEAR(least, 0.891f / 5, 1e-3f);
}

TEST(Limiter, PeaksStayUnderTheCeilingAndQuietSoundPassesUntouched) {
  constexpr int kRate = 44100;
  // A quiet tone, then a burst far over full scale, then the quiet tone again.
  std::vector<float> in;
  for (int i = 0; i < kRate; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float amp = (t > 0.3f && t < 0.35f) ? 3.0f : 0.25f;
    in.push_back(amp * std::sin(6.2831853f * 220 * t));
    in.push_back(amp * std::cos(6.2831853f * 220 * t));
  }
  std::vector<float> out = in;
  sdl::Limiter limiter(kRate, 2, 0.891f);
  // In uneven blocks: the state carries over from one to the next.
  const size_t blocks[] = {1, 1023, 4096, 77};
  const size_t total = out.size() / 2;
  for (size_t done = 0, k = 0; done < total; ++k) {
    const size_t n = std::min(blocks[k % 4], total - done);
    limiter.process(out.data() + done * 2, n);
    done += n;
  }
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, 0.891f);
  EXPECT_GT(peak, 0.85f) << "the burst is limited to the ceiling, not far under it";
  // Before the burst, and once released after it, the quiet tone comes out as it went in,
  // only later by the look-ahead.
  const size_t lag = limiter.latency();
  for (size_t f : {size_t{1000}, size_t{10000}, size_t{43000}}) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(out[2 * (f + lag)], in[2 * f], 1e-3f);
    EXPECT_NEAR(out[2 * (f + lag) + 1], in[2 * f + 1], 1e-3f);
  }
}

}  // namespace
