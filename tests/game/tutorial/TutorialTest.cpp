// The first launch's tutorial on the shipped main scene: the eleven steps, their gestures and
// controls, the scripted knock-down, the cut-scenes and the completion panel.
#include <functional>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/EnemyScript.h"
#include "game/save/Keys.h"
#include "game/tutorial/PlayerScriptTutorial.h"
#include "game/tutorial/RefreeCameraScript.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Render.h"
#include "tests/support/Fixture.h"

namespace {

using game::GameManagerScript;
using game::PlayerScriptTutorial;
using Mode = GameManagerScript::Gameplaytype;
using testing_support::GameFixture;

enum class Gesture { Tap, Left, Right, Up, Down, UpLeft, Power, Escape, Block };
// UpLeft is left out because it is no wrong gesture in either the left or the up step; it has a
// test of its own.
const Gesture kAll[] = {Gesture::Tap,  Gesture::Left,  Gesture::Right,  Gesture::Up,
                        Gesture::Down, Gesture::Power, Gesture::Escape, Gesture::Block};

const char* name(Gesture g) {
  switch (g) {
    case Gesture::Tap: return "tap";
    case Gesture::Left: return "swipe left";
    case Gesture::Right: return "swipe right";
    case Gesture::Up: return "swipe up";
    case Gesture::Down: return "swipe down";
    case Gesture::UpLeft: return "swipe up and left";
    case Gesture::Power: return "power control";
    case Gesture::Escape: return "escape control";
    case Gesture::Block: return "defend control";
  }
  // Reached only with a value outside the enumeration.
  return "?";
}

class Tutorial : public GameFixture {
 protected:
  // A first launch: an empty store.
  void SetUp() override {
    GameFixture::SetUp();
    loadScene("MainMenu");
    step();
  }
  void TearDown() override {
    // Searching from position 0 makes rfind a test for how the line starts. Any logged line
    // starting with "error in " fails the test, even if its own checks passed. The log is read
    // before the base class tears down.
    for (const auto& e : eng().log().entries())
      EXPECT_NE(e.text.rfind("error in ", 0), 0u) << e.text;
    GameFixture::TearDown();
  }

  PlayerScriptTutorial& trainee() { return obj("Tutorialplayer").require<PlayerScriptTutorial>(); }
  GameManagerScript& gm() { return obj("GameManager").require<GameManagerScript>(); }
  engine::Animator& anim(const char* o) { return obj(o).require<engine::Animator>(); }
  // The step number is a static, so it can be read without looking up the trainee.
  int tutno() { return PlayerScriptTutorial::tutno; }
  std::string label(const char* o) { return obj(o).require<engine::Label>().text; }

