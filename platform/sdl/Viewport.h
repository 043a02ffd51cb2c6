#pragma once

#include "platform/engine/Math.h"

namespace sdl {

// Where the 720 x 1280 canvas sits in the window's output: scaled to fit, centred, with bars
// on the sides that are left over (letterbox).
struct Viewport {
  int outputWidth = 0;  // renderer output, pixels
  int outputHeight = 0;
  float scale = 1;  // pixels per canvas unit
  float x = 0;      // canvas's left edge, pixels
  float y = 0;      // canvas's top edge, pixels
  float width = 0;  // canvas size, pixels
  float height = 0;
  // Output pixels per window coordinate (high-DPI screens report both).
  float pixelsPerPointX = 1;
  float pixelsPerPointY = 1;

  // `windowWidth`/`windowHeight` are the window's size in the coordinates its events use.
  static Viewport fit(int outputWidth, int outputHeight, int windowWidth, int windowHeight);

  // Canvas point (y up) of an event at window coordinates (y down).
  engine::Vec2 windowToCanvas(float wx, float wy) const;
  // Output pixel (y down) of a canvas point (y up).
  engine::Vec2 canvasToPixel(engine::Vec2 canvas) const;
};

}  // namespace sdl
