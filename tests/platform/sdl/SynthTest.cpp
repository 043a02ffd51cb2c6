// Every clip of the catalogue sounds: the synthesised recipes, the spoken words from their
// files, and the stand-in for a word whose file is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Synth.h"
#include "platform/store/SettingsStore.h"

namespace {

constexpr int kRate = 44100;

class Synth : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig cfg;
    cfg.assetsDir = BOXING_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(cfg, store_);
    ASSERT_FALSE(engine_->assets().clips().empty()) << "the clip catalogue did not load";
  }
  static bool spoken(const engine::AudioClip& c) { return c.recipe.count("speak") > 0; }

  store::SettingsStore store_;
  std::unique_ptr<engine::Engine> engine_;
};

// Loud enough to hear (the quietest beds sit near -27 dBFS), and not a single click: a good
// part of it carries sound.
void expectAudible(const sdl::Pcm& p) {
  ASSERT_FALSE(p.samples.empty());
  EXPECT_GT(p.loudness(), 0.0316f) << "-30 dBFS at its loudest";
  EXPECT_LE(p.peak(), 1.0f);
  size_t loud = 0;
  for (float v : p.samples) loud += std::abs(v) > 0.01f;
  EXPECT_GT(loud, static_cast<size_t>(p.rate) / 100) << "at least 10 ms of sound";
}

TEST_F(Synth, EveryClipSoundsWithoutSpeechFiles) {
  for (auto& [name, clip] : engine_->assets().clips()) {
    SCOPED_TRACE(name);
    sdl::Pcm p = sdl::synthesize(*clip, kRate, "");
    expectAudible(p);
    EXPECT_EQ(p.rate, kRate);
    // Made sounds last as long as the catalogue says, so isPlaying() matches what is heard.
    EXPECT_NEAR(p.seconds(), clip->length, 1.0 / kRate + 1e-4);
  }
}

TEST_F(Synth, SpokenWordsComeFromTheirFilesWhenThere) {
  const std::string dir = BOXING_SPEECH_DIR;
  int fromFiles = 0;
  for (auto& [name, clip] : engine_->assets().clips()) {
    if (!spoken(*clip)) continue;
    if (!std::filesystem::exists(std::filesystem::path(dir) / (name + ".wav"))) continue;
    SCOPED_TRACE(name);
    ++fromFiles;
    sdl::Pcm fromFile = sdl::synthesize(*clip, kRate, dir);
    expectAudible(fromFile);
    sdl::Pcm standIn = sdl::synthesize(*clip, kRate, "");
    EXPECT_NE(fromFile.samples, standIn.samples) << "the file was not used";
  }
  if (fromFiles == 0)
    GTEST_SKIP() << "no spoken words were made at build time (espeak-ng or sox missing)";
}

double dB(float v) { return 20 * std::log10(std::max(v, 1e-9f)); }

// The levels of the fight: every word of the announcer clearly over an impact (punch and hit
// sound together), an impact over everything else that plays during a round, and an impact
// alone under the mixer's ceiling, so only a pile-up of sounds ever meets the limiter.
TEST_F(Synth, TheAnnouncerIsClearlyAboveTheFightAndTheImpactsLeadTheRest) {
  auto pcm = [&](const char* name, const std::string& speech) {
    engine::ClipRef c = engine_->assets().clip(name);
    EXPECT_TRUE(c) << name;
    return c ? sdl::synthesize(*c, kRate, speech) : sdl::Pcm{};
  };
  auto together = [](sdl::Pcm a, const sdl::Pcm& b) {
    a.samples.resize(std::max(a.samples.size(), b.samples.size()), 0.0f);
    for (size_t i = 0; i < b.samples.size(); ++i) a.samples[i] += b.samples[i];
    return a;
  };
  const sdl::Pcm impacts[] = {together(pcm("punch", ""), pcm("gethit", "")),
                              together(pcm("punch", ""), pcm("gethit2", ""))};
  float impact = 1;
  for (const sdl::Pcm& i : impacts) {
    impact = std::min(impact, i.loudness());
    EXPECT_LT(i.peak(), sdl::MixerDevice::kCeiling);
  }
  for (const char* other :
       {"heartbeat", "bell_start", "bell_end", "music_custom", "crowd", "clock_tick", "beep"}) {
    SCOPED_TRACE(other);
    EXPECT_LT(dB(pcm(other, "").loudness()), dB(impact));
  }
  for (const std::string& speech : {std::string(BOXING_SPEECH_DIR), std::string()}) {
    for (auto& [name, clip] : engine_->assets().clips()) {
      if (!spoken(*clip)) continue;
      SCOPED_TRACE(name + (speech.empty() ? " (stand-in)" : ""));
      EXPECT_GE(dB(sdl::synthesize(*clip, kRate, speech).loudness()), dB(impact) + 6);
    }
  }
}

