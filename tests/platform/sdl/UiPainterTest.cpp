// The canvas as the window paints it, in memory at the window's two usual sizes: the shapes of
// rounded boxes, and what the shipped scene's covers and controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/GameManagerScript.h"
#include "game/match/Cameras.h"
#include "platform/engine/Components.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiPainter.h"
#include "tests/platform/sdl/Offscreen.h"
#include "tests/support/Fixture.h"

namespace {

using sdl_test::kWindowSizes;
using sdl_test::Offscreen;
using testing_support::GameFixture;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb rgb(uint32_t p) { return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }
Rgb rgb(engine::Color c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b)};
}
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

// A canvas rectangle in the window's pixels, y down, edges on whole pixels as the painter
// puts them.
SDL_Rect pixelsOf(const engine::Rect& r, const sdl::Viewport& vp) {
  const float x0 = std::round(vp.x + r.x * vp.scale),
              x1 = std::round(vp.x + (r.x + r.w) * vp.scale);
  const float y0 = std::round(vp.y + (engine::kCanvasHeight - (r.y + r.h)) * vp.scale);
  const float y1 = std::round(vp.y + (engine::kCanvasHeight - r.y) * vp.scale);
  return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

// ---------------------------------------------------------------- rounded boxes

class RoundedBoxes : public GameFixture {
 protected:
  engine::Image& box(const engine::Rect& r, float radius) {
    engine::GameObject& canvas = eng().createObject("Canvas");
    auto* crt = canvas.addComponent<engine::RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& o = eng().createObject("Box", &canvas);
    auto* rt = o.addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    auto* img = o.addComponent<engine::Image>();
    img->color = {1, 1, 1, 0.5f};  // see-through: a pixel painted twice shows
    img->cornerRadius = radius;
    return *img;
  }
};

// Where each pixel row of the picture is lit: the first and one past the last lit column.
struct Span {
  int y, x0, x1;
};
std::vector<Span> litRows(const Offscreen& pic) {
  std::vector<Span> rows;
  for (int y = 0; y < pic.height(); ++y) {
    int x0 = -1, x1 = -1;
    for (int x = 0; x < pic.width(); ++x)
      if (pic.pixel(x, y) != 0) {
        if (x0 < 0) x0 = x;
        x1 = x + 1;
      }
    if (x0 >= 0) rows.push_back({y, x0, x1});
  }
  return rows;
}

// The colours of the lit pixels: one, where no pixel was painted twice.
std::set<uint32_t> litColours(const Offscreen& pic) {
  std::set<uint32_t> out;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x)
      if (uint32_t p = pic.pixel(x, y)) out.insert(p);
  return out;
}

// A rounded box's outline: its straight sides on its whole-pixel edges, each corner the mirror
// of the others, and no row of a corner reaching past the sides. The first fault, else empty.
std::string roundedBoxFault(const std::vector<Span>& rows, const SDL_Rect& edges, float radiusPx) {
  if (static_cast<int>(rows.size()) != edges.h || rows.empty() || rows[0].y != edges.y)
    return "rows " + std::to_string(rows.empty() ? -1 : rows[0].y) + " + " +
           std::to_string(rows.size()) + ", not " + std::to_string(edges.y) + " + " +
           std::to_string(edges.h);
  const int right = edges.x + edges.w;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Span& s = rows[i];
    const std::string at = "row " + std::to_string(s.y) + " (" + std::to_string(s.x0) + " to " +
                           std::to_string(s.x1) + ", edges " + std::to_string(edges.x) + " to " +
                           std::to_string(right) + "): ";
    if (s.x0 < edges.x || s.x1 > right) return at + "past the sides";
    if (s.x0 - edges.x != right - s.x1) return at + "the left and right corners differ";
    if (s.x0 != rows[rows.size() - 1 - i].x0) return at + "the top and bottom corners differ";
    if (i > 0 && i <= rows.size() / 2 && s.x0 > rows[i - 1].x0)
      return at + "the arc narrows towards the middle";
    const float fromEdge = std::min<float>(static_cast<float>(i), rows.size() - 1.0f - i);
    if (fromEdge >= std::ceil(radiusPx) && (s.x0 != edges.x || s.x1 != right))
      return at + "the straight side is off its edge";
  }
  return "";
}

