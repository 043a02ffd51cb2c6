#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// One line of an input script: "at T <command> ...", T in seconds of run time.
struct ScriptCommand {
  enum class Kind { Key, Tap, Swipe, Click, Screenshot };
  int line = 0;
  double time = 0;
  Kind kind = Kind::Key;
  engine::Key key = engine::Key::Escape;
  engine::Vec2 from;  // tap point, swipe start
  engine::Vec2 to;    // swipe end
  std::string text;   // object name of a click, file of a screenshot
};

struct Script {
  std::string file;  // as messages name it
  std::vector<ScriptCommand> commands;
  std::string error;  // "FILE:LINE: why" when a line was refused
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

// A file may start with a UTF-8 byte-order mark.
Script parseScript(std::string_view text, const std::string& file);
// Script text as a message shows it: control characters escaped ("\x1b"), so a line cannot
// play tricks on the terminal, and cut after kShownBytes with "...".
constexpr size_t kShownBytes = 60;
std::string shownText(std::string_view text);
// Reads and parses a script file; an unreadable file is an error on line 0, and so is anything
// but a regular file of at most kMaxScriptBytes.
constexpr size_t kMaxScriptBytes = 1 << 20;
Script loadScript(const std::string& path);

// Turns a script into the engine's input, frame by frame.
class ScriptPlayer {
 public:
  static constexpr int kSwipeFrames = 5;

  struct Hooks {
    std::function<void(const ScriptCommand&)> screenshot;
    std::function<void(const std::string&)> warn;
  };

  ScriptPlayer(Script script, Hooks hooks);

  // Call before each frame with the run time at that frame's start: queues the frame's input.
  void beforeFrame(engine::Engine& e, double runTime);
  // No command is waiting and no press is left to release.
  bool finished() const { return next_ >= script_.commands.size() && later_.empty(); }

 private:
  struct Event {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } type;
    engine::Key key = engine::Key::Escape;
    engine::Vec2 pos;
  };
  // Adds an event `framesAhead` frames after the current one (0 = this frame).
  void at(int framesAhead, Event ev);
  void start(engine::Engine& e, const ScriptCommand& c, double runTime);

  Script script_;
  Hooks hooks_;
  size_t next_ = 0;
  std::vector<Event> now_;
  std::deque<std::vector<Event>> later_;  // [0] is the next frame
};

}  // namespace app
