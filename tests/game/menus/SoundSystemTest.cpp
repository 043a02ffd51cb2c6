// The settings panel: the music and sound switches, their stored values, and the pause it puts
// on game time outside the main menu.
#include <map>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/menus/SoundSystem.h"
#include "game/save/Keys.h"
#include "platform/engine/Audio.h"
#include "tests/support/Fixture.h"

namespace {

using game::GameManagerScript;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::GameFixture;

// The line the log gains when an interstitial is asked for; the opening test counts it before and
// after the click to see exactly one request.
constexpr const char* kInterstitialLine = "PelanSdk.Instance.ShowInterstitial()";

// The tests launch for themselves, not in SetUp, because several must write the store before the
// scene is created. They then drive the panel by clicks or direct calls and read the result from
// the stored value, the active flags of the objects and the engine's list of played sounds.
class SoundSettings : public GameFixture {
 protected:
  void returningLaunch() {
    launchReturning();
    step();
  }
  game::SoundSystem& panel() { return *obj("GameManager").getComponent<game::SoundSystem>(); }
  bool self(const std::string& name) { return obj(name).activeSelf(); }
  // The fallback differs from the values the tests store, -1 among them, so a missing key is not
  // taken for a stored state.
  int stored(const char* key) { return store().getInt(key, -100); }
  int bgmPlays() {
    int n = 0;
    for (const auto& p : eng().playedSounds()) n += p.object == "BGM" ? 1 : 0;
    return n;
  }
};

// One switch: the players it gates, its key, and the control shown in each state.
struct Switch {
  const char* key;
  const char* players;
  const char* onButton;   // shown while off, switches on
  const char* offButton;  // shown while on, switches off
};
const Switch kSwitches[] = {
    {game::keys::Music, "BGM", "MusicOnButton", "MusicOffButton"},
    {game::keys::Sound, "AllSounds", "SoundOnButton", "SoundOffButton"},
};

TEST_F(SoundSettings, CreationTurnsBothSwitchesOnWhateverWasStored) {
  store().setInt(game::keys::Music, 0);
  store().setInt(game::keys::Sound, 0);
  loadScene("MainMenu");
  // Read before the first frame: creation itself writes 1 over the stored 0.
  EXPECT_EQ(stored(game::keys::Music), 1);
  EXPECT_EQ(stored(game::keys::Sound), 1);
  step();
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.key);
    EXPECT_TRUE(self(s.players));
    EXPECT_FALSE(self(s.onButton));
    EXPECT_TRUE(self(s.offButton));
  }
}

TEST_F(SoundSettings, StartUpAppliesTheStoredStates) {
  // Only 1 means on.
  for (int value : {1, 0, 2, -1}) {
    for (const Switch& s : kSwitches) {
      SCOPED_TRACE(std::string(s.key) + " = " + std::to_string(value));
      loadScene("MainMenu");
      // A value written earlier would be lost, since creation puts 1 in both keys. The frame that
      // follows runs start-up, which reads the value: 1 leaves the players on, while 0, 2 and -1
      // turn them off and show the on button.
      store().setInt(s.key, value);  // between creation and start-up
      step();
      bool on = value == 1;
      EXPECT_EQ(self(s.players), on);
      EXPECT_EQ(self(s.onButton), !on);
      EXPECT_EQ(self(s.offButton), on);
      relaunch();
    }
  }
}

TEST_F(SoundSettings, TheButtonsSwitchAndStore) {
  returningLaunch();
  click("SettingsButton");
  ASSERT_TRUE(self("SettingsPanel"));
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.key);
    click(s.offButton);
    EXPECT_EQ(stored(s.key), 0);
    EXPECT_FALSE(self(s.players));
    EXPECT_TRUE(self(s.onButton));
    EXPECT_FALSE(self(s.offButton));

    click(s.onButton);
    EXPECT_EQ(stored(s.key), 1);
    EXPECT_TRUE(self(s.players));
    EXPECT_FALSE(self(s.onButton));
    EXPECT_TRUE(self(s.offButton));
  }
}

