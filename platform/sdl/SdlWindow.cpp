// The desktop front end on SDL2: window, renderer, input and sound.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

#include "platform/engine/Components.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Raster.h"
#include "platform/sdl/Stage.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiPainter.h"
#include "platform/sdl/Viewport.h"
#include "platform/sdl/Window.h"

#ifndef BOXING_SPEECH_DIR
#define BOXING_SPEECH_DIR ""
#endif

namespace sdl {

namespace {

std::optional<engine::Key> keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::Key::Escape;
    case SDLK_r:
      return engine::Key::R;
    case SDLK_z:
      return engine::Key::Z;
    case SDLK_BACKSPACE:
      return engine::Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Return;
    default:
      return std::nullopt;
  }
}


class SdlWindow final : public Window {
 public:
  // `framePeriod`: the shortest time between two presented frames; zero when the renderer
  // waits for the display itself, or when frames should come as fast as they can.
  // `surface`: the window's own picture that `r` draws on, drawn in software; null when `r`
  // draws on the window itself.
  SdlWindow(SDL_Window* w, SDL_Renderer* r, SDL_Surface* surface,
            std::unique_ptr<MixerDevice> audio, std::chrono::nanoseconds framePeriod)
      : framePeriod_(framePeriod),
        window_(w),
        renderer_(r),
        surface_(surface),
        audio_(std::move(audio)),
        painter_(std::make_unique<FramePainter>(r, surface)) {}

  ~SdlWindow() override {
    audio_.reset();
    // Fonts and textures go before the renderer they were made for.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    TTF_Quit();
    Mix_Quit();
    SDL_Quit();
  }

