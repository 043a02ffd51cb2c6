#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/GameManagerScript.h"
#include "game/gym/BagWorkout.h"
#include "game/gym/GymScript.h"
#include "game/gym/WorkoutClocks.h"
#include "game/match/EnemyScript.h"
#include "game/match/PlayerScript.h"
#include "game/save/Keys.h"
#include "game/tutorial/PlayerScriptTutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/store/SettingsStore.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Vec2;

// The log lines the game writes when a fighter goes down and the referee's count begins.
constexpr std::string_view kPlayerDown = "from here";
constexpr std::string_view kOpponentDown[] = {"fromplayerrefreecall", "fromplayerrefreecall2"};

constexpr float kAttackEnergy = 0.4f;  // the fighter refuses attacks at this energy or less
constexpr float kGuardHealth = 0.1f;   // ... and guards and power shots at this health or less
constexpr int kMaxRounds = 12;

Vec2 centre(const GameObject& o) { return o.rectTransform()->worldRect().center(); }

const char* modeName(game::GameManagerScript::Gameplaytype m) {
  using M = game::GameManagerScript::Gameplaytype;
  switch (m) {
    case M::Tutorial:
      return "Tutorial";
    case M::Carrier:
      return "Carrier";
    case M::Quickplay:
      return "Quickplay";
    case M::Gym:
      return "Gym";
    case M::MainMenu:
      return "MainMenu";
  }
  return "?";
}

// Milliseconds are plenty, and keep the line short.
double toMillis(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

std::string autoplayJson(const AutoplayReport& r) {
  nlohmann::ordered_json j;
  // Every kind of run ends with its frame count and timings.
  auto closed = [&] {
    j["frames"] = r.frames;
    j["game_seconds"] = toMillis(r.gameSeconds);
    j["wall_seconds"] = toMillis(r.wallSeconds);
    return j.dump();
  };
  if (r.gym) {
    j["result"] = r.result;
    int done = 0;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WorkoutReport& w : r.workouts) {
      done += w.done;
      nlohmann::ordered_json o;
      o["workout"] = w.name;
      o["done"] = w.done;
      o["perfect"] = w.perfect;
      o["good"] = w.good;
      o["miss"] = w.miss;
      o["bar_filled"] = w.filled;
      list.push_back(o);
    }
    j["workouts_done"] = done;
    j["workouts"] = list;
    return closed();
  }
  j["result"] = r.result;
  if (r.tutorial) {
    j["steps_completed"] = r.stepsCompleted;
    j["mode"] = r.mode;
    return closed();
  }
  j["rounds"] = r.rounds;
  j["knockdowns_player"] = r.knockdownsPlayer;
  j["knockdowns_opponent"] = r.knockdownsOpponent;
  j["coins_before"] = r.coinsBefore;
  j["coins_after"] = r.coinsAfter;
  return closed();
}

Autoplay::Autoplay(AutoplayMode mode, uint64_t seed, double gameSecondsLimit)
    : mode_(mode),
      limit_(gameSecondsLimit),
      random_(seed),
      started_(std::chrono::steady_clock::now()) {
  if (mode_ == AutoplayMode::Tutorial) {
    stage_ = Stage::Tutorial;
    report_.tutorial = true;
  }
  if (mode_ != AutoplayMode::Gym) return;
  report_.gym = true;
  auto station = [](const char* key, const char* name, const char* st, const char* panel,
                    const char* game, const char* timeup, const char* ok, const char* left,
                    const char* right, std::string* rz, std::string* lz) {
    return Station{key,        {st, {}},    {panel, {}}, {game, {}}, {timeup, {}}, {ok, {}},
                   {left, {}}, {right, {}}, rz,          lz,         name,         name};
  };
  stations_ = {
      station(game::keys::WeightLift, "weightlift", "WeightliftStation", "weightliftui",
              "weightliftgame", "timeupweight", "timeupweightOkButton", "", "", nullptr, nullptr),
      station(game::keys::punchbaglift, "punchbag", "PunchbagStation", "punchbagui", "punchbaggame",
              "timeuppunch", "timeuppunchOkButton", "punchbaguiLeftButton", "punchbaguiRightButton",
              &game::RightPlace::righttrigger, &game::LeftPlace::lefttrigger),
      station(game::keys::Sandbag, "sandbag", "SandbagStation", "sandbagui", "sandbaggame",
              "timupsand", "timupsandOkButton", "sandbaguiLeftButton", "sandbaguiRightButton",
              &game::SandRightPlace::righttrigger, &game::SandLeftPlace::lefttrigger),
  };
  for (const Station& st : stations_)
    report_.workouts.push_back({st.lastRight, 0, 0, 0, false, false});
}

