#pragma once

#include <string>

#include "game/gym/GymEffects.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"

namespace game {

class WorkoutClock;

// A timing zone beside a bag: "good" while anything touches it, "Perfect" while the bag's
// collider of the zone's side is inside, "miss" once a contact ends. The state is one shared
// text per zone class, read by the bag's hit.
class TimingZone : public engine::Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  TimingZone(std::string& state, const char* perfectName) : state_(state), perfect_(perfectName) {}

 private:
  std::string& state_;
  const char* perfect_;
};

class RightPlace : public TimingZone {
 public:
  static std::string righttrigger;
  RightPlace() : TimingZone(righttrigger, "Right") {}
};

class LeftPlace : public TimingZone {
 public:
  static std::string lefttrigger;
  LeftPlace() : TimingZone(lefttrigger, "Left") {}
};

class SandRightPlace : public TimingZone {
 public:
  static std::string righttrigger;
  SandRightPlace() : TimingZone(righttrigger, "Right") {}
};

class SandLeftPlace : public TimingZone {
 public:
  static std::string lefttrigger;
  SandLeftPlace() : TimingZone(lefttrigger, "Left") {}
};

void resetTimingZones();

// The punch-bag and sandbag workouts: a right and a left punch, each rated 0.2 s later by its
// side's zone. Only a perfect hit grows the progress; one with the bar full ends the workout.
class BagWorkout : public engine::Behaviour {
 public:
  engine::ClipRef punchhit;
  engine::Ptr<engine::AudioSource> gethitaudiosource;
  engine::Ptr<engine::Image> kickbar;
  float energygain = 0;
  engine::TemplateRef miss, perfect, Good;

  void Start() override;
  void Update() override;

 protected:
  struct Kind {
    const char* rightHit;  // operation run 0.2 s after a right punch
    const char* leftHit;
  };
  explicit BagWorkout(const Kind& k) : kind_(k) {}
  void describeCommon(engine::Fields& f);
  void punch(bool left);
  void hit(const std::string& zone);
  virtual engine::GameObject& bag() = 0;
  virtual WorkoutClock& clock() = 0;

 private:
  Kind kind_;
  RatingSlot rating_;
};

class GympunchScript : public BagWorkout {
 public:
  engine::Ptr<engine::GameObject> punchbagmove;

  GympunchScript();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;

  void kick();
  void leftkick();
  void punchbag();
  void Leftpunchbag();

 protected:
  engine::GameObject& bag() override { return *punchbagmove; }
  WorkoutClock& clock() override;
};

class SandbagScript : public BagWorkout {
 public:
  engine::Ptr<engine::GameObject> sandbagmove;

  SandbagScript();
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;

  void kick();
  void Leftkick();
  void gethit();
  void Leftgethit();

 protected:
  engine::GameObject& bag() override { return *sandbagmove; }
  WorkoutClock& clock() override;
};

}  // namespace game
