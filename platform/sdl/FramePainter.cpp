#include "platform/sdl/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Animator.h"
#include "platform/engine/Components.h"

namespace sdl {

namespace {

SDL_Color toSdl(engine::Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      text_(std::make_unique<TextCache>(renderer)),
      ui_(std::make_unique<UiPainter>(renderer, *text_)) {}

FramePainter::~FramePainter() {
  if (stageTexture_) SDL_DestroyTexture(stageTexture_);
  ui_.reset();
  text_.reset();
}

void FramePainter::draw(engine::Engine& e, const Viewport& vp, double seconds) {
  if (!fontsLooked_) {
    fontsLooked_ = true;
    if (!text_->findFonts(e.config().assetsDir))
      e.write("window: no font found, texts are not drawn");
  }
  // Poses follow the animators here unless the engine already applies them every frame.
  if (!e.config().animatePoses)
    for (engine::Behaviour* b : e.allComponents())
      if (auto* a = dynamic_cast<engine::Animator*>(b); a && a->isActiveAndEnabled())
        a->applyPose();

  SDL_Rect canvas{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                  static_cast<int>(std::lround(vp.width)),
                  static_cast<int>(std::lround(vp.height))};
  // The canvas's fills and texts go into the stage's picture, in its bands and threads, so SDL
  // copies one picture instead of mixing them pixel by pixel on one thread. Over the blurred
  // view they cannot: SDL sways and ghosts the picture afterwards.
  engine::Camera* cam = Stage::activeCamera(e);
  paints_.clear();
  int taken = 0;
  bool all = false;
  if (!cam || blurOf(*cam) <= 0) taken = ui_->record(e, vp, seconds, canvas, paints_, all);

  // Black where the canvas leaves room, and under it when nothing will cover it; a stage
  // drawn straight into the picture covers the canvas, so it is not cleared first.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const bool fills = canvas.x <= 0 && canvas.y <= 0 && canvas.x + canvas.w >= ow &&
                     canvas.y + canvas.h >= oh && (cam || !paints_.empty());
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!fills) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (surface_) raster_.forget();
  }
  SDL_RenderSetClipRect(renderer_, &canvas);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  if (cam)
    drawStage(e, *cam, canvas, seconds);
  else if (!paints_.empty())
    drawOnBlack(canvas);
  if (!all) {
    ui_->draw(e, vp, seconds, taken);
    if (surface_) raster_.forget();  // SDL drew over the picture the raster may keep drawing in
  }
  ui_->prepareTexts(e, vp.scale);
  text_->endFrame();
}

uint32_t* FramePainter::directPixels(const SDL_Rect& canvas, int& stride) const {
  if (!surface_ || SDL_MUSTLOCK(surface_) || surface_->format->BytesPerPixel != 4) return nullptr;
  const Uint32 f = surface_->format->format;
  if (f != SDL_PIXELFORMAT_RGB888 && f != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  if (canvas.x < 0 || canvas.y < 0 || canvas.w <= 0 || canvas.h <= 0 ||
      canvas.x + canvas.w > surface_->w || canvas.y + canvas.h > surface_->h ||
      surface_->pitch % 4 != 0)
    return nullptr;
  stride = surface_->pitch / 4;
  return static_cast<uint32_t*>(surface_->pixels) + static_cast<size_t>(canvas.y) * stride +
         canvas.x;
}

float FramePainter::blurOf(engine::Camera& cam) {
  if (auto* d = cam.gameObject().getComponent<engine::DistortionEffect>();
      d && d->isActiveAndEnabled())
    return engine::clamp01(d->intensity);
  return 0;
}

// No stage: the paints over the black of the cleared window.
void FramePainter::drawOnBlack(const SDL_Rect& canvas) {
  SDL_Texture* target = stageTexture(canvas.w, canvas.h);
  if (!target) return;
  raster_.resize(canvas.w, canvas.h);
  raster_.drawInto(nullptr, 0);
  raster_.draw({0, 0, 0, 255}, {}, paints_);
  const Image& img = raster_.image();
  SDL_UpdateTexture(target, nullptr, img.pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(target, 255);
  SDL_RenderCopy(renderer_, target, nullptr, &canvas);
}

// The stage is filled in memory (see Raster) and handed to the renderer as one picture.
void FramePainter::drawStage(engine::Engine& e, engine::Camera& cam, const SDL_Rect& canvas,
                             double seconds) {
  const float blur = blurOf(cam);
  int stride = 0;
  uint32_t* direct = blur <= 0 ? directPixels(canvas, stride) : nullptr;
  SDL_Texture* target = direct ? nullptr : stageTexture(canvas.w, canvas.h);
  if (!direct && !target) return;
  SDL_Color bg = toSdl(cam.background);
  // The background too must be what the kept layer was drawn on.
  const bool sameGround =
      bg.r == stillGround_.r && bg.g == stillGround_.g && bg.b == stillGround_.b;
  raster_.resize(canvas.w, canvas.h);
  // The still things are left out only where the raster's kept layer stands in for them.
  stage_.build(e, cam, {0, 0, static_cast<float>(canvas.w), static_cast<float>(canvas.h)},
               raster_.keepsStill() && sameGround);
  // Whatever SDL still has to draw (the clear) goes first.
  if (direct) SDL_RenderFlush(renderer_);
  raster_.drawInto(direct, stride);
  const auto& verts = stage_.vertices();
  runs_.clear();
  stillRuns_.clear();
  for (const Stage::Batch& b : stage_.batches())
    (b.still ? stillRuns_ : runs_)
        .push_back({verts.data() + b.first, b.count, b.texture ? &baked(*b.texture) : nullptr,
                    b.translucent, stage_.nearness().data() + b.first});
  raster_.drawLayers(bg, stillRuns_, runs_, stage_.stillUnchanged() && sameGround, paints_);
  stillGround_ = bg;
  if (direct) return;
  const Image& img = raster_.image();
  SDL_UpdateTexture(target, nullptr, img.pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(target, 255);
  if (blur <= 0) {
    SDL_RenderCopy(renderer_, target, nullptr, &canvas);
    return;
  }

  // The blurred, wavering view: the stage drawn in bands that sway sideways, then ghosts of
  // it to either side, all in proportion to the effect's strength.
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  const int bands = 32;
  const float sway = blur * 0.03f * canvas.w;
  for (int i = 0; i < bands; ++i) {
    int y0 = canvas.h * i / bands, y1 = canvas.h * (i + 1) / bands;
    float dx = sway * std::sin(static_cast<float>(seconds) * 2.6f + i * 0.45f);
    SDL_Rect src{0, y0, canvas.w, y1 - y0};
    SDL_FRect dst{canvas.x + dx, static_cast<float>(canvas.y + y0), static_cast<float>(canvas.w),
                  static_cast<float>(y1 - y0)};
    SDL_RenderCopyF(renderer_, target, &src, &dst);
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  const float spread = blur * 0.025f * canvas.w;
  const float ghost[2][2] = {{spread, 0.5f}, {-spread, 0.33f}};
  for (auto& g : ghost) {
    SDL_SetTextureAlphaMod(target, static_cast<Uint8>(255 * g[1] * std::min(1.0f, blur * 2)));
    SDL_FRect dst{canvas.x + g[0], canvas.y + g[0] * 0.5f, static_cast<float>(canvas.w),
                  static_cast<float>(canvas.h)};
    SDL_RenderCopyF(renderer_, target, nullptr, &dst);
  }
  SDL_SetTextureAlphaMod(target, 255);
}

SDL_Texture* FramePainter::stageTexture(int w, int h) {
  if (stageTexture_ && stageW_ == w && stageH_ == h) return stageTexture_;
  if (stageTexture_) SDL_DestroyTexture(stageTexture_);
  // In the window's own format where it has the same layout with the alpha byte unused (an X
  // display of depth 24): SDL then copies the picture as it is, not pixel by pixel.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_);
      window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
    format = SDL_PIXELFORMAT_RGB888;
  stageTexture_ = w > 0 && h > 0
                      ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h)
                      : nullptr;
  stageW_ = w;
  stageH_ = h;
  return stageTexture_;
}

// A material's texture with a caption: its colour with the text across it, made once. Decoded
// pixels (a downloaded picture) are turned into the raster's format, also once.
const Image& FramePainter::baked(const engine::Texture& t) {
  if (!t.rgba.empty()) {
    // By name, size and a sample of the pixels, for the same reason as captions below.
    uint64_t sample = 1469598103934665603ull;
    for (size_t i = 0; i < t.rgba.size(); i += 61) sample = (sample ^ t.rgba[i]) * 1099511628211ull;
    std::string key = "px|" + t.name + '|' + std::to_string(t.width) + 'x' +
                      std::to_string(t.height) + '|' + std::to_string(sample);
    auto it = baked_.find(key);
    if (it != baked_.end()) return it->second;
    Image& out = baked_[key];
    const size_t n = static_cast<size_t>(std::max(t.width, 0)) * std::max(t.height, 0);
    if (n == 0 || t.rgba.size() < n * 4) return out;
    out.width = t.width;
    out.height = t.height;
    out.pixels.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const unsigned char* p = &t.rgba[i * 4];
      out.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                      static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    makeSmaller(out);
    return out;
  }
  // By what it shows, not by address: a texture of a later engine may reuse an address.
  SDL_Color bg = toSdl(t.color), fg = toSdl(t.textColor);
  std::string key = t.text + '|' + std::to_string(bg.r) + ',' + std::to_string(bg.g) + ',' +
                    std::to_string(bg.b) + ',' + std::to_string(bg.a) + '|' + std::to_string(fg.r) +
                    ',' + std::to_string(fg.g) + ',' + std::to_string(fg.b) + ',' +
                    std::to_string(fg.a);
  auto it = baked_.find(key);
  if (it != baked_.end()) return it->second;
  Image& out = baked_[key];
  constexpr int kSize = 256;
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_Color c = toSdl(t.color);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // As large as fits: a one-glyph caption (a tattoo's shape) fills the picture, a word
    // spans its width.
    int size = 200, w = 0, h = 0;
    if (text_->measure(t.text, size, true, w, h) && (w > kSize * 0.9f || h > kSize * 0.9f))
      size = std::max(8, static_cast<int>(size * kSize * 0.9f / std::max(w, h)));
    if (SDL_Surface* ts = text_->surface(t.text, size, true, toSdl(t.textColor))) {
      SDL_Rect dst{(kSize - ts->w) / 2, (kSize - ts->h) / 2, ts->w, ts->h};
      SDL_SetSurfaceBlendMode(ts, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(ts, nullptr, s, &dst);
      SDL_FreeSurface(ts);
    }
    if (SDL_LockSurface(s) == 0) {
      out.width = kSize;
      out.height = kSize;
      out.pixels.resize(static_cast<size_t>(kSize) * kSize);
      for (int y = 0; y < kSize; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * kSize,
                    static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    kSize * 4);
      SDL_UnlockSurface(s);
      makeSmaller(out);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

}  // namespace sdl