TEST_F(SoundSettings, MusicComesBackWhenSwitchedOnAgain) {
  returningLaunch();
  // By then the menu music has started, so there is something for MusicOff() to stop.
  runUntil(5.5);
  panel().MusicOff();
  EXPECT_FALSE(obj("BGM").getComponent<engine::AudioSource>()->isPlaying());
  int plays = bgmPlays();
  panel().MusicOn();
  EXPECT_EQ(bgmPlays(), plays + 1);
  EXPECT_TRUE(obj("BGM").getComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SoundSettings, SoundOffSilencesTheEffects) {
  returningLaunch();
  panel().SoundOff();
  auto* bell = obj("fightingAudiosource").getComponent<engine::AudioSource>();
  size_t before = eng().playedSounds().size();
  // Playing the source directly stands for a script that does not look at the switch; with the
  // effects off the engine adds nothing to its list.
  bell->play();
  EXPECT_EQ(eng().playedSounds().size(), before);
}

// The window's mixer, played by the engine: what it was asked to start and what still sounds.
class RecordingMixer : public engine::AudioDevice {
 public:
  // started is a history and keeps a clip after its voice has stopped; sounding holds the current
  // clip of a voice, and a new play on the same voice replaces the old one.
  void play(uint64_t voice, const engine::AudioClip& clip, float, bool) override {
    started.push_back(clip.name);
    sounding[voice] = clip.name;
  }
  void stop(uint64_t voice) override { sounding.erase(voice); }
  // Volume is ignored, so a voice turned down to zero still counts as sounding.
  void setVolume(uint64_t, float) override {}

  std::vector<std::string> started;
  std::map<uint64_t, std::string> sounding;
};

// Both switches off through the panel's own controls: from then on nothing sounds, on any
// screen, whoever plays.
class SilenceSettings : public SoundSettings {
 protected:
  void SetUp() override {
    SoundSettings::SetUp();
    eng().setAudioDevice(&mixer);
  }
  void switchBothOff() {
    click("SettingsButton");
    ASSERT_TRUE(self("SettingsPanel"));
    click("MusicOffButton");
    click("SoundOffButton");
    click("SettingsCloseButton");
    ASSERT_FALSE(self("SettingsPanel"));
    // Earlier plays are dropped from the history, but the sounding map is kept: a voice that was
    // on before the switch and was not stopped must still be reported.
    mixer.started.clear();
  }
  void expectSilence() {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(mixer.started.empty()) << "first: " << mixer.started.front();
    for (const auto& [voice, clip] : mixer.sounding) ADD_FAILURE() << clip << " still sounds";
  }
  bool sounding(const std::string& clip) {
    for (const auto& [voice, c] : mixer.sounding)
      if (c == clip) return true;
    return false;
  }
  RecordingMixer mixer;  // outlives the engine, whose sources stop on it as they go
};

TEST_F(SilenceSettings, TheMainMenusSparringBoxersGoQuiet) {
  returningLaunch();
  runFor(12);
  ASSERT_TRUE(on("MainMenuplayer"));
  int punches = 0;
  for (const std::string& c : mixer.started) punches += c == "punch" ? 1 : 0;
  ASSERT_GT(punches, 0) << "the sparring is heard while the sound is on";
  switchBothOff();
  runFor(20);
  expectSilence();
}

TEST_F(SilenceSettings, TheTutorialsCrowdGoesQuietAndComesBackWithTheSound) {
  store().setInt(game::keys::FirstTimeUser, 0);
  loadScene("MainMenu");
  runFor(2);
  ASSERT_TRUE(on("Tutorial"));
  ASSERT_TRUE(sounding("crowd"));
  switchBothOff();
  tap(360, 640);
  tap(360, 640);
  runFor(20);
  expectSilence();

  click("SettingsButton");
  click("SoundOnButton");
  // The test starts no clip itself: the crowd resumes as soon as the sound switch is on, while the
  // music switch stays off.
  EXPECT_TRUE(sounding("crowd"));
  click("SettingsCloseButton");
}

// The crowd belongs to the tutorial: it is not heard before it starts or after it is over.
TEST_F(SilenceSettings, TheCrowdIsHeardOnlyDuringTheTutorial) {
  returningLaunch();
  runFor(6);
  EXPECT_FALSE(sounding("crowd")) << "a returning launch has no tutorial";
  relaunch();
  // After a relaunch the recorder has to be set again before the scene is loaded, or it would not
  // hear the crowd.
  eng().setAudioDevice(&mixer);
  store().setInt(game::keys::FirstTimeUser, 0);
  loadScene("MainMenu");
  runFor(1);
  ASSERT_TRUE(sounding("crowd"));
  obj("GameManager").getComponent<GameManagerScript>()->StoreEnable();
  runFor(3);
  EXPECT_FALSE(on("Tutorial"));
  EXPECT_FALSE(sounding("crowd"));
}

// Whatever screen plays it, a sound is either the music or under the effects' switch.
TEST_F(SoundSettings, EverySourceOfTheSceneIsUnderOneOfTheTwoSwitches) {
  loadScene("MainMenu");
  const engine::GameObject* effects = &obj("AllSounds");
  const engine::GameObject* music = &obj("BGM");
  int sources = 0;
  for (const auto& root : eng().roots()) {
    std::vector<engine::AudioSource*> found;
    root->getComponentsInChildren(found);
    for (engine::AudioSource* a : found) {
      ++sources;
      // Climbs the parents until it meets AllSounds or runs out, in which case o is null and the
      // check names the stray source. The music is let through only when the source sits on BGM
      // itself.
      const engine::GameObject* o = &a->gameObject();
      if (o == music) continue;
      while (o && o != effects) o = o->parent();
      EXPECT_EQ(o, effects) << a->gameObject().name() << " is outside AllSounds";
    }
  }
  EXPECT_GT(sources, 1);
}

TEST_F(SoundSettings, MusicSwitchedOffPlaysAgainAtTheNextLaunch) {
  returningLaunch();
  panel().MusicOff();
  ASSERT_EQ(stored(game::keys::Music), 0);
  relaunch();
  returningLaunch();
  EXPECT_EQ(stored(game::keys::Music), 1);
  EXPECT_TRUE(self("BGM"));
  runUntil(5.2);
  ASSERT_FALSE(eng().playedSounds().empty());
  EXPECT_EQ(eng().playedSounds().back().object, "BGM");
  EXPECT_EQ(eng().playedSounds().back().clip, "music_menu");
}

TEST_F(SoundSettings, OpeningPausesOutsideTheMainMenuOnly) {
  struct Case {
    Mode mode;
    bool pauses;
  };
  const Case cases[] = {{Mode::Tutorial, true},
                        {Mode::Carrier, true},
                        {Mode::Quickplay, true},
                        {Mode::Gym, true},
                        {Mode::MainMenu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    returningLaunch();
    // Set after the launch and before the click, because the panel looks at the mode when it
    // opens.
    GameManagerScript::gameplaytype = c.mode;
    int asked = eng().log().count(kInterstitialLine);

    click("SettingsButton");
    EXPECT_TRUE(self("SettingsPanel"));
    EXPECT_EQ(eng().log().count(kInterstitialLine), asked + 1);
    EXPECT_EQ(eng().timeScale(), c.pauses ? 0.0f : 1.0f);
    // With the scale at 0 a frame adds nothing to game time, so the two readings must be exactly
    // equal.
    double t = eng().time();
    step(30);
    if (c.pauses)
      EXPECT_EQ(eng().time(), t);
    else
      EXPECT_GT(eng().time(), t);

    click("SettingsCloseButton");
    EXPECT_FALSE(self("SettingsPanel"));
    EXPECT_EQ(eng().timeScale(), 1.0f);
    relaunch();
  }
}

TEST_F(SoundSettings, PauseHoldsBackTheMainMenu) {
  // The first seconds of a returning launch run in the start mode, so the panel stops time and
  // the scheduled menu waits for it.
  returningLaunch();
  click("SettingsButton");
  ASSERT_EQ(eng().timeScale(), 0.0f);
  // Counted in frames because game time stands still: 360 of them, 6 s at 60 per second, would be
  // enough for the menu to appear if the pause did not hold it back.
  step(60 * 6);
  EXPECT_FALSE(self("MainMenuUI"));
  click("SettingsCloseButton");
  runFor(5.2);
  EXPECT_TRUE(self("MainMenuUI"));
}

// SoundClose() goes by the mode at closing, not at opening. A panel opened in the start mode and
// closed in the main menu therefore leaves the scale at 0, and the second close, in Quickplay,
// sets it back to 1.
TEST_F(SoundSettings, ClosingInTheMainMenuLeavesTheTimeScale) {
  returningLaunch();
  panel().settingson();  // opened in the start mode: time stops
  ASSERT_EQ(eng().timeScale(), 0.0f);
  GameManagerScript::gameplaytype = Mode::MainMenu;
  panel().SoundClose();
  EXPECT_FALSE(self("SettingsPanel"));
  EXPECT_EQ(eng().timeScale(), 0.0f);

  GameManagerScript::gameplaytype = Mode::Quickplay;
  panel().SoundClose();
  EXPECT_EQ(eng().timeScale(), 1.0f);
}

}  // namespace