  // As a player makes them: the gestures on the screen, the controls by their operations, so
  // that a control outside its step is tried even though the scene hides it then.
  void make(Gesture g) {
    switch (g) {
      case Gesture::Tap: tap(360, 400); break;
      case Gesture::Left: swipe(500, 400, 200, 400); break;
      case Gesture::Right: swipe(200, 400, 500, 400); break;
      // The vertical coordinate grows upwards: from 300 to 600 is a swipe up.
      case Gesture::Up: swipe(360, 300, 360, 600); break;
      case Gesture::Down: swipe(360, 600, 360, 300); break;
      // Covers 300 units both ways, so neither direction is too short to count.
      case Gesture::UpLeft: swipe(500, 300, 200, 600); break;
      case Gesture::Power: trainee().Ragepunch(); break;
      case Gesture::Escape: trainee().escapehit(); break;
      case Gesture::Block: trainee().defense(); break;
    }
    // Leaves time for a punch to land, so that callers can read counters and prompts straight
    // after the gesture.
    runFor(0.6);
  }
  // The right gesture of each step, as often as the step asks for it, up to `step`.
  void reach(int target) {
    // The step is read anew on every pass, so a step that wants two gestures takes two passes: the
    // first tap leaves it at 2, the second makes it 3. A target already reached does nothing; the
    // helper does not go back.
    while (tutno() < target) {
      const int before = tutno();
      switch (before) {
        case 0: make(Gesture::Tap); break;
        case 1: click("welcomeButton"); break;
        case 2: make(Gesture::Tap); break;
        case 3: make(Gesture::Left); break;
        case 4: make(Gesture::Right); break;
        case 5: make(Gesture::Up); break;
        case 6: click("Ragepunchobject"); break;
        // The escape control appears with the power punch's impact, so it is waited for before the
        // click.
        case 7: runFor(0.5); click("escape"); break;
        case 8: runFor(0.5); click("Defend"); break;
        // From step 9 on there is nothing to press. The scripted exchange moves the number by
        // itself, so only time is let pass.
        default: runFor(0.5); break;
      }
      // Ends the loop if a step does not move on. The assertion leaves this helper only, not the
      // test that called it, and the limit is engine time since the launch, not time per step.
      ASSERT_LT(eng().time(), 120) << "stuck at step " << before;
    }
  }
  // Only steps 2 to 5 count gestures; the others give 0.
  int counter(int step) {
    PlayerScriptTutorial& t = trainee();
    switch (step) {
      case 2: return t.jabcount;
      case 3: return t.leftslidecount;
      case 4: return t.rightslidecount;
      case 5: return t.upslidecount;
    }
    return 0;
  }
  // Null once the overlay is gone, which several tests check for.
  engine::GameObject* overlay() { return eng().findWithTag("eyesUI"); }
  // For callers that need the overlay. It returns a reference and so cannot report absence by
  // null; it records the failure and throws.
  engine::GameObject& eyes() {
    if (engine::GameObject* o = overlay()) return *o;
    ADD_FAILURE() << "no eye overlay";
    throw std::runtime_error("no eye overlay");
  }
  // Both circles onto the eyeball, four times, 3 s apart as the circles go back.
  void alignEyesFourTimes() {
    for (int i = 0; i < 4; ++i) {
      for (const char* eye : {"eye1", "eye2"}) {
        // Each circle is put on the eyeball's current position and gets two frames to be noticed
        // before the other one is moved.
        obj(eyes(), eye).transform().setPosition(obj(eyes(), "eyeball").transform().position());
        step(2);
      }
      // Slightly more than the 3 s, so that the next round starts with the circles apart again.
      runFor(3.1);
    }
  }
};

TEST_F(Tutorial, FirstLaunchOpensOnTheHintAlone) {
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::Tutorial);
  EXPECT_EQ(tutno(), 0);
  EXPECT_TRUE(on("taptocontinue"));
  // Everything that belongs to a later step or to the ending must be off, the controls included.
  for (const char* o : {"welcometext", "jab", "handsanim", "leftslide", "rightslide", "upslide",
                        "handsanimleftslide", "handsanimrighttslide", "handsanimupslide",
                        "Ragepunchobject", "handsragepunch", "escape", "Defend",
                        "TutorialComplete", "continueaftertrained", "refreecutscene1",
                        "refreecutscene2"})
    EXPECT_FALSE(on(o)) << o;
  for (const char* o : {"Tutorialplayer", "tutorialEnemy", "TutorialReferee", "TutorialCamera"})
    EXPECT_TRUE(on(o)) << o;
}

TEST_F(Tutorial, FirstPressOpensTheWelcomeAndIsNoJab) {
  make(Gesture::Tap);
  EXPECT_EQ(tutno(), 1);
  EXPECT_FALSE(on("taptocontinue"));
  EXPECT_TRUE(on("welcometext"));
  // The jab prompt is already filled in while the welcome panel is up, before the jab step shows
  // it.
  EXPECT_EQ(label("jabcountdisplay"), "Tap Screen to do jab.Try it twice.(0/ 2)");
  // Still idle: the tap that opened the panel did not also throw a punch.
  EXPECT_EQ(anim("Tutorialplayer").currentState(), "idle");
  // Presses do nothing on the welcome panel; only its control moves on.
  make(Gesture::Tap);
  make(Gesture::Tap);
  EXPECT_EQ(tutno(), 1);
  // Two taps were made, which would have completed the jab step had they been counted.
  EXPECT_EQ(trainee().jabcount, 0);
  click("welcomeButton");
  EXPECT_EQ(tutno(), 2);
  EXPECT_TRUE(logged("touchtocontinue"));
  EXPECT_FALSE(on("welcometext"));
  EXPECT_TRUE(on("jab"));
  EXPECT_TRUE(on("handsanim"));
}

