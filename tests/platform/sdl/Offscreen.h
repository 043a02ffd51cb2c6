#pragma once
// A picture in memory with SDL's software renderer over it, drawn as the window draws in
// software: no display needed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/Viewport.h"

namespace sdl_test {

class Offscreen {
 public:
  Offscreen(int width, int height) : width_(width), height_(height) {
    SDL_Init(0);
    TTF_Init();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~Offscreen() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
    SDL_Quit();
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Renderer* renderer() const { return renderer_; }
  sdl::Viewport viewport() const { return sdl::Viewport::fit(width_, height_, width_, height_); }

  // One frame of the engine's scene, stage and canvas, as the window paints it.
  void draw(engine::Engine& e, double seconds = 0) {
    if (!painter_) painter_ = std::make_unique<sdl::FramePainter>(renderer_, surface_);
    painter_->draw(e, viewport(), seconds);
    SDL_RenderFlush(renderer_);
  }
  void clear() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
  }
  // 0xRRGGBB at a pixel, y down.
  uint32_t pixel(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // Every pixel as pixel() gives it, row after row.
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(pixel(x, y));
    return out;
  }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::FramePainter> painter_;
};

// The window's two usual sizes: the canvas's own, and the 9:16 window that a 1920 x 1080
// screen holds.
struct WindowSize {
  int width, height;
};
inline constexpr WindowSize kWindowSizes[] = {{720, 1280}, {558, 992}};

}  // namespace sdl_test