bool Autoplay::prepare(store::SettingsStore& s) {
  started_ = std::chrono::steady_clock::now();
  report_.coinsBefore = s.getInt(game::keys::TotalCoins, 0);
  if (mode_ == AutoplayMode::Tutorial) return false;
  if (s.getInt(game::keys::FirstTimeUser, 0) != 0) return false;
  s.setInt(game::keys::FirstTimeUser, 1);
  return true;
}

void Autoplay::onLog(std::string_view text) {
  if (stage_ == Stage::Over) return;
  if (text == kPlayerDown) ++report_.knockdownsPlayer;
  for (std::string_view l : kOpponentDown)
    if (text == l) ++report_.knockdownsOpponent;
}

uint32_t Autoplay::draw(uint32_t n) { return static_cast<uint32_t>(random_() % n); }

// ---------------------------------------------------------------- pointer plans

void Autoplay::press(Vec2 p) {
  plan_.push_back({PointerStep::Type::Down, p});
  plan_.push_back({PointerStep::Type::Up, p});
}

void Autoplay::drag(Vec2 from, Vec2 to, int moves) {
  plan_.push_back({PointerStep::Type::Down, from});
  for (int i = 1; i <= moves; ++i)
    plan_.push_back(
        {PointerStep::Type::Move, from + (to - from) * (static_cast<float>(i) / moves)});
  plan_.push_back({PointerStep::Type::Up, to});
}

GameObject* Autoplay::shown(engine::Engine& e, Watched& w) {
  GameObject* o = w.object.get();
  if (!o) {
    for (const auto& root : e.roots())
      if ((o = root->findInChildren(w.name))) break;
    if (!o) return nullptr;
    w.object = engine::Ptr<GameObject>(o);
  }
  return o->activeInHierarchy() ? o : nullptr;
}

// Presses the centre of a button that is on the screen.
bool Autoplay::click(engine::Engine& e, Watched& button) {
  GameObject* b = shown(e, button);
  if (!b || !b->rectTransform()) return false;
  press(centre(*b));
  return true;
}

void Autoplay::beforeFrame(engine::Engine& e) {
  if (stage_ == Stage::Over) return;
  // One gesture at a time, as with one finger: decide only when the last one has ended.
  if (plan_.empty()) decide(e);
  if (plan_.empty()) return;
  PointerStep s = plan_.front();
  plan_.pop_front();
  engine::Input& in = e.input();
  switch (s.type) {
    case PointerStep::Type::Down:
      in.queuePointerDown(s.pos);
      break;
    case PointerStep::Type::Move:
      in.queuePointerMove(s.pos);
      break;
    case PointerStep::Type::Up:
      in.queuePointerUp(s.pos);
      break;
  }
}

// ---------------------------------------------------------------- decisions

