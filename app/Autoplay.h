#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace store {
class SettingsStore;
}

namespace app {

// What one workout of an autoplayed gym visit came to.
struct WorkoutReport {
  std::string name;
  int perfect = 0, good = 0, miss = 0;  // rating effects seen
  bool done = false;                    // its time-up panel came
  bool filled = false;                  // ended by a full bar, with time left on its clock
};

// What one autoplayed match, or gym visit, came to.
struct AutoplayReport {
  std::string result;  // "win", "loss", or "timeout" when the match did not end in time
  int rounds = 0;      // rounds fought, 1 to 12
  int knockdownsPlayer = 0;
  int knockdownsOpponent = 0;
  int coinsBefore = 0;
  int coinsAfter = 0;
  uint64_t frames = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  // The tutorial run: its steps completed (11 once continue is pressed on the completion
  // panel) and the game mode it ended in.
  bool tutorial = false;
  int stepsCompleted = 0;
  std::string mode;
  bool gym = false;  // a gym visit: `workouts` instead of the match's figures
  std::vector<WorkoutReport> workouts;
};

// The report as one JSON object on one line.
std::string autoplayJson(const AutoplayReport& r);

// A bot that plays one quick match from launch to the result panel, a first launch's tutorial
// to the main menu, or the gym's three workouts. It acts only as a player
// would: pointer presses, drags and releases at button centres and canvas points. It reads the
// game's public shared fields and the scene's objects to decide, and never calls the game.
class Autoplay {
 public:
  static constexpr double kGameSecondsLimit = 1500;
  static constexpr int kDragFrames = 8;        // pointer moves of one eye drag
  static constexpr int kSwipeFrames = 5;       // pointer moves of one swipe
  static constexpr double kRetrySeconds = 5;   // a menu click that changed nothing is repeated
  static constexpr double kLookSeconds = 0.8;  // the tutorial's bot watches each move land

  // Screens and canvas points the bot uses.
  static constexpr engine::Vec2 kTapPoint{360, 400};  // lower half, clear of the buttons
  static constexpr engine::Vec2 kSwipeFrom{360, 330};
  static constexpr float kSwipeLength = 260;

  enum class Stage { MainMenu, OpponentSelection, WalkIn, Match, DoubleCoins, Tutorial, Gym, Over };
  // After DOUBLE COINS, how long the bot waits for the video to pay before it ends the run.
  static constexpr double kDoubleWaitSeconds = 12;
  static constexpr engine::Vec2 kLiftTapPoint{280, 700};  // the weight lift: clear of its cards

  Autoplay(AutoplayMode mode, uint64_t seed, double gameSecondsLimit = kGameSecondsLimit);

  // Before the first scene loads. A match bot makes a first launch a returning one; returns
  // true when "FirstTimeUser" had to be written for that. The tutorial bot leaves the store
  // alone. Notes the coins at launch (the fight button notes them again, after any daily
  // reward).
  bool prepare(store::SettingsStore& s);
  // Every entry of the game's log, as it is written.
  void onLog(std::string_view text);
  // Before each frame: looks at the scene and queues this frame's input.
  void beforeFrame(engine::Engine& e);
  // After each frame: the round, the result and the time limit.
  void afterFrame(engine::Engine& e);

  bool over() const { return stage_ == Stage::Over; }
  Stage stage() const { return stage_; }
  const AutoplayReport& report() const { return report_; }

 private:
  struct PointerStep {
    enum class Type { Down, Move, Up } type;
    engine::Vec2 pos;
  };
  // A scene object the bot looks at every frame: found by name once, on or off, then only its
  // switch is read, which keeps the bot's look at the scene cheap.
  struct Watched {
    const char* name;
    engine::Ptr<engine::GameObject> object;
  };
  static engine::GameObject* shown(engine::Engine& e, Watched& w);

  void decide(engine::Engine& e);
  void decideMatch(engine::Engine& e);
  bool claimDailyReward(engine::Engine& e);
  void decideGym(engine::Engine& e);
  void watchGym(engine::Engine& e);
  void dragEyes(engine::Engine& e);
  void fight(engine::Engine& e);
  void guard(engine::Engine& e);
  void tutorialStep(engine::Engine& e);
  // Plans: press now, release on the next frame (a click or a tap).
  void press(engine::Vec2 p);
  void drag(engine::Vec2 from, engine::Vec2 to, int moves);
  bool click(engine::Engine& e, Watched& button);
  void finish(engine::Engine& e, std::string result);
  uint32_t draw(uint32_t n);

  AutoplayMode mode_;
  double limit_;
  Stage stage_ = Stage::MainMenu;
  double clickedAt_ = -1;  // game time of the last menu click
  bool blockNext_ = false;
  std::deque<PointerStep> plan_;  // one step a frame, [0] this frame
  Watched mainMenu_{"MainMenuUI", {}}, quickPlay_{"QuickPlayButton", {}};
  Watched selection_{"OpponentSelection_UI", {}}, fightButton_{"FightButton", {}};
  Watched gameplayUi_{"GameplayUI", {}}, entrance_{"Entrance", {}}, player_{"Player", {}};
  Watched defend_{"DefendButton", {}}, block_{"BlockButton", {}};
  Watched powerShot_{"PowerShotButton", {}}, continue_{"continuebutton", {}};
  Watched doubleCoins_{"doublePoint", {}};
  double doubleAt_ = 0;  // game time DOUBLE COINS was pressed
  int coinsAtDouble_ = 0;
  Watched welcome_{"welcomeButton", {}}, tutorialPower_{"Ragepunchobject", {}};
  Watched escape_{"escape", {}}, tutorialBlock_{"Defend", {}};
  Watched completed_{"continueaftertrained", {}};
  bool continuePressed_ = false;
  double lookUntil_ = 0;
  Watched gymButton_{"GymButton", {}}, gymUi_{"Gym_UI", {}}, daily_{"dailyreward", {}};
  struct Station {
    const char* key;
    Watched station, panel, game, timeup, ok, left, right;
    std::string* rightZone;
    std::string* leftZone;
    std::string lastRight, lastLeft;
  };
  std::vector<Station> stations_;
  std::vector<const void*> effectsSeen_;
  std::mt19937_64 random_;
  std::chrono::steady_clock::time_point started_;
  AutoplayReport report_;
};

}  // namespace app
