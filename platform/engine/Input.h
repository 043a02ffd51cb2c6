#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Key { Escape, R, Z, Backspace, Return, Count };

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int id = 0;
  Vec2 position;
  Phase phase = Phase::Began;
};

// The primary pointer: the first touch or the left mouse button.
struct Pointer {
  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;  // was released this frame
  Vec2 position;    // canvas units, y grows upward
  Vec2 pressPosition;
};

// One frame's input. Platforms queue events between frames; beginFrame turns them into the
// snapshot the behaviours read during the frame.
//
// A press that begins on a UI element taking the pointer belongs to the UI until it ends:
// behaviours reading the screen see neither it nor its release, so a click on a button is
// never also a tap on the fight. Only the UI's routing reads the pointer as it is.
class Input {
 public:
  bool keyDown(Key k) const { return keyDown_[static_cast<int>(k)]; }
  bool keyHeld(Key k) const { return keyHeld_[static_cast<int>(k)]; }
  // The screen as behaviours see it: without a press a UI control has taken.
  const Pointer& pointer() const { return claimed_ ? screen_ : pointer_; }
  const std::vector<Touch>& touches() const { return claimed_ ? noTouches_ : touches_; }
  // The pointer as it is, for the UI's own routing.
  const Pointer& uiPointer() const { return pointer_; }
  // The press that went down this frame belongs to the UI (the UI calls it).
  void claimPress();
  bool pressClaimed() const { return claimed_; }
  const std::string& typedText() const { return typed_; }

  // Event queue, filled by the platform (window, script, bot) before a frame.
  void queueKeyDown(Key k);
  void queueKeyUp(Key k);
  void queuePointerDown(Vec2 p);
  void queuePointerMove(Vec2 p);
  void queuePointerUp(Vec2 p);
  void queueText(const std::string& s) { typedQueue_ += s; }

  void beginFrame();

 private:
  struct Event {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } type;
    Key key = Key::Escape;
    Vec2 pos;
  };
  std::vector<Event> queue_;
  std::string typedQueue_;
  bool keyDown_[static_cast<int>(Key::Count)] = {};
  bool keyHeld_[static_cast<int>(Key::Count)] = {};
  Pointer pointer_;
  Pointer screen_;  // pointer_ with the claimed press taken out
  bool claimed_ = false;
  bool releaseAfterFrame_ = false;
  std::vector<Touch> touches_;
  const std::vector<Touch> noTouches_{};
  std::string typed_;
};

}  // namespace engine