TEST_F(RoundedBoxes, SidesRunStraightIntoMirroredCornersAtEitherWindowSize) {
  struct Case {
    engine::Rect r;
    float radius;
  } cases[] = {
      {{14, 1208, 150, 62}, 14},  // a back control
      {{110, 70, 500, 116}, 18},  // a wide button
      {{470, 40, 110, 100}, 16},  // a small square one
      {{13.3f, 101.7f, 91.4f, 47.9f}, 9.5f},
      {{40, 300, 60, 40}, 20},   // a pill: the arcs meet
      {{300, 600, 84, 84}, 42},  // a circle
      {{301.2f, 600.4f, 37.8f, 37.8f}, 18.9f},
  };
  for (const auto& size : kWindowSizes) {
    Offscreen pic(size.width, size.height);
    ASSERT_TRUE(pic.ok());
    const sdl::Viewport vp = pic.viewport();
    sdl::TextCache text(pic.renderer());
    sdl::UiPainter sdlPath(pic.renderer(), text);
    for (const Case& c : cases) {
      relaunch();
      engine::Image& img = box(c.r, c.radius);
      const engine::Rect world = img.gameObject().rectTransform()->worldRect();
      const SDL_Rect edges = pixelsOf(world, vp);
      SCOPED_TRACE(std::to_string(size.width) + " wide, box at " + std::to_string(c.r.x) + "," +
                   std::to_string(c.r.y));
      // As the window paints the canvas into the stage's picture ...
      pic.draw(eng());
      EXPECT_EQ(roundedBoxFault(litRows(pic), edges, c.radius * vp.scale), "") << "in memory";
      EXPECT_EQ(litColours(pic).size(), 1u) << "in memory";
      // ... and as SDL fills it, after a drawing that cannot go into the picture.
      pic.clear();
      sdlPath.draw(eng(), vp, 0);
      SDL_RenderFlush(pic.renderer());
      EXPECT_EQ(roundedBoxFault(litRows(pic), edges, c.radius * vp.scale), "") << "through SDL";
      EXPECT_EQ(litColours(pic).size(), 1u) << "through SDL";
    }
  }
}

// ---------------------------------------------------------------- the shipped scene

class ShippedCanvas : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    launchReturning();
    runFor(6.5);
    ASSERT_TRUE(on("MainMenuUI"));
  }
  game::GameManagerScript& manager() {
    return obj("GameManager").require<game::GameManagerScript>();
  }
};

// The cover between two screens hides both: every pixel around its texts is its own colour,
// whatever lies under it.
TEST_F(ShippedCanvas, TheLoadingCoverHidesEverythingUnderIt) {
  ASSERT_TRUE(manager().call("Loadingon"));
  step();
  ASSERT_TRUE(on("LoadingScreen"));
  const Rgb cover = rgb(obj("LoadingScreen").require<engine::Image>().color);
  for (const auto& size : kWindowSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " wide");
    Offscreen pic(size.width, size.height);
    ASSERT_TRUE(pic.ok());
    pic.draw(eng());
    std::vector<SDL_Rect> texts;
    for (const char* name : {"LoadingText", "LoadingHint"})
      texts.push_back(pixelsOf(obj(name).rectTransform()->worldRect(), pic.viewport()));
    int other = 0;
    Rgb first{};
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        const SDL_Point p{x, y};
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); }))
          continue;
        if (rgb(pic.pixel(x, y)) != cover && other++ == 0) first = rgb(pic.pixel(x, y));
      }
    EXPECT_EQ(other, 0) << "pixels showing through, the first " << first << " where the cover is "
                        << cover;
  }
}

// Every object drawn on the canvas over `below`'s rectangle, other than it and its parents.
void drawnOver(const engine::GameObject& o, const engine::GameObject& below,
               std::vector<engine::Rect>& out) {
  if (!o.activeInHierarchy()) return;
  const engine::GameObject* up = &below;
  while (up && up != &o) up = up->parent();
  if (!up && o.rectTransform() &&
      (o.getComponent<engine::Label>() || o.getComponent<engine::Image>()))
    out.push_back(o.rectTransform()->worldRect());
  for (const auto& c : o.children()) drawnOver(*c, below, out);
}

