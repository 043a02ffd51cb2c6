// The sound and animation catalogues: what they hold, and every damaged or hostile file refused
// with the file, the clip and the field named.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Catalogues.h"
#include "platform/engine/SceneLoader.h"

namespace {

enum class Kind { Sound, Animation };

// Reads `text` as the catalogue of `kind`; returns the refusal's message, or empty.
std::string refusal(Kind kind, const std::string& text) {
  try {
    if (kind == Kind::Sound)
      engine::readSoundCatalogue(text, "audio/clips.json");
    else
      engine::readAnimationCatalogue(text, "animations/a.json");
  } catch (const engine::SceneError& e) {
    return e.what();
  }
  return {};
}

std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Catalogues, ReadWhatTheGameShips) {
  auto sounds = engine::readSoundCatalogue(R"({"_about": "x", "clips": {
      "bell": {"length": 2.5, "synth": "bell", "strikes": "3", "pitch": 0.8, "_note": "y"}}})",
                                           "audio/clips.json");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, "bell");
  EXPECT_FLOAT_EQ(sounds[0].length, 2.5f);
  EXPECT_EQ(sounds[0].recipe, (std::map<std::string, std::string>{
                                  {"synth", "bell"}, {"strikes", "3"}, {"pitch", "0.8"}}));

  auto clips = engine::readAnimationCatalogue(R"({"clips": {"jab": {"length": 0.7, "loop": true,
      "tracks": {"Arm": [{"t": 0.7, "p": [0, 1, 2]}, {"t": 0, "r": [90, 0, 0], "s": [1, 1, 1]}]}}}})",
                                              "animations/a.json");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_TRUE(clips[0].loop);
  EXPECT_FLOAT_EQ(clips[0].length, 0.7f);
  const auto& keys = clips[0].tracks.at("Arm");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].t, 0) << "keys in time order";
  EXPECT_TRUE(keys[0].rotation && keys[0].scale && !keys[0].position);
  EXPECT_FLOAT_EQ(keys[1].position->z, 2);
}

TEST(Catalogues, RefuseDamagedOrHostileFilesNamingFileClipAndField) {
  struct Case {
    Kind kind;
    std::string text;
    std::string message;  // the refusal starts with it
  };
  const std::string deep = nestedArrays(100000);
  const Case cases[] = {
      // Nesting: the recipe used to be dumped by recursion.
      {Kind::Sound, R"({"clips": {"hum": {"synth": )" + deep + "}}}",
       "audio/clips.json: clip 'hum': field 'synth': nested deeper than 64 levels"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": )" + deep + "}}}",
       "animations/a.json: clip 'wave': field 'tracks': nested deeper than 64 levels"},
      // Lengths: infinite, past a whole match of sound, none.
      {Kind::Sound, R"({"clips": {"hum": {"length": 1e308}}})",
       "audio/clips.json: clip 'hum': field 'length': 1e+308 is out of range (0 to 120)"},
      {Kind::Sound, R"({"clips": {"hum": {"length": 1e999}}})",
       "audio/clips.json: clip 'hum': field 'length': not valid JSON"},
      {Kind::Sound, R"({"clips": {"hum": {"length": 1e9}}})",
       "audio/clips.json: clip 'hum': field 'length': 1000000000.0 is out of range"},
      {Kind::Sound, R"({"clips": {"hum": {"length": 0}}})",
       "audio/clips.json: clip 'hum': field 'length': 0 is not a length"},
      {Kind::Sound, R"({"clips": {"hum": {"length": -2}}})",
       "audio/clips.json: clip 'hum': field 'length': -2 is out of range"},
      {Kind::Animation, R"({"clips": {"wave": {"length": 1e308}}})",
       "animations/a.json: clip 'wave': field 'length': 1e+308 is out of range"},
      // Wrong types.
      {Kind::Sound, R"({"clips": {"hum": {"length": "2"}}})",
       "audio/clips.json: clip 'hum': field 'length': expected a number, not \"2\""},
      {Kind::Sound, R"({"clips": {"hum": {"synth": ["bell"]}}})",
       "audio/clips.json: clip 'hum': field 'synth': expected a text or a number"},
      {Kind::Sound, R"({"clips": {"hum": 3}})",
       "audio/clips.json: clip 'hum': expected an object, not 3"},
      {Kind::Sound, R"({"clips": []})", "audio/clips.json: field 'clips': expected an object"},
      {Kind::Sound, R"([{"clips": {}}])", "audio/clips.json: expected an object"},
      {Kind::Sound, R"({"clip": {}})", "audio/clips.json: field 'clip': unknown field"},
      {Kind::Sound, R"({"_about": "x"})", "audio/clips.json: no \"clips\""},
      {Kind::Sound, "{\"clips\": {", "audio/clips.json: not valid JSON"},
      {Kind::Animation, R"({"clips": {"wave": {"loop": 1}}})",
       "animations/a.json: clip 'wave': field 'loop': expected true or false, not 1"},
      {Kind::Animation, R"({"clips": {"wave": {"speed": 1}}})",
       "animations/a.json: clip 'wave': field 'speed': unknown field"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": []}}})",
       "animations/a.json: clip 'wave': field 'tracks': expected an object"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": {"Arm": {"t": 0}}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm': expected a list of keys"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": {"Arm": [{"p": [0, 0, 0]}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm': a key without \"t\""},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": {"Arm": [{"t": "0"}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm/t': expected a number"},
      {Kind::Animation, R"({"clips": {"wave": {"length": 1, "tracks": {"Arm": [{"t": 2}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm/t': 2 is past the clip's length (1)"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": {"Arm": [{"t": 0, "p": [0, 1]}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm/p': expected 3 numbers"},
      {Kind::Animation,
       R"({"clips": {"wave": {"tracks": {"Arm": [{"t": 0, "r": [0, 1e300, 0]}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm/r': 1e+300 is out of range"},
      {Kind::Animation, R"({"clips": {"wave": {"tracks": {"Arm": [{"t": 0, "q": 1}]}}}})",
       "animations/a.json: clip 'wave': field 'tracks/Arm/q': unknown field"},
      // Names are shown escaped and cut, like values.
      {Kind::Sound, "{\"clips\": {\"a\\u001b" + std::string(100000, 'x') + "\": 1}}",
       "audio/clips.json: clip 'a\\x1bxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string why = refusal(c.kind, c.text);
    EXPECT_EQ(why.rfind(c.message, 0), 0u) << why.substr(0, 300);
    EXPECT_LT(why.size(), 600u) << "a hostile value is not echoed whole";
  }
}

}  // namespace