TEST_F(Synth, RecipesAreDeterministicAndLoopingBedsHaveNoSeam) {
  for (auto& [name, clip] : engine_->assets().clips()) {
    SCOPED_TRACE(name);
    sdl::Pcm a = sdl::synthesize(*clip, kRate, "");
    sdl::Pcm b = sdl::synthesize(*clip, kRate, "");
    EXPECT_EQ(a.samples, b.samples);
    auto synth = clip->recipe.find("synth");
    if (synth == clip->recipe.end() || (synth->second != "music" && synth->second != "crowd"))
      continue;
    // Played in a loop, the last sample runs into the first: no jump bigger than the biggest
    // step inside the clip.
    float biggest = 0;
    for (size_t i = 1; i < a.samples.size(); ++i)
      biggest = std::max(biggest, std::abs(a.samples[i] - a.samples[i - 1]));
    EXPECT_LE(std::abs(a.samples.front() - a.samples.back()), biggest);
  }
}

TEST_F(Synth, UnknownRecipesStillSound) {
  engine::AudioClip odd;
  odd.name = "odd";
  odd.length = 0.5f;
  odd.recipe["synth"] = "kazoo";
  expectAudible(sdl::synthesize(odd, kRate, ""));
  engine::AudioClip bare;
  bare.name = "bare";
  expectAudible(sdl::synthesize(bare, kRate, ""));
}

// ---------------------------------------------------------------- WAV files

void put16(std::string& s, uint16_t v) {
  s.append({static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)});
}
void put32(std::string& s, uint32_t v) {
  put16(s, static_cast<uint16_t>(v & 0xFFFF));
  put16(s, static_cast<uint16_t>(v >> 16));
}

std::string wav(int channels, int rate, const std::vector<int16_t>& frames) {
  std::string data;
  for (int16_t v : frames) put16(data, static_cast<uint16_t>(v));
  std::string s = "RIFF";
  put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, static_cast<uint16_t>(channels));
  put32(s, static_cast<uint32_t>(rate));
  put32(s, static_cast<uint32_t>(rate * channels * 2));
  put16(s, static_cast<uint16_t>(channels * 2));
  put16(s, 16);
  s += "data";
  put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("wav_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::filesystem::path dir_;
};

TEST_F(WavFiles, ReadsStereoMixedDownAndResampled) {
  // Left full up, right half down: the mono mix is a quarter up. 100 frames at 22050 Hz.
  std::vector<int16_t> frames;
  for (int i = 0; i < 100; ++i) frames.insert(frames.end(), {16384, -8192});
  sdl::Pcm p;
  std::string error;
  ASSERT_TRUE(sdl::readWav(write("s.wav", wav(2, 22050, frames)), 44100, p, error)) << error;
  EXPECT_EQ(p.rate, 44100);
  EXPECT_EQ(p.samples.size(), 200u);
  EXPECT_NEAR(p.samples[50], (16384 - 8192) / 2 / 32768.0f, 1e-4);
}

TEST_F(WavFiles, RefusesBrokenFiles) {
  std::string good = wav(1, 44100, std::vector<int16_t>(50, 1000));
  std::string eightBit = good;
  eightBit[34] = 8;  // bits per sample
  std::string noData = good.substr(0, 36) + "junk" + good.substr(40);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"cut inside the header", good.substr(0, 30)},
      {"8-bit samples", eightBit},
      {"no data chunk", noData},
  };
  for (auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    sdl::Pcm p;
    std::string error;
    EXPECT_FALSE(sdl::readWav(write("bad.wav", bytes), 44100, p, error));
    EXPECT_FALSE(error.empty());
  }
  sdl::Pcm p;
  std::string error;
  EXPECT_FALSE(sdl::readWav((dir_ / "missing.wav").string(), 44100, p, error));
  // A data chunk that claims more than the file holds is read as far as the file goes.
  std::string overstated = good;
  overstated[40] = static_cast<char>(0xFF);
  ASSERT_TRUE(sdl::readWav(write("long.wav", overstated), 44100, p, error)) << error;
  EXPECT_EQ(p.samples.size(), 50u);
}

}  // namespace
