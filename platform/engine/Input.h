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
class Input {
 public:
  bool keyDown(Key k) const { return keyDown_[static_cast<int>(k)]; }
  bool keyHeld(Key k) const { return keyHeld_[static_cast<int>(k)]; }
  const Pointer& pointer() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }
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
  bool releaseAfterFrame_ = false;
  std::vector<Touch> touches_;
  std::string typed_;
};

}  // namespace engine