void Autoplay::decide(engine::Engine& e) {
  const double now = e.time();
  const bool retry = clickedAt_ < 0 || now - clickedAt_ >= kRetrySeconds;
  switch (stage_) {
    case Stage::MainMenu:
      if (claimDailyReward(e)) return;
      if (mode_ == AutoplayMode::Gym) {
        if (shown(e, gymUi_)) {
          stage_ = Stage::Gym;
          decide(e);
          return;
        }
        if (retry && shown(e, mainMenu_) && click(e, gymButton_)) clickedAt_ = now;
        return;
      }
      if (shown(e, selection_)) {
        stage_ = Stage::OpponentSelection;
        clickedAt_ = -1;
        decide(e);
        return;
      }
      if (retry && shown(e, mainMenu_) && click(e, quickPlay_)) clickedAt_ = now;
      return;
    case Stage::OpponentSelection:
      // The fight entry leaves the selection screen up for the first seconds of loading.
      if (clickedAt_ >= 0 && !retry) return;
      if (click(e, fightButton_)) {
        clickedAt_ = now;
        // The match is measured from here: the day's reward may have paid since the launch.
        report_.coinsBefore = e.store().getInt(game::keys::TotalCoins, 0);
        stage_ = Stage::WalkIn;
      }
      return;
    case Stage::WalkIn:
      if (shown(e, gameplayUi_) && shown(e, player_)) {
        stage_ = Stage::Match;
        decideMatch(e);
        return;
      }
      // A fight button press that did not take: the selection screen is still all there is.
      if (retry && shown(e, selection_) && !shown(e, entrance_)) {
        stage_ = Stage::OpponentSelection;
        decide(e);
      }
      return;
    case Stage::Match:
      decideMatch(e);
      return;
    case Stage::Tutorial:
      tutorialStep(e);
      return;
    case Stage::Gym:
      decideGym(e);
      return;
    case Stage::DoubleCoins:
    case Stage::Over:
      return;
  }
}

void Autoplay::decideMatch(engine::Engine& e) {
  if (mode_ == AutoplayMode::Passive) return;
  // Between rounds and after a knock-out the fighter is out of the ring; the eye overlay of a
  // knock-down shows only then.
  if (!shown(e, player_) || game::GameManagerScript::Matchover) {
    dragEyes(e);
    return;
  }
  if (mode_ == AutoplayMode::Guard)
    guard(e);
  else
    fight(e);
}

// Knocked down: both eye circles onto the eyeball, again after each reset of their places.
void Autoplay::dragEyes(engine::Engine& e) {
  GameObject* overlay = e.findWithTag("eyesUI");
  if (!overlay) return;
  GameObject* ball = overlay->findInChildren("eyeball");
  if (!ball || !ball->activeInHierarchy() || !ball->rectTransform()) return;
  const Vec2 target = centre(*ball);
  for (const char* name : {"eye1", "eye2"}) {
    GameObject* eye = overlay->findInChildren(name);
    if (!eye || !eye->activeInHierarchy() || !eye->rectTransform()) continue;
    const Vec2 at = centre(*eye);
    if ((at - target).length() > 1.0f) {
      drag(at, target, kDragFrames);
      return;
    }
  }
  // Both are on the eyeball: the game puts them back after a while.
}

void Autoplay::guard(engine::Engine& e) {
  using game::PlayerScript;
  if (PlayerScript::defence || PlayerScript::block) return;
  if (!click(e, defend_)) click(e, block_);
}

void Autoplay::fight(engine::Engine& e) {
  using game::EnemyScript;
  using game::PlayerScript;
  const bool guarded = PlayerScript::defence || PlayerScript::block;
  if (EnemyScript::enemyattacking) {
    // No attack starts while the opponent swings; guard if the guard is down.
    if (!guarded && PlayerScript::Health > kGuardHealth) {
      Watched& first = blockNext_ ? block_ : defend_;
      Watched& second = blockNext_ ? defend_ : block_;
      if (click(e, first) || click(e, second)) blockNext_ = !blockNext_;
    }
    return;
  }
  if (PlayerScript::regenHealth <= kAttackEnergy) return;
  if (PlayerScript::Ragepunch && PlayerScript::Health > kGuardHealth && click(e, powerShot_))
    return;
  // Taps are refused while guarding or during a power shot; swipes are not.
  const bool tapRefused =
      guarded || PlayerScript::powershot || PlayerScript::Health <= kGuardHealth;
  if (!tapRefused && draw(3) != 0) {
    press(kTapPoint);
    return;
  }
  Vec2 to = kSwipeFrom;
  switch (draw(3)) {
    case 0:
      to.y += kSwipeLength;  // uppercut
      break;
    case 1:
      to.x -= kSwipeLength;  // right hook
      break;
    default:
      to.x += kSwipeLength;  // left hook
      break;
  }
  drag(kSwipeFrom, to, kSwipeFrames);
}

