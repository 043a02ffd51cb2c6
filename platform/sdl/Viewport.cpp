/*
 * Fits the canvas into the output, centred at one scale for both axes, and converts points between
 * window, output pixels and canvas.
 */
#include "platform/sdl/Viewport.h"

#include <algorithm>

#include "platform/engine/Ui.h"

namespace sdl {

using engine::kCanvasHeight;
using engine::kCanvasWidth;

Viewport Viewport::fit(int outputWidth, int outputHeight, int windowWidth, int windowHeight) {
  Viewport v;
  // At least 1, so scale stays above zero and windowToCanvas can divide by it.
  v.outputWidth = std::max(outputWidth, 1);
  v.outputHeight = std::max(outputHeight, 1);
  v.scale = std::min(v.outputWidth / kCanvasWidth, v.outputHeight / kCanvasHeight);
  v.width = kCanvasWidth * v.scale;
  v.height = kCanvasHeight * v.scale;
  v.x = (v.outputWidth - v.width) * 0.5f;
  v.y = (v.outputHeight - v.height) * 0.5f;
  // An output 2000 wide for a window of 1000 gives 2 pixels per point.
  v.pixelsPerPointX = windowWidth > 0 ? static_cast<float>(v.outputWidth) / windowWidth : 1.0f;
  v.pixelsPerPointY = windowHeight > 0 ? static_cast<float>(v.outputHeight) / windowHeight : 1.0f;
  return v;
}

engine::Vec2 Viewport::windowToCanvas(float wx, float wy) const {
  float px = wx * pixelsPerPointX;
  float py = wy * pixelsPerPointY;
  // Window y runs down and canvas y runs up, hence the subtraction from the height; canvasToPixel
  // undoes it.
  return {(px - x) / scale, kCanvasHeight - (py - y) / scale};
}

engine::Vec2 Viewport::canvasToPixel(engine::Vec2 c) const {
  return {x + c.x * scale, y + (kCanvasHeight - c.y) * scale};
}

}  // namespace sdl
