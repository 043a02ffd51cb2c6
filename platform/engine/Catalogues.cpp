#include "platform/engine/Catalogues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/JsonText.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

namespace {

using nlohmann::json;

bool isComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// A clip or field name as a message shows it: a hostile file's names are as long and as odd
// as it likes.
std::string shownName(const std::string& name) {
  std::string out;
  for (unsigned char c : name.substr(0, 60)) {
    if (c < 0x20 || c == 0x7f) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return name.size() > 60 ? out + "..." : out;
}

// Names the file, the clip and the field of every refusal.
class Where {
 public:
  Where(const std::string& label) : label_(label) {}
  Where clip(const std::string& name) const {
    Where w = *this;
    w.clip_ = name;
    return w;
  }
  Where field(const std::string& name) const {
    Where w = *this;
    w.field_ = w.field_.empty() ? name : w.field_ + "/" + name;
    return w;
  }
  [[noreturn]] void fail(const std::string& why) const {
    std::string at = label_ + ": ";
    if (!clip_.empty()) at += "clip '" + shownName(clip_) + "': ";
    if (!field_.empty()) at += "field '" + shownName(field_) + "': ";
    throw SceneError(at + why);
  }

 private:
  std::string label_, clip_, field_;
};

// A value as a message shows it: a hostile file's long value must not make a long message.
std::string shown(const json& v) {
  std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

const json& objectAt(const json& v, const Where& at) {
  if (!v.is_object()) at.fail("expected an object, not " + shown(v));
  return v;
}

float number(const json& v, double low, double high, const Where& at) {
  if (!v.is_number()) at.fail("expected a number, not " + shown(v));
  const double d = v.get<double>();
  if (!(d >= low && d <= high))
    at.fail(shown(v) + " is out of range (" + fmt(low) + " to " + fmt(high) + ")");
  return static_cast<float>(d);
}

float clipLength(const json& v, const Where& at) {
  float length = number(v, 0, kMaxClipSeconds, at);
  if (length <= 0) at.fail(shown(v) + " is not a length (more than 0 s)");
  return length;
}

Vec3 vec3(const json& v, const Where& at) {
  if (!v.is_array() || v.size() != 3) at.fail("expected 3 numbers, not " + shown(v));
  constexpr double kLimit = 1e6;  // metres, degrees or a scale: far past any pose
  return {number(v[0], -kLimit, kLimit, at), number(v[1], -kLimit, kLimit, at),
          number(v[2], -kLimit, kLimit, at)};
}

// Parses a catalogue's text with its nesting capped; a refusal names the clip and the field the
// parser had reached: {"clips": {"<clip>": {"<field>": ...}}}.
json parseCatalogue(const std::string& text, const Where& file) {
  std::vector<std::string> keys;  // the last key seen at each open object or list
  struct Deep {};
  auto where = [&] {
    Where at = file;
    if (keys.size() > 1 && !keys[1].empty()) at = at.clip(keys[1]);
    if (keys.size() > 2 && !keys[2].empty()) at = at.field(keys[2]);
    return at;
  };
  try {
    return json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
      using E = json::parse_event_t;
      if (event == E::object_start || event == E::array_start) {
        if (depth >= loader::kMaxDepth) throw Deep{};
        keys.emplace_back();
      } else if (event == E::object_end || event == E::array_end) {
        if (!keys.empty()) keys.pop_back();
      } else if (event == E::key && !keys.empty()) {
        keys.back() = parsed.get<std::string>();
      }
      return true;
    });
  } catch (const Deep&) {
    where().fail("nested deeper than " + std::to_string(loader::kMaxDepth) + " levels");
  } catch (const json::exception& e) {
    // A number past a double's range (1e999) is an out_of_range, not a parse_error.
    where().fail(std::string("not valid JSON: ") + e.what());
  }
}

// The top of a catalogue: {"clips": {...}} with comments beside it.
const json& clipsOf(const json& doc, const Where& at) {
  objectAt(doc, at);
  for (auto& [key, v] : doc.items())
    if (key != "clips" && !isComment(key)) at.field(key).fail("unknown field");
  auto clips = doc.find("clips");
  if (clips == doc.end()) at.fail("no \"clips\"");
  return objectAt(*clips, at.field("clips"));
}

}  // namespace

std::vector<AudioClip> readSoundCatalogue(const std::string& text, const std::string& label) {
  const Where file(label);
  const json doc = parseCatalogue(text, file);
  std::vector<AudioClip> out;
  for (auto& [name, c] : clipsOf(doc, file).items()) {
    if (isComment(name)) continue;
    const Where at = file.clip(name);
    objectAt(c, at);
    AudioClip clip;
    clip.name = name;
    for (auto& [k, v] : c.items()) {
      if (isComment(k)) continue;
      const Where f = at.field(k);
      if (k == "length") {
        clip.length = clipLength(v, f);
      } else if (v.is_string()) {
        clip.recipe[k] = v.get<std::string>();
      } else if (v.is_number()) {
        // The audio device reads its numbers from text; one it cannot use is refused here.
        if (!std::isfinite(v.get<double>())) f.fail(shown(v) + " is not a finite number");
        clip.recipe[k] = v.dump();
      } else {
        f.fail("expected a text or a number, not " + shown(v));
      }
    }
    out.push_back(std::move(clip));
  }
  return out;
}

std::vector<AnimationClip> readAnimationCatalogue(const std::string& text,
                                                  const std::string& label) {
  const Where file(label);
  const json doc = parseCatalogue(text, file);
  std::vector<AnimationClip> out;
  for (auto& [name, c] : clipsOf(doc, file).items()) {
    if (isComment(name)) continue;
    const Where at = file.clip(name);
    objectAt(c, at);
    AnimationClip clip;
    clip.name = name;
    for (auto& [k, v] : c.items()) {
      if (isComment(k) || k == "tracks") continue;
      const Where f = at.field(k);
      if (k == "length") {
        clip.length = clipLength(v, f);
      } else if (k == "loop") {
        if (!v.is_boolean()) f.fail("expected true or false, not " + shown(v));
        clip.loop = v.get<bool>();
      } else {
        f.fail("unknown field");
      }
    }
    if (auto t = c.find("tracks"); t != c.end()) {
      for (auto& [part, keys] : objectAt(*t, at.field("tracks")).items()) {
        const Where track = at.field("tracks").field(part);
        if (!keys.is_array()) track.fail("expected a list of keys, not " + shown(keys));
        auto& poses = clip.tracks[part];
        for (const json& k : keys) {
          objectAt(k, track);
          AnimationClip::Key key;
          bool timed = false;
          for (auto& [field, v] : k.items()) {
            const Where f = track.field(field);
            if (field == "t") {
              // Compared as floats, as both are kept: 0.7 in the file is 0.7f in each.
              key.t = number(v, 0, kMaxClipSeconds, f);
              if (key.t > clip.length)
                f.fail(shown(v) + " is past the clip's length (" + fmt(clip.length) + ")");
              timed = true;
            } else if (field == "p") {
              key.position = vec3(v, f);
            } else if (field == "r") {
              key.rotation = vec3(v, f);
            } else if (field == "s") {
              key.scale = vec3(v, f);
            } else if (field == "a") {
              key.alpha = number(v, 0, 1, f);
            } else if (!isComment(field)) {
              f.fail("unknown field");
            }
          }
          if (!timed) track.fail("a key without \"t\"");
          poses.push_back(key);
        }
        std::stable_sort(poses.begin(), poses.end(),
                         [](const auto& a, const auto& b) { return a.t < b.t; });
      }
    }
    out.push_back(std::move(clip));
  }
  return out;
}

}  // namespace engine
