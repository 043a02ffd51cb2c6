/*
 * Turns the text of an input script into timed commands and plays them into the engine's input
 * frame by frame. loadScript reads the file and passes its text to parseScript, which has
 * parseLine check each line that is neither blank nor a # line; the first refusal ends the parse
 * with an error and no commands. ScriptPlayer then walks the commands with one index, which works
 * because parsing refuses times that go backwards. Starting a command puts events in now_ for this
 * frame and later_ for the following ones, so beforeFrame must run exactly once a frame.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Ui.h"

namespace app {

namespace {

// The text is a view into the line, so a token must not outlive it. The offset lets parseLine take
// the rest of the line with its blanks intact.
struct Token {
  std::string_view text;
  size_t offset;
};

std::vector<Token> tokens(std::string_view line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back({line.substr(start, i - start), start});
  }
  return out;
}

// A carriage return is cut only at the back, so a file with CRLF line ends parses like one with
// plain newlines.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The whole token must be one number: "1.5s" stops before the end and is refused. from_chars also
// reads "inf" and "nan", which isfinite turns away.
bool number(std::string_view t, double& out) {
  if (t.empty()) return false;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(out);
}

// 'text', built by appending: GCC 12 at -O3 warns falsely about "'" + std::string(...).
std::string inQuotes(std::string_view text) {
  std::string q;
  q += '\'';
  q += shownText(text);
  q += '\'';
  return q;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Parses one command line into `c`; returns why it is refused, or empty.
std::string parseLine(std::string_view line, ScriptCommand& c) {
  std::vector<Token> t = tokens(line);
  if (t.size() < 3 || t[0].text != "at") return "expected 'at T COMMAND ...'";
  if (!number(t[1].text, c.time) || c.time < 0)
    return inQuotes(t[1].text) + " is not a time in seconds";
  std::string_view cmd = t[2].text;
  // Counts the words after the command: "at 1 tap 10 20" has five tokens, so args is 2. The test
  // for three tokens above keeps this from wrapping below zero.
  const size_t args = t.size() - 3;
  // The rest of the line after the command word, for names that may hold blanks.
  std::string_view rest = args ? trimmed(line.substr(t[3].offset)) : std::string_view();

  // Reads tokens i and i + 1 without a bounds check, so callers test args first. An empty result
  // means the point was accepted.
  auto point = [&](size_t i, engine::Vec2& p) -> std::string {
    double x = 0, y = 0;
    std::string_view xs = t[i].text, ys = t[i + 1].text;
    if (!number(xs, x) || !number(ys, y))
      return inQuotes(std::string(xs) + " " + std::string(ys)) + " is not a point";
    if (x < 0 || x > engine::kCanvasWidth || y < 0 || y > engine::kCanvasHeight)
      return "point " + fmt(x) + " " + fmt(y) + " is outside the 720 x 1280 canvas";
    p = {static_cast<float>(x), static_cast<float>(y)};
    return {};
  };

  if (cmd == "key") {
    c.kind = ScriptCommand::Kind::Key;
    if (args != 1) return "key takes one key name (escape, r or z)";
    std::string_view k = t[3].text;
    if (k == "escape")
      c.key = engine::Key::Escape;
    else if (k == "r")
      c.key = engine::Key::R;
    else if (k == "z")
      c.key = engine::Key::Z;
    else
      return "unknown key " + inQuotes(k) + " (escape, r or z)";
  } else if (cmd == "tap") {
    c.kind = ScriptCommand::Kind::Tap;
    if (args != 2) return "tap takes X Y";
    if (std::string e = point(3, c.from); !e.empty()) return e;
  } else if (cmd == "swipe") {
    c.kind = ScriptCommand::Kind::Swipe;
    if (args != 4) return "swipe takes X1 Y1 X2 Y2";
    if (std::string e = point(3, c.from); !e.empty()) return e;
    if (std::string e = point(5, c.to); !e.empty()) return e;
  } else if (cmd == "click") {
    c.kind = ScriptCommand::Kind::Click;
    if (rest.empty()) return "click takes an object name";
    // Copied out of the line, so the command may outlive the script's text. "at 2 click Play
    // Again" gives "Play Again".
    c.text = rest;
  } else if (cmd == "screenshot") {
    c.kind = ScriptCommand::Kind::Screenshot;
    if (rest.empty()) return "screenshot takes a file name";
    c.text = rest;
  } else {
    return "unknown command " + inQuotes(cmd) + " (key, tap, swipe, click, screenshot)";
  }
  return {};
}

}  // namespace

std::string shownText(std::string_view text) {
  bool cut = text.size() > kShownBytes;
  if (cut) {
    // text[end] is the first byte left out. With a three-byte character at bytes 59 to 61,
    // text[60] is a continuation byte, so end drops to 59 and the character goes whole.
    size_t end = kShownBytes;
    // Never half a character: back off over UTF-8 continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
  }
  std::string out;
  out.reserve(text.size() + 3);
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control characters without
    // this cast.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else {
      out += ch;
    }
  }
  if (cut) out += "...";
  return out;
}

Script parseScript(std::string_view text, const std::string& file) {
  Script s;
  s.file = file;
  // Editors on some systems start UTF-8 files with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  int lineNo = 0;
  int lastLine = 0;
  double last = 0;
  size_t pos = 0;
  // The bound includes size() so that a last line without a newline is read; pos then becomes
  // size() + 1 and ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trimmed(text.substr(pos, nl - pos));
    pos = nl + 1;
    // Counted before blank and # lines are skipped, so messages give the line number an editor
    // shows.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;

    ScriptCommand c;
    c.line = lineNo;
    std::string why = parseLine(line, c);
    // Equal times are allowed; such commands start in the same frame, in file order.
    if (why.empty() && c.time < last)
      why = "time " + fmt(c.time) + " comes before " + fmt(last) + " of line " +
            std::to_string(lastLine);
    if (!why.empty()) {
      s.commands.clear();
      s.error = file + ":" + std::to_string(lineNo) + ": " + why;
      s.errorLine = lineNo;
      return s;
    }
    last = c.time;
    lastLine = lineNo;
    s.commands.push_back(std::move(c));
  }
  return s;
}

Script loadScript(const std::string& path) {
  std::string text, why;
  if (!engine::readSmallFile(path, kMaxScriptBytes, text, why)) {
    Script s;
    s.file = path;
    s.error = "--script: " + shownText(path) + " " + why;
    return s;
  }
  return parseScript(text, path);
}

// ---------------------------------------------------------------- player

ScriptPlayer::ScriptPlayer(Script script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

// Frame n ahead is stored at later_[n - 1], and missing frames are filled with empty lists to keep
// that index true. Events of overlapping commands share a frame's list.
void ScriptPlayer::at(int framesAhead, Event ev) {
  if (framesAhead == 0) {
    now_.push_back(ev);
    return;
  }
  while (later_.size() < static_cast<size_t>(framesAhead)) later_.emplace_back();
  later_[framesAhead - 1].push_back(ev);
}

void ScriptPlayer::start(engine::Engine& e, const ScriptCommand& c, double runTime) {
  using T = Event::Type;
  switch (c.kind) {
    case ScriptCommand::Kind::Key:
      at(0, {T::KeyDown, c.key, {}});
      at(1, {T::KeyUp, c.key, {}});
      break;
    case ScriptCommand::Kind::Tap:
      at(0, {T::PointerDown, {}, c.from});
      at(1, {T::PointerUp, {}, c.from});
      break;
    case ScriptCommand::Kind::Swipe:
      at(0, {T::PointerDown, {}, c.from});
      // The press comes now, the moves on the next five frames and the release on the sixth. From
      // x 100 to 600 the moves land on 200, 300, 400, 500 and 600.
      for (int i = 1; i <= kSwipeFrames; ++i) {
        float f = static_cast<float>(i) / kSwipeFrames;
        at(i, {T::PointerMove, {}, c.from + (c.to - c.from) * f});
      }
      at(kSwipeFrames + 1, {T::PointerUp, {}, c.to});
      break;
    case ScriptCommand::Kind::Click: {
      // The name is looked up when the command starts, and the first active match wins. The
      // release uses the point found here, even if the button has moved by then.
      const engine::RectTransform* rect = nullptr;
      for (engine::Behaviour* b : e.allComponents()) {
        if (!dynamic_cast<engine::Button*>(b)) continue;
        const engine::GameObject& o = b->gameObject();
        if (o.name() == c.text && o.activeInHierarchy() && o.rectTransform()) {
          rect = o.rectTransform();
          break;
        }
      }
      if (!rect) {
        if (hooks_.warn) {
          char when[32];
          std::snprintf(when, sizeof when, "%.3f", runTime);
          hooks_.warn(script_.file + ":" + std::to_string(c.line) + ": no active button named '" +
                      shownText(c.text) + "' at " + when + " s; line skipped");
        }
        break;
      }
      engine::Vec2 p = rect->worldRect().center();
      at(0, {T::PointerDown, {}, p});
      at(1, {T::PointerUp, {}, p});
      break;
    }
    case ScriptCommand::Kind::Screenshot:
      // Called at once, before this frame's events reach the engine.
      if (hooks_.screenshot) hooks_.screenshot(c);
      break;
  }
}

void ScriptPlayer::beforeFrame(engine::Engine& e, double runTime) {
  now_.clear();
  if (!later_.empty()) {
    // This replaces now_, so it must come before new commands append to it. A release due this
    // frame thus goes ahead of a new command's press, and later_[0] again means the next frame.
    now_ = std::move(later_.front());
    later_.pop_front();
  }
  // A frame-time step of 1/60 does not land exactly on most decimal times.
  constexpr double kEpsilon = 1e-6;
  // A command starts on the first frame at or after its time: at 60 frames a second, 0.51 waits
  // for frame 31. After a long frame, all commands that fell due start together.
  while (next_ < script_.commands.size() && script_.commands[next_].time <= runTime + kEpsilon)
    start(e, script_.commands[next_++], runTime);

  engine::Input& in = e.input();
  for (const Event& ev : now_) {
    switch (ev.type) {
      case Event::Type::KeyDown:
        in.queueKeyDown(ev.key);
        break;
      case Event::Type::KeyUp:
        in.queueKeyUp(ev.key);
        break;
      case Event::Type::PointerDown:
        in.queuePointerDown(ev.pos);
        break;
      case Event::Type::PointerMove:
        in.queuePointerMove(ev.pos);
        break;
      case Event::Type::PointerUp:
        in.queuePointerUp(ev.pos);
        break;
    }
  }
  now_.clear();
}

}  // namespace app
