// Window coordinates to canvas units: y flipped, letterbox and high-DPI scale undone.
#include <gtest/gtest.h>

#include "platform/sdl/Viewport.h"

namespace {

// Fits a viewport to an output and window size, then sends window positions through it and
// compares the canvas points that come back. The second test goes the other way first, from canvas
// to pixel, and checks that the way back returns the starting point.
struct Case {
  const char* what;
  int outW, outH, winW, winH;
  float wx, wy;  // event position, window coordinates
  float cx, cy;  // expected canvas point
};

TEST(Viewport, MapsWindowPointsToTheCanvas) {
  // The last row traced: 2560 / 1280 gives scale 2, so the canvas is 1440 pixels wide and each bar
  // (2000 - 1440) / 2 = 280 pixels, or 140 window points. An event at x 140 is therefore canvas x
  // 0.
  const Case cases[] = {
      {"exact fit, top left", 720, 1280, 720, 1280, 0, 0, 0, 1280},
      {"exact fit, bottom right", 720, 1280, 720, 1280, 720, 1280, 720, 0},
      {"exact fit, off centre", 720, 1280, 720, 1280, 100, 200, 100, 1080},
      {"half size", 360, 640, 360, 640, 90, 160, 180, 960},
      {"wide window: bars left and right", 1000, 1280, 1000, 1280, 140, 0, 0, 1280},
      {"wide window, centre", 1000, 1280, 1000, 1280, 500, 640, 360, 640},
      {"wide window, in the left bar", 1000, 1280, 1000, 1280, 40, 640, -100, 640},
      {"tall window: bars top and bottom", 720, 1600, 720, 1600, 0, 160, 0, 1280},
      {"tall window, bottom edge of the canvas", 720, 1600, 720, 1600, 720, 1440, 720, 0},
      {"double density: events in points", 1440, 2560, 720, 1280, 360, 320, 360, 960},
      {"double density and letterbox", 2000, 2560, 1000, 1280, 140, 0, 0, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdl::Viewport v = sdl::Viewport::fit(c.outW, c.outH, c.winW, c.winH);
    engine::Vec2 p = v.windowToCanvas(c.wx, c.wy);
    EXPECT_NEAR(p.x, c.cx, 1e-3);
    EXPECT_NEAR(p.y, c.cy, 1e-3);
  }
}

TEST(Viewport, CanvasToPixelIsTheInverse) {
  // Output and window have the same size here, so a pixel can be passed back as a window position
  // unconverted.
  sdl::Viewport v = sdl::Viewport::fit(900, 1280, 900, 1280);
  EXPECT_FLOAT_EQ(v.scale, 1.0f);
  EXPECT_FLOAT_EQ(v.x, 90.0f);
  for (engine::Vec2 c : {engine::Vec2{0, 0}, engine::Vec2{720, 1280}, engine::Vec2{123, 456}}) {
    engine::Vec2 px = v.canvasToPixel(c);
    engine::Vec2 back = v.windowToCanvas(px.x, px.y);
    EXPECT_NEAR(back.x, c.x, 1e-3);
    EXPECT_NEAR(back.y, c.y, 1e-3);
  }
}

}  // namespace
