// The sound device on SDL_mixer, over SDL's dummy output: voices, loops, stop and volume.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Engine.h"
#include "platform/sdl/Mixer.h"
#include "platform/store/SettingsStore.h"

namespace {

// Gives each test its own device on a freshly started audio subsystem, plus two synthesised clips:
// one short enough to run out during a test, one mostly played looping.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before SDL_InitSubSystem, which reads the variable to pick its driver. The last
    // argument overwrites a value already in the environment, so no sound hardware is used.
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
    // The device goes first, while the audio subsystem it plays through is still up; left to the
    // fixture's destructor it would outlive it.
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
    // One last look, so a condition that came true during the final sleep still counts.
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
  // Volumes 0 to 1 map onto 0 to 128, so 0.5 reads back as 64; 2 is held at 128 and -1 at 0.
  for (Case c : {Case{1, 128}, Case{0.5f, 64}, Case{0, 0}, Case{2, 128}, Case{-1, 0}}) {
    SCOPED_TRACE(c.volume);
    // Looping keeps the voice on its channel until it is read, and a new number per case keeps the
    // cases apart.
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
  // 64 is voice 2's own 0.5 of 128; had the call for voice 1 got through, this would read 128.
  EXPECT_EQ(device_->volumeOf(2), 64);
}

TEST_F(Mixer, ManySoundsAtOnceGetMoreChannels) {
  // Looped, so that no voice ends and frees its channel for a later one.
  for (uint64_t v = 1; v <= 80; ++v) device_->play(v, longClip_, 1, true);
  std::set<int> channels;
  for (uint64_t v = 1; v <= 80; ++v) channels.insert(device_->channelOf(v));
  EXPECT_EQ(channels.size(), 80u);
  // Eighty distinct values could still include one -1, the mark of a voice without a channel.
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
  // Each comparison adds 1 for a voice that holds a channel, so the sum counts the voices playing
  // among numbers 1 to 999.
  for (uint64_t v = 1; v < 1000; ++v) playing += device_->channelOf(v) >= 0;
  EXPECT_EQ(playing, 1);
  o.setActive(false);  // a source switched off goes silent
  playing = 0;
  for (uint64_t v = 1; v < 1000; ++v) playing += device_->channelOf(v) >= 0;
  EXPECT_EQ(playing, 0);
  e.setAudioDevice(nullptr);
}

}  // namespace