  bool pollEvents(engine::Engine& e) override {
    if (audio_ && !prepared_) {
      audio_->prepare(e.assets());
      prepared_ = true;
    }
    Viewport vp = viewport();
    engine::Input& in = e.input();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
          if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
          if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerHeld_) {
            // A release we will never see: let the pointer go where it was.
            in.queuePointerUp(lastPointer_);
            pointerHeld_ = false;
            finger_.reset();
          }
          vp = viewport();
          break;
        case SDL_KEYDOWN:
          if (ev.key.repeat) break;
          if (auto k = keyOf(ev.key.keysym.sym)) in.queueKeyDown(*k);
          break;
        case SDL_KEYUP:
          if (auto k = keyOf(ev.key.keysym.sym)) in.queueKeyUp(*k);
          break;
        case SDL_TEXTINPUT:
          in.queueText(ev.text.text);
          break;
        case SDL_MOUSEBUTTONDOWN:
          // Touches arrive once more as mouse events; the finger events below take them.
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          if (finger_) break;
          press(in, vp.windowToCanvas(static_cast<float>(ev.button.x),
                                      static_cast<float>(ev.button.y)));
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which == SDL_TOUCH_MOUSEID || !pointerHeld_ || finger_) break;
          move(in,
               vp.windowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          if (!pointerHeld_ || finger_) break;
          release(in, vp.windowToCanvas(static_cast<float>(ev.button.x),
                                        static_cast<float>(ev.button.y)));
          break;
        case SDL_FINGERDOWN:
          // The first finger down is the primary pointer until it lifts.
          if (pointerHeld_) break;
          finger_ = ev.tfinger.fingerId;
          press(in, fingerPoint(vp, ev.tfinger.x, ev.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          if (finger_ && *finger_ == ev.tfinger.fingerId)
            move(in, fingerPoint(vp, ev.tfinger.x, ev.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (finger_ && *finger_ == ev.tfinger.fingerId) {
            release(in, fingerPoint(vp, ev.tfinger.x, ev.tfinger.y));
            finger_.reset();
          }
          break;
        default:
          break;
      }
    }
    return !closed_;
  }

  void draw(engine::Engine& e) override {
    last_ = &e;
    lastTime_ = e.realTime();
    if (!followSurface()) return;
    render(e, lastTime_);
    present();
    pace();
  }

  engine::AudioDevice* audio() override { return audio_.get(); }

  void minimise() override { SDL_MinimizeWindow(window_); }
  void setClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
  bool saveScreenshot(const std::string& path, std::string& error) override {
    // What was presented may be gone from the back buffer: draw the last frame again (the
    // scene has not changed since) and read that.
    if (!followSurface()) {
      error = std::string("the window has no picture: ") + SDL_GetError();
      return false;
    }
    if (last_ && engine::Engine::exists() && &engine::Engine::current() == last_)
      render(*last_, lastTime_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
      error = SDL_GetError();
      return false;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
      error = std::string("reading the window's pixels failed: ") + SDL_GetError();
      return false;
    }
    return writePng(path, w, h, rgb, error);
  }

 private:
  // A resized window gets a new picture and the old one is freed: the renderer drawing on it
  // and everything made for that renderer go first, then come again for the new one.
  bool followSurface() {
    if (!surface_ || !resized_) return surface_ || renderer_;
    resized_ = false;
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      SDL_Log("window: cannot draw on the resized window: %s", SDL_GetError());
      surface_ = nullptr;
      resized_ = true;  // try again at the next frame
      return false;
    }
    painter_ = std::make_unique<FramePainter>(renderer_, surface_);
    return true;
  }

  void present() {
    if (!surface_) {
      SDL_RenderPresent(renderer_);
      return;
    }
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurface(window_);
  }

  // Sleeps until the next frame is due. A frame that came late starts the count afresh rather
  // than letting the next ones hurry to catch up.
  void pace() {
    if (framePeriod_.count() <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    nextFrame_ += framePeriod_;
    if (nextFrame_ < now) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
  }

  Viewport viewport() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
    return Viewport::fit(ow, oh, ww, wh);
  }

  engine::Vec2 fingerPoint(const Viewport& vp, float nx, float ny) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return vp.windowToCanvas(nx * ww, ny * wh);
  }

  void press(engine::Input& in, engine::Vec2 p) {
    in.queuePointerDown(p);
    pointerHeld_ = true;
    lastPointer_ = p;
  }
  void move(engine::Input& in, engine::Vec2 p) {
    in.queuePointerMove(p);
    lastPointer_ = p;
  }
  void release(engine::Input& in, engine::Vec2 p) {
    in.queuePointerUp(p);
    pointerHeld_ = false;
    lastPointer_ = p;
  }

  void render(engine::Engine& e, double seconds) { painter_->draw(e, viewport(), seconds); }

  std::chrono::nanoseconds framePeriod_;
  std::chrono::steady_clock::time_point nextFrame_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::unique_ptr<MixerDevice> audio_;
  std::unique_ptr<FramePainter> painter_;
  bool prepared_ = false;
  bool closed_ = false;
  bool resized_ = false;
  bool pointerHeld_ = false;
  std::optional<SDL_FingerID> finger_;
  engine::Vec2 lastPointer_;
  engine::Engine* last_ = nullptr;
  double lastTime_ = 0;
};

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    // Exactly 9:16, so the canvas fills the window to the pixel with no bar left over: the
    // canvas's own size where the screen holds it, else the largest that fits.
    SDL_Rect usable{0, 0, 800, 1000};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int k = std::clamp(std::min(static_cast<int>(usable.w * 0.95f) / 9,
                                      static_cast<int>(usable.h * 0.92f) / 16),
                             10, 80);
    w = 9 * k;
    h = 16 * k;
  }
  SDL_Window* win = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, std::max(w, 90), std::max(h, 160),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(win, 180, 320);
  // Drawing in software, the finished frame goes to the window directly: passing it through
  // an OpenGL texture costs more than it saves when OpenGL is itself emulated (Xvfb, CI).
  auto plainFramebuffer = [] {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  };
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && SDL_strcasecmp(driver, "software") == 0) plainFramebuffer();
  // A software renderer cannot wait for the display; SDL would stand in with a wait of its
  // own we cannot see. We pace those frames ourselves, by sleeping, never by spinning.
  const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
  Uint32 flags = SDL_RENDERER_ACCELERATED |
                 (options.vsync && !software ? SDL_RENDERER_PRESENTVSYNC : 0);
  // In software the frame is drawn on the window's own picture, which the stage is then drawn
  // into directly: no picture of it to upload and copy again.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* ren = software ? nullptr : SDL_CreateRenderer(win, -1, flags);
  if (!ren) {
    plainFramebuffer();
    surface = SDL_GetWindowSurface(win);
    ren = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!ren) surface = nullptr;
  }
  if (!ren) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(win);
    SDL_Quit();
    return nullptr;
  }
  std::chrono::nanoseconds period{0};
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(ren, &info) == 0) {
    SDL_Log("window: drawing with the %s renderer", info.name);
    const bool waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                       SDL_strcasecmp(info.name, "software") != 0;
    if (options.vsync && !waits) {
      SDL_DisplayMode mode;
      int hz = 60;
      if (SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate >= 30)
        hz = mode.refresh_rate;
      period = std::chrono::nanoseconds(1'000'000'000LL / hz);
    }
  }
  if (TTF_Init() != 0) {
    // Texts are skipped without fonts; the rest still works.
    SDL_Log("window: no text rendering: %s", TTF_GetError());
  }
  std::unique_ptr<MixerDevice> audio;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    std::string why;
    audio = MixerDevice::open(options.speechDir.empty() ? BOXING_SPEECH_DIR : options.speechDir,
                              why);
    if (!audio) SDL_Log("window: %s", why.c_str());
  }
  SDL_StartTextInput();
  return std::make_unique<SdlWindow>(win, ren, surface, std::move(audio), period);
}

}  // namespace sdl
