// Every text of the shipped scenes and their templates, laid out as the window's painter lays
// it out, at the window's two usual sizes: it fits its box with a margin and keeps clear of the
// controls beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Components.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiPainter.h"
#include "tests/platform/sdl/Offscreen.h"
#include "tests/support/Fixture.h"

namespace {

namespace fs = std::filesystem;
using sdl_test::kWindowSizes;
using testing_support::GameFixture;

// Half a pixel either way is the painter's rounding, not a fault.
constexpr float kSlack = 0.5f;

bool meets(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string describe(const SDL_FRect& r) {
  return describe(r.x) + "," + describe(r.y) + " " + describe(r.w) + "x" + describe(r.h);
}

// Where a text's picture, put at `x`, `y`, has ink: what the player sees of it, without the
// room the font keeps above and below its letters.
bool ink(const sdl::TextCache::Text& t, float x, float y, SDL_FRect& out) {
  int x0 = t.w, y0 = t.h, x1 = -1, y1 = -1;
  for (int j = 0; j < t.h; ++j)
    for (int i = 0; i < t.w; ++i)
      if (t.pixels[static_cast<size_t>(j) * t.w + i] >> 24) {
        x0 = std::min(x0, i), x1 = std::max(x1, i);
        y0 = std::min(y0, j), y1 = std::max(y1, j);
      }
  if (x1 < 0) return false;
  out = {x + x0, y + y0, static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
  return true;
}

class SceneTexts : public GameFixture {
 protected:
  sdl::TextCache* text_ = nullptr;  // the painter's, to measure words with
  std::vector<std::string> faults;  // what is wrong with a text, one line each
  std::set<std::string> checked;    // the objects whose texts were looked at

  void walk(const engine::GameObject& o, const sdl::Viewport& vp, sdl::UiPainter& painter,
            const std::string& where) {
    if (const auto* l = o.getComponent<engine::Label>(); l && o.rectTransform())
      checkLabel(o, *l, vp, painter, where);
    for (const auto& c : o.children()) walk(*c, vp, painter, where);
  }

  void checkLabel(const engine::GameObject& o, const engine::Label& l, const sdl::Viewport& vp,
                  sdl::UiPainter& painter, const std::string& where) {
    const engine::Rect r = o.rectTransform()->worldRect();
    float x = 0, y = 0;
    const sdl::TextCache::Text* t = painter.layOut(l, r, vp, x, y);
    if (!t) return;
    ASSERT_FALSE(t->pixels.empty()) << "the text's picture is not in memory";
    checked.insert(o.name());
    const SDL_FRect box = sdl::UiPainter::pixels(r, vp);
    SDL_FRect text;
    if (!ink(*t, x, y, text)) return;
    const float m = sdl::UiPainter::textMargin(l.fontSize) * vp.scale;
    const bool left = l.align == "left", right = l.align == "right";
    std::string why;
    // Its lines' full height: a second line squeezed into a box for one is a fault even where
    // its letters happen to stay inside.
    if (t->h > box.h + kSlack)
      why += " " + describe(t->h) + " px of lines in a box " + describe(box.h) + " high;";
    if (!left && text.x < box.x + m - kSlack) why += " no margin on the left;";
    if (!right && text.x + text.w > box.x + box.w - m + kSlack) why += " no margin on the right;";
    // A word wider than the room for it is broken inside it.
    const int size = sdl::UiPainter::fontPixels(l.fontSize, vp.scale);
    const float room = box.w - (left || right ? m : 2 * m);
    std::istringstream words(l.text);
    for (std::string word; words >> word;) {
      int w = 0, h = 0;
      if (text_->measure(word, size, l.bold, w, h) && w > room)
        why += " \"" + word + "\" broken, " + describe(w) + " px in " + describe(room) + ";";
    }
    // A control beside it in its panel, not one it is part of.
    const SDL_FRect clear{text.x - m, text.y, text.w + 2 * m, text.h};
    if (const engine::GameObject* panel = o.parent())
      for (const auto& c : panel->children()) controlsMet(*c, o, clear, vp, why);
    if (!why.empty())
      faults.push_back(where + ": " + o.name() + " \"" + l.text + "\" at " + describe(text) +
                       " in " + describe(box) + ":" + why);
  }

  void controlsMet(const engine::GameObject& c, const engine::GameObject& label,
                   const SDL_FRect& clear, const sdl::Viewport& vp, std::string& why) {
    if (&c == &label) return;
    if (c.getComponent<engine::Button>() && c.rectTransform()) {
      const engine::Rect r = c.rectTransform()->worldRect();
      if (r.w > 0 && r.h > 0 && meets(clear, sdl::UiPainter::pixels(r, vp)))
        why += " runs into " + c.name() + ";";
    }
    for (const auto& k : c.children()) controlsMet(*k, label, clear, vp, why);
  }
};

TEST_F(SceneTexts, EveryTextFitsItsBoxWithAMarginAtEitherWindowSize) {
  std::vector<std::string> scenes;
  for (const auto& f : fs::directory_iterator(fs::path(BOXING_ASSETS_DIR) / "scenes"))
    if (f.path().extension() == ".json") scenes.push_back(f.path().stem().string());
  ASSERT_FALSE(scenes.empty());
  for (const auto& size : kWindowSizes) {
    sdl_test::Offscreen pic(size.width, size.height);
    ASSERT_TRUE(pic.ok());
    sdl::TextCache text(pic.renderer());
    ASSERT_TRUE(text.findFonts(BOXING_ASSETS_DIR));
    sdl::UiPainter painter(pic.renderer(), text);
    text_ = &text;
    const std::string wide = " at " + std::to_string(size.width) + " wide";
    std::set<std::string> templatesSeen;
    for (const std::string& scene : scenes) {
      relaunch();
      loadScene(scene);
      for (const auto& root : eng().roots()) walk(*root, pic.viewport(), painter, scene + wide);
      // The templates it uses, each on a canvas of its own as large as the window.
      std::vector<std::pair<std::string, engine::TemplateRef>> templates(
          eng().assets().templates.begin(), eng().assets().templates.end());
      for (const auto& [path, t] : templates) {
        if (!templatesSeen.insert(path).second) continue;
        engine::GameObject& canvas = eng().createObject("TemplateCanvas");
        auto* rt = canvas.addComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        canvas.addComponent<engine::Canvas>();
        eng().instantiate(t, &canvas);
        walk(canvas, pic.viewport(), painter, path + wide);
      }
    }
  }
  // Those a player met out of their boxes, and a template's.
  for (const char* name :
       {"timeupweightOkButtonText", "SpinnerUICaption", "RateTitle", "gym_perfect"})
    EXPECT_TRUE(checked.count(name)) << name << " was not looked at";
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

}  // namespace
