#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/Raster.h"
#include "platform/sdl/Stage.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiPainter.h"
#include "platform/sdl/Viewport.h"

namespace sdl {

// One frame as the player sees it: the stage through the active camera, then the canvas over
// it, drawn with `renderer` into whatever it draws on (the window, or a picture in memory).
// With `surface`, the software renderer's own picture, the stage is drawn straight into it.
class FramePainter {
 public:
  explicit FramePainter(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // `seconds` drives what moves by the clock alone (the blurred view's sway, the caret).
  void draw(engine::Engine& e, const Viewport& vp, double seconds);

 private:
  void drawStage(engine::Engine& e, engine::Camera& cam, const SDL_Rect& canvas, double seconds);
  void drawOnBlack(const SDL_Rect& canvas);
  static float blurOf(engine::Camera& cam);
  SDL_Texture* stageTexture(int w, int h);
  const Image& baked(const engine::Texture& t);

  // The rows of `surface_` the canvas covers, when the stage can be drawn there directly.
  uint32_t* directPixels(const SDL_Rect& canvas, int& stride) const;

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<UiPainter> ui_;
  Stage stage_;
  Raster raster_;
  std::vector<Raster::Run> runs_, stillRuns_;
  std::vector<Raster::Paint> paints_;
  SDL_Color stillGround_{0, 0, 0, 0};
  std::map<std::string, Image> baked_;
  SDL_Texture* stageTexture_ = nullptr;
  int stageW_ = 0, stageH_ = 0;
  bool fontsLooked_ = false;
};

}  // namespace sdl