// The opponent's stage seen under a header, as the camera circles him: the header hides what
// is behind it, and the lamps above the plinth stay behind it.
TEST_F(ShippedCanvas, OpponentPagesShowNothingOfTheStageThroughOrUnderTheirHeaders) {
  struct Page {
    const char* header;
    std::vector<const char*> clicks;
    const char* panel;
  } pages[] = {
      {"OpponentSelectionHeader", {"QuickPlayButton"}, "OpponentSelection_UI"},
      {"Carrer_UIHeader", {"CareerButton", "Championship1"}, "carrerfight_UI"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.panel);
    relaunch();
    launchReturning();
    runFor(6.5);
    for (const char* c : page.clicks) {
      click(c);
      runFor(3);
    }
    ASSERT_TRUE(on(page.panel));
    const engine::GameObject& header = obj(page.header);
    const Rgb headerColour = rgb(header.require<engine::Image>().color);
    std::vector<engine::Rect> over;
    for (const auto& r : eng().roots()) drawnOver(*r, header, over);
    game::MenuCamera1::rotate = true;  // all the way round, whichever page turns it
    for (const auto& size : kWindowSizes) {
      Offscreen pic(size.width, size.height);
      ASSERT_TRUE(pic.ok());
      const sdl::Viewport vp = pic.viewport();
      const SDL_Rect band = pixelsOf(header.rectTransform()->worldRect(), vp);
      std::vector<SDL_Rect> covers;
      for (const engine::Rect& r : over) covers.push_back(pixelsOf(r, vp));
      for (int turn = 0; turn < 12; ++turn) {
        runFor(2);  // 30 degrees
        // Once without the lamps: what differs below the header is theirs.
        for (const char* name : {"OppLampLeft", "OppLampRight"}) obj(name).setActive(false);
        pic.draw(eng());
        const std::vector<uint32_t> without = pic.pixels();
        for (const char* name : {"OppLampLeft", "OppLampRight"}) obj(name).setActive(true);
        pic.draw(eng());
        int through = 0, lampBelow = 0;
        for (int y = 0; y < pic.height(); ++y)
          for (int x = 0; x < pic.width(); ++x) {
            const uint32_t p = pic.pixel(x, y);
            if (y >= band.y + band.h) {
              lampBelow += p != without[static_cast<size_t>(y) * pic.width() + x];
              continue;
            }
            const SDL_Point at{x, y};
            if (SDL_PointInRect(&at, &band) &&
                std::none_of(covers.begin(), covers.end(),
                             [&](const SDL_Rect& r) { return SDL_PointInRect(&at, &r); }))
              through += rgb(p) != headerColour;
          }
        EXPECT_EQ(through, 0) << size.width << " wide, turn " << turn << ": the stage through";
        EXPECT_EQ(lampBelow, 0) << size.width << " wide, turn " << turn << ": a lamp under it";
      }
    }
  }
}

// The colour drawn at a canvas point, y up.
Rgb at(const Offscreen& pic, engine::Vec2 canvas) {
  const engine::Vec2 p = pic.viewport().canvasToPixel(canvas);
  return rgb(pic.pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
}

// A workout used today: its card is dimmed, and its GO button with it, where the others stay
// bright. Each is sampled beside its texts.
TEST_F(ShippedCanvas, AUsedWorkoutsGoButtonIsDimmedWithItsCard) {
  store().setInt(game::keys::WeightLift, 0);
  store().setInt(game::keys::punchbaglift, 1);
  store().setInt(game::keys::Sandbag, 1);
  relaunch();
  launchReturning();
  runFor(6.5);
  click("GymButton");
  runFor(2);
  ASSERT_TRUE(on("Gym_UI"));
  struct Station {
    const char* card;
    const char* go;
  } used{"WeightliftStation", "weightliftingsym"}, open{"PunchbagStation", "punchbagsym"};
  auto cardPoint = [&](const Station& s) {
    const engine::Rect r = obj(s.card).rectTransform()->worldRect();
    return engine::Vec2{r.x + 457, r.y + r.h / 2};  // between the texts and the button
  };
  auto goPoint = [&](const Station& s) {
    const engine::Rect r = obj(s.go).rectTransform()->worldRect();
    return engine::Vec2{r.x + 14, r.y + 14};  // inside its corner, clear of "GO"
  };
  for (const auto& size : kWindowSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " wide");
    Offscreen pic(size.width, size.height);
    ASSERT_TRUE(pic.ok());
    pic.draw(eng());
    const Rgb usedCard = at(pic, cardPoint(used)), openCard = at(pic, cardPoint(open));
    const Rgb usedGo = at(pic, goPoint(used)), openGo = at(pic, goPoint(open));
    ASSERT_NE(usedCard, openCard) << "the used card is not dimmed";
    // The same share of each channel as the card keeps.
    auto dimmed = [](int bright, int brightCard, int dimCard) {
      return static_cast<int>(std::lround(bright * static_cast<double>(dimCard) / brightCard));
    };
    const Rgb want{dimmed(openGo.r, openCard.r, usedCard.r),
                   dimmed(openGo.g, openCard.g, usedCard.g),
                   dimmed(openGo.b, openCard.b, usedCard.b)};
    EXPECT_NEAR(usedGo.r, want.r, 3) << usedGo << " where " << want << " was due";
    EXPECT_NEAR(usedGo.g, want.g, 3) << usedGo << " where " << want << " was due";
    EXPECT_NEAR(usedGo.b, want.b, 3) << usedGo << " where " << want << " was due";
    // Its caption too: the brightest red on each button is the white of "GO".
    auto brightest = [&](const Station& s) {
      const SDL_Rect r = pixelsOf(obj(s.go).rectTransform()->worldRect(), pic.viewport());
      int most = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) most = std::max(most, rgb(pic.pixel(x, y)).r);
      return most;
    };
    EXPECT_NEAR(brightest(used), dimmed(brightest(open), openCard.r, usedCard.r), 3) << "GO";
  }
}

}  // namespace