// The gesture or control each step asks for, with a pause after each to let it land.
void Autoplay::tutorialStep(engine::Engine& e) {
  const double now = e.time();
  if (now < lookUntil_) return;
  if (shown(e, completed_)) {
    if (click(e, completed_)) {
      continuePressed_ = true;
      lookUntil_ = now + kRetrySeconds;
    }
    return;
  }
  if (e.findWithTag("eyesUI")) {
    dragEyes(e);
    return;
  }
  const Vec2 side{kSwipeLength, 0}, up{0, kSwipeLength};
  switch (game::PlayerScriptTutorial::tutno) {
    case 0:
    case 2:
      press(kTapPoint);
      break;
    case 1:
      click(e, welcome_);
      break;
    case 3:
      drag(kSwipeFrom + side * 0.5f, kSwipeFrom - side * 0.5f, kSwipeFrames);
      break;
    case 4:
      drag(kSwipeFrom - side * 0.5f, kSwipeFrom + side * 0.5f, kSwipeFrames);
      break;
    case 5:
      drag(kSwipeFrom, kSwipeFrom + up, kSwipeFrames);
      break;
    case 6:
      click(e, tutorialPower_);
      break;
    case 7:
      click(e, escape_);
      break;
    case 8:
      click(e, tutorialBlock_);
      break;
    default:
      break;  // the scripted exchange and the cut-scenes play by themselves
  }
  if (!plan_.empty()) lookUntil_ = now + kLookSeconds;
}

// ---------------------------------------------------------------- daily reward and gym

// The day's claim panel covers the menu until its coins are taken.
bool Autoplay::claimDailyReward(engine::Engine& e) {
  GameObject* daily = shown(e, daily_);
  if (!daily) return false;
  for (const auto& panel : daily->children()) {
    if (!panel->activeInHierarchy()) continue;
    GameObject* b = panel->findInChildren(panel->name() + "Button");
    if (b && b->activeInHierarchy() && b->rectTransform()) {
      press(centre(*b));
      clickedAt_ = -1;  // a menu click the panel took is made again at once
      return true;
    }
  }
  return false;
}

void Autoplay::decideGym(engine::Engine& e) {
  for (size_t i = 0; i < stations_.size(); ++i) {
    Station& st = stations_[i];
    if (shown(e, st.timeup)) {
      WorkoutReport& w = report_.workouts[i];
      if (!w.done) {
        w.done = true;
        shown(e, st.game);  // looks it up; the workout's game is off with its panel
        if (GameObject* g = st.game.object.get()) {
          const auto* clock = g->getComponent<game::WorkoutClock>();
          w.filled = clock && (clock->seconds > 0 || clock->Minutes > 0);
        }
      }
      click(e, st.ok);
      return;
    }
    GameObject* panel = shown(e, st.panel);
    if (!panel) continue;
    GameObject* g = shown(e, st.game);
    if (!g) return;
    if (!st.rightZone) {
      // The lift bar past 0.7 rates a perfect lift; taps in the window and just after count.
      const auto* lift = g->getComponent<game::GymScript>();
      if (lift && lift->dumbbellenergybar && lift->dumbbellenergybar->fillAmount < 0.8f)
        press(kLiftTapPoint);
      return;
    }
    // A hit is rated 0.2 s after the punch: the bag reaching a zone's edge ("good") is the
    // moment to punch that side, as it will be in the zone's middle by then.
    const std::string right = *st.rightZone, left = *st.leftZone;
    const bool punchRight = right == "good" && st.lastRight != "good";
    const bool punchLeft = left == "good" && st.lastLeft != "good";
    st.lastRight = right;
    st.lastLeft = left;
    if (punchRight)
      click(e, st.right);
    else if (punchLeft)
      click(e, st.left);
    return;
  }
  if (!shown(e, gymUi_)) return;
  for (size_t i = 0; i < stations_.size(); ++i) {
    if (report_.workouts[i].done || e.store().getInt(stations_[i].key, 0) == 0) continue;
    click(e, stations_[i].station);
    return;
  }
  finish(e, "done");
}