// Each counted step: the wrong gestures leave it as it is, the right one counts and the second
// moves on with the next prompt shown.
TEST_F(Tutorial, EachStepTakesOnlyItsOwnGestureTwice) {
  // A row holds one counted step, its prompt up to the number, and what must be showing once the
  // step is done. The last row has no next label because the power punch step counts nothing.
  struct Case {
    int step;
    Gesture right;
    const char* label;
    const char* prompt;
    const char* nextPrompt;  // shown when the step ends
    const char* nextLabel;
    std::vector<const char*> shownAfter;
  };
  const Case cases[] = {
      {2, Gesture::Tap, "jabcountdisplay", "Tap Screen to do jab.Try it twice.(",
       "slide left to do right hook Tryit twice.(0/ 2)", "leftslidedisplay",
       {"leftslide", "handsanimleftslide"}},
      {3, Gesture::Left, "leftslidedisplay", "slide left to do right hook Tryit twice.(",
       "slide right to do left hook Tryit twice.(0/ 2)", "rightslidedisplay",
       {"rightslide", "handsanimrighttslide"}},
      {4, Gesture::Right, "rightslidedisplay", "slide right to do left hook Tryit twice.(",
       "slide up to do straight hook Tryit twice.(0/ 2)", "upslidedisplay",
       {"upslide", "handsanimupslide"}},
      {5, Gesture::Up, "upslidedisplay", "slide up to do straight hook Tryit twice.(", nullptr,
       nullptr, {"Ragepunchobject", "handsragepunch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    // Does real work for the first row only: each row ends on the step with which the next one
    // begins.
    reach(c.step);
    ASSERT_EQ(tutno(), c.step);
    // n is the number of right gestures made so far, so the wrong ones are tried both before the
    // first and between the two.
    for (int n = 0; n < 2; ++n) {
      for (Gesture g : kAll) {
        if (g == c.right) continue;
        // A swipe's press in the jab step is a press like any other.
        if (c.step == 2 &&
            (g == Gesture::Left || g == Gesture::Right || g == Gesture::Up || g == Gesture::Down))
          continue;
        make(g);
        EXPECT_EQ(tutno(), c.step) << name(g);
        EXPECT_EQ(counter(c.step), n) << name(g);
      }
      make(c.right);
      // The label is the prompt, the count and the rest: after the first tap it ends in "(1/ 2)".
      EXPECT_EQ(label(c.label), std::string(c.prompt) + std::to_string(n + 1) + "/ 2)");
    }
    EXPECT_EQ(tutno(), c.step + 1);
    // The count stays at 2 after the step has ended; moving on does not clear it.
    EXPECT_EQ(counter(c.step), 2);
    if (c.nextLabel) {
      EXPECT_EQ(label(c.nextLabel), c.nextPrompt);
    }
    for (const char* o : c.shownAfter) EXPECT_TRUE(on(o)) << o;
  }
}

TEST_F(Tutorial, SwipesLandOnTheOpponent) {
  struct Case {
    int step;
    Gesture g;
    const char* own;
    const char* reaction;
  };
  // The side of the punch is opposite to the swipe: a swipe to the left throws the right punch,
  // and the opponent plays the reaction for the right.
  const Case cases[] = {{3, Gesture::Left, "Ragepunchright", "ragerightgethit"},
                        {4, Gesture::Right, "ragepunchleft", "rageleftgethit"},
                        {5, Gesture::Up, "ragepunchstraighthook", "Gethit2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(name(c.g));
    reach(c.step);
    // Counted after reach, which makes gestures of its own: one left swipe was made in the first
    // row, and reach adds the second to get to step 4.
    const int reactions = anim("tutorialEnemy").playCount(c.reaction);
    const size_t sounds = eng().playedSounds().size();
    make(c.g);
    EXPECT_EQ(anim("Tutorialplayer").playCount(c.own) > 0, true);
    EXPECT_EQ(anim("tutorialEnemy").playCount(c.reaction), reactions + 1);
    EXPECT_EQ(eng().playedSounds().size(), sounds + 2) << "punch and hit";
  }
}

TEST_F(Tutorial, DiagonalSwipeCountsOnceInItsOwnStep) {
  reach(3);
  // Goes far enough both to the left and up, but step 3 takes it as a left swipe only.
  make(Gesture::UpLeft);
  EXPECT_EQ(trainee().leftslidecount, 1);
  EXPECT_EQ(trainee().upslidecount, 0);
  reach(5);
  make(Gesture::UpLeft);
  EXPECT_EQ(trainee().upslidecount, 1);
  // One left came from the diagonal in step 3 and one from reach on its way to step 5. The second
  // diagonal went to the up count alone.
  EXPECT_EQ(trainee().leftslidecount, 2);
}

TEST_F(Tutorial, ShortSwipesAreNoSwipes) {
  reach(3);
  swipe(400, 400, 320, 400);  // 80 units, under the 100 of the scene
  runFor(0.5);
  EXPECT_EQ(trainee().leftslidecount, 0);
}

TEST_F(Tutorial, ControlsWorkOnlyInTheirStep) {
  reach(6);
  // The controls of later steps are called although the scene does not offer them yet, so the step
  // itself has to refuse them.
  for (Gesture g : {Gesture::Escape, Gesture::Block, Gesture::Tap, Gesture::Up}) {
    make(g);
    EXPECT_EQ(tutno(), 6) << name(g);
  }
  make(Gesture::Power);
  EXPECT_EQ(tutno(), 7);
  EXPECT_TRUE(on("escape")) << "the power punch's impact shows the escape control";
  EXPECT_FALSE(on("ragepunchtext"));
  for (Gesture g : {Gesture::Power, Gesture::Block}) {
    make(g);
    EXPECT_EQ(tutno(), 7) << name(g);
  }
  make(Gesture::Escape);
  EXPECT_EQ(tutno(), 8);
  EXPECT_TRUE(on("Defend"));
  EXPECT_FALSE(on("escape"));
  // The controls of earlier steps are refused as well; a step once done cannot be repeated.
  for (Gesture g : {Gesture::Power, Gesture::Escape}) {
    make(g);
    EXPECT_EQ(tutno(), 8) << name(g);
  }
  make(Gesture::Block);
  EXPECT_EQ(tutno(), 9);
}

TEST_F(Tutorial, PowerPunchPlaysAtHalfSpeedThenBackToFull) {
  reach(6);
  trainee().Ragepunch();
  EXPECT_EQ(anim("Tutorialplayer").currentState(), "Ragepunchright");
  // Checked without running a frame: the call itself slows the animator.
  EXPECT_FLOAT_EQ(anim("Tutorialplayer").speed(), 0.5f);
  // By now the punch has landed, and the opponent's reaction runs at half speed as well.
  runFor(0.45);
  EXPECT_EQ(anim("tutorialEnemy").currentState(), "ragerightgethit");
  EXPECT_FLOAT_EQ(anim("tutorialEnemy").speed(), 0.5f);
  runFor(1.0);
  // Both animators must come back to 1, or everything after the power punch would play slowly.
  EXPECT_FLOAT_EQ(anim("Tutorialplayer").speed(), 1);
  EXPECT_FLOAT_EQ(anim("tutorialEnemy").speed(), 1);
}

TEST_F(Tutorial, AfterTheBlockTheScriptedExchangeKnocksThePlayerDown) {
  reach(8);
  runFor(0.5);
  const double t0 = eng().time();
  // Called directly and not through make, which runs 0.6 s and would already be past the first
  // beat at 0.4 s.
  trainee().defense();
  EXPECT_EQ(anim("Tutorialplayer").currentState(), "block");
  // The times are seconds after the block and must rise from row to row, because the clock runs
  // forwards only.
  struct Beat {
    double at;
    // A function, so that the state is read when the beat is due and not when the table is built.
    // A play count stays true once the animation has started, while a current state must still be
    // playing at that moment.
    std::function<bool()> happened;
    const char* what;
  };
  const Beat beats[] = {
      {0.4, [&] { return anim("tutorialEnemy").playCount("Straight right punch") > 0; },
       "straight right"},
      {0.9, [&] { return anim("tutorialEnemy").currentState() == "StraightLeftPunch"; },
       "straight left"},
      {3.9, [&] { return tutno() == 10 && anim("tutorialEnemy").currentState() == "Ragepunchright"; },
       "power punch"},
      {4.3, [&] { return anim("Tutorialplayer").playCount("rightknockout") > 0; }, "knock-down"},
      {6.3, [&] { return logged("from here"); }, "cut-scene"},
  };
  for (const Beat& b : beats) {
    // Each beat is held between two readings 0.05 s to either side: the power punch must not have
    // come at 3.85 s and must be there at 3.95 s.
    runUntil(t0 + b.at - 0.05);
    EXPECT_FALSE(b.happened()) << b.what << " too early";
    runUntil(t0 + b.at + 0.05);
    EXPECT_TRUE(b.happened()) << b.what;
  }
}

// The knock-down hands over to the cut-scenes: the ring is hidden, the eye game clears the
// view, the player gets up, and the ring comes back with the completion panel.
TEST_F(Tutorial, KnockDownLeadsThroughTheCutScenesToTheCompletionPanel) {
  // Step 10 begins with the power punch at 3.9 s and the cut-scene comes at 6.3 s, so 2.5 s more
  // is enough to be past it.
  reach(10);
  runFor(2.5);
  ASSERT_TRUE(logged("from here"));
  EXPECT_TRUE(on("refreecutscene1"));
  for (const char* o : {"Tutorialplayer", "tutorialEnemy", "TutorialReferee", "TutorialCamera",
                        "TutorialComplete", "continueaftertrained"})
    EXPECT_FALSE(on(o)) << o;
  EXPECT_TRUE(on("hearbeataudiosource"));
  // The music is turned down while the heartbeat plays, and goes to 0.8 once the first cut-scene
  // is over.
  EXPECT_FLOAT_EQ(obj("BGM").require<engine::AudioSource>().volume, 0.5f);
  ASSERT_NE(overlay(), nullptr);
  // The eye circles find the tutorial's view by its name.
  engine::GameObject* view = eng().find("Cameraheadshake");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getComponent<game::RefreeCameraScript>(), nullptr);
  // Reads the effect at each call, so the same expression serves before and after the eye game.
  auto blur = [&] { return view->require<engine::DistortionEffect>().intensity; };
  EXPECT_NEAR(blur(), 0.404f, 1e-5);

  // No count and no time limit: a minute later the view is still waiting for the eyes.
  runFor(60);
  EXPECT_TRUE(on("refreecutscene1"));

  alignEyesFourTimes();
  // Each alignment takes 0.1 off the blur: 0.404 - 4 * 0.1 = 0.004.
  EXPECT_NEAR(blur(), 0.004f, 1e-4);
  EXPECT_EQ(overlay(), nullptr) << "the get-up removes the overlay";
  EXPECT_EQ(view->require<engine::Animator>().currentState(), "getupanimation");
  runFor(2);
  // The second cut-scene takes over from the first; the two are not shown together.
  EXPECT_TRUE(on("refreecutscene2"));
  EXPECT_FALSE(on("refreecutscene1"));
  EXPECT_FALSE(on("hearbeataudiosource"));
  EXPECT_FLOAT_EQ(obj("BGM").require<engine::AudioSource>().volume, 0.8f);
  runFor(3.1);
  EXPECT_FALSE(on("refreecutscene2"));
  // The same objects that were hidden for the cut-scenes, so the ring and the panel have to return
  // together.
  for (const char* o : {"Tutorialplayer", "tutorialEnemy", "TutorialReferee", "TutorialCamera",
                        "TutorialComplete", "continueaftertrained"})
    EXPECT_TRUE(on(o)) << o;

  // Continue ends the tutorial on the main menu; the next launch skips it.
  click("continueaftertrained");
  EXPECT_EQ(GameManagerScript::gameplaytype, Mode::MainMenu);
  EXPECT_TRUE(on("MainMenuUI"));
  EXPECT_FALSE(on("TutorialUI"));
  EXPECT_FALSE(on("Tutorial"));
  // This stored mark is what the relaunch below goes by; it outlives the engine that wrote it.
  EXPECT_EQ(store().getInt(game::keys::FirstTimeUser, 0), 1);
  relaunch();
  loadScene("MainMenu");
  step();
  // Checked on the first frame already, so that the tutorial does not flash up before the menu.
  EXPECT_FALSE(on("TutorialUI"));
  EXPECT_FALSE(on("Tutorial"));
  runFor(5.5);
  EXPECT_TRUE(on("MainMenuUI"));
}

TEST_F(Tutorial, DeveloperKeyShakesAndClearsWithoutCounting) {
  reach(10);
  runFor(2.5);
  engine::GameObject* view = eng().find("Cameraheadshake");
  ASSERT_NE(view, nullptr);
  pressKey(engine::Key::Z);
  step();
  // One key press takes off as much blur as one alignment: 0.404 - 0.1 = 0.304.
  EXPECT_NEAR(view->require<engine::DistortionEffect>().intensity, 0.304f, 1e-5);
  EXPECT_EQ(view->require<engine::Animator>().currentState(), "Headshake");
  runFor(4);
  // The overlay goes with the fourth counted alignment and the get-up, so its presence shows that
  // the key only changed the picture.
  EXPECT_NE(overlay(), nullptr) << "no alignment was counted";
}

// The restart shows the completion panel and takes the eye overlay away when it is still there.
// A fresh first launch per case: the knock-down comes once a tutorial.
class TutorialRestart : public Tutorial, public testing::WithParamInterface<bool> {};

// Runs once with the overlay in place and once with it destroyed beforehand; the outcome must be
// the same, so the restart has to cope with finding none.
TEST_P(TutorialRestart, ShowsTheCompletionPanelWithoutTheOverlay) {
  const bool overlayGone = GetParam();
  reach(10);
  runFor(2.5);
  ASSERT_NE(overlay(), nullptr);
  if (overlayGone) {
    eng().destroy(eyes());
    // A frame is run so that the destroyed overlay is out of the scene before the restart looks
    // for it.
    step();
  }
  // The manager is reached through a static, which must be set before it is used in the next line.
  ASSERT_TRUE(game::TutorialManager::tutmng);
  game::TutorialManager::tutmng->restarttut();
  step();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(on("TutorialComplete"));
  EXPECT_TRUE(on("continueaftertrained"));
}

INSTANTIATE_TEST_SUITE_P(Overlay, TutorialRestart, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                           // Gives the two cases readable names: false becomes StillThere and true
                           // becomes AlreadyGone.
                           return i.param ? "AlreadyGone" : "StillThere";
                         });

TEST_F(Tutorial, ResetStopsTheExchangeAndLetsTheTutorialRunAgain) {
  // At step 9 the block is done and the opponent's exchange is under way, with its later beats
  // still to come.
  reach(9);
  gm().TutorialReset();
  EXPECT_EQ(tutno(), 0);
  // Longer than the whole exchange, whose last beat comes 6.3 s after the block, so a beat that
  // survived the reset would have shown by now.
  runFor(8);
  EXPECT_EQ(anim("Tutorialplayer").playCount("rightknockout"), 0);
  EXPECT_FALSE(logged("from here"));
  // Started again from step 0, the counted steps count from 0 again.
  obj("TutorialUI").setActive(true);
  // Passes through the welcome and all four counted steps again, with the right gestures.
  reach(6);
  EXPECT_EQ(tutno(), 6);
}

}  // namespace