// Rating effects appear in the running workout's panel for a moment: each is counted once.
void Autoplay::watchGym(engine::Engine& e) {
  std::vector<const void*> now;
  for (size_t i = 0; i < stations_.size(); ++i) {
    GameObject* panel = shown(e, stations_[i].panel);
    if (!panel) continue;
    for (const auto& c : panel->children()) {
      const std::string& n = c->name();
      if (n.rfind("gym_", 0) != 0) continue;
      now.push_back(c.get());
      if (std::find(effectsSeen_.begin(), effectsSeen_.end(), c.get()) != effectsSeen_.end())
        continue;
      WorkoutReport& w = report_.workouts[i];
      if (n == "gym_perfect") ++w.perfect;
      if (n == "gym_good") ++w.good;
      if (n == "gym_miss") ++w.miss;
    }
  }
  effectsSeen_.swap(now);
}

// ---------------------------------------------------------------- after the frame

void Autoplay::afterFrame(engine::Engine& e) {
  if (stage_ == Stage::Over) return;
  ++report_.frames;
  if (stage_ == Stage::Tutorial) {
    using game::GameManagerScript;
    report_.stepsCompleted =
        std::max(report_.stepsCompleted, continuePressed_ ? 11 : game::PlayerScriptTutorial::tutno);
    // A launch that is not the first goes straight to the menu: nothing to play.
    if (shown(e, mainMenu_) &&
        GameManagerScript::gameplaytype == GameManagerScript::Gameplaytype::MainMenu) {
      finish(e, "main_menu");
      return;
    }
  }
  if (stage_ == Stage::Gym) watchGym(e);
  if (stage_ == Stage::Match) {
    // A round counts once the fighters are in the ring for it (not during the break before
    // it). The result sets the round index back to 0, so the highest one seen is kept.
    if (game::GameManagerScript* gm = game::GameManagerScript::Instance(); gm && shown(e, player_))
      report_.rounds = std::clamp(gm->fightingRound + 1, report_.rounds, kMaxRounds);
    if (shown(e, continue_)) {
      const bool win = game::PlayerScript::playerwin;
      // A win offers a video for double coins: the fighting bot takes it, as players do.
      if (win && mode_ == AutoplayMode::Fight && click(e, doubleCoins_)) {
        stage_ = Stage::DoubleCoins;
        doubleAt_ = e.time();
        coinsAtDouble_ = e.store().getInt(game::keys::TotalCoins, 0);
        return;
      }
      finish(e, win ? "win" : "loss");
      return;
    }
  }
  if (stage_ == Stage::DoubleCoins) {
    if (e.store().getInt(game::keys::TotalCoins, 0) != coinsAtDouble_ ||
        e.time() - doubleAt_ >= kDoubleWaitSeconds) {
      finish(e, "win");
      return;
    }
  }
  if (e.time() >= limit_ - 1e-6) finish(e, "timeout");
}

void Autoplay::finish(engine::Engine& e, std::string result) {
  stage_ = Stage::Over;
  plan_.clear();
  report_.result = std::move(result);
  report_.coinsAfter = e.store().getInt(game::keys::TotalCoins, 0);
  report_.gameSeconds = e.time();
  report_.mode = modeName(game::GameManagerScript::gameplaytype);
  report_.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

}  // namespace app
