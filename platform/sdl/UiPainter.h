#pragma once

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/sdl/Raster.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Viewport.h"

namespace sdl {

// Draws the UI: every root with a canvas, lowest sort order first, each tree parents before
// children in scene order. Only objects active in the scene and enabled components show.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // `seconds` drives the text caret's blink. The first `skip` drawings are left out (they were
  // taken by record).
  void draw(engine::Engine& e, const Viewport& vp, double seconds, int skip = 0);
  // Takes the canvas's drawings from the first on, as long as they are fills and texts, as
  // paints over a picture of the window's `area` (clipped to it, in its pixels). Returns how
  // many it took; `all` tells whether that was every one. The walk is the same as draw's, so
  // draw(skip = the count) draws the rest over the picture with SDL, in the same order.
  int record(engine::Engine& e, const Viewport& vp, double seconds, const SDL_Rect& area,
             std::vector<Raster::Paint>& out, bool& all);
  // Readies the fonts of the scene's texts at the window's `scale`, about a millisecond's
  // worth a call.
  void prepareTexts(engine::Engine& e, float scale);

  // How far a text keeps from the sides of its box that its alignment leaves free, in canvas
  // units: a quarter of its size, no more than a big button's text needs.
  static float textMargin(float fontSize) { return std::min(6.0f, fontSize / 4); }
  // A label's text as it is drawn in the rectangle `r` of the canvas: its picture, and in `x`,
  // `y` where its top left corner goes in the window's pixels. Null when it draws none.
  const TextCache::Text* layOut(const engine::Label& l, const engine::Rect& r, const Viewport& vp,
                                float& x, float& y);
  // A canvas rectangle in the window's pixels, y down.
  static SDL_FRect pixels(const engine::Rect& r, const Viewport& vp);
  // A text's font size in the window's pixels.
  static int fontPixels(float fontSize, float scale);

 private:
  // `dim`: the tint of the controls that take no taps it lies on, itself included; `pressed`:
  // its own image's while its button is held.
  void drawTree(const engine::GameObject& o, engine::Color dim = {1, 1, 1, 1});
  void drawObject(const engine::GameObject& o, engine::Color dim, engine::Color pressed);
  void drawImage(const engine::Image& img, const engine::Rect& r, engine::Color tint);
  void drawLabel(const engine::Label& l, const engine::Rect& r, engine::Color dim);
  void drawInput(const engine::TextInput& t, const engine::Rect& r);
  void drawCaption(const engine::Texture& tex, const engine::Rect& r);
  // A sprite's decoded pixels (a downloaded picture) as a texture of the renderer, made once.
  SDL_Texture* picture(const engine::Texture& tex);
  void fillRect(const engine::Rect& r, engine::Color c, float radius);
  void fillRadial(const engine::Rect& r, engine::Color c, float amount);
  void fan(const std::vector<SDL_FPoint>& ring, SDL_FPoint centre, SDL_Color c);
  void blitText(const TextCache::Text& t, float x, float y, engine::Color c);
  SDL_FRect pixels(const engine::Rect& r) const { return pixels(r, vp_); }
  void walk(engine::Engine& e, const Viewport& vp, double seconds);
  enum class Where { Skip, Memory, Sdl };
  // Where the next drawing goes; `inMemory`: whether it can be a paint.
  Where where(bool inMemory);
  void fillRects(const SDL_FRect* rects, int count, SDL_Color c);

  SDL_Renderer* renderer_;
  TextCache& text_;
  Viewport vp_;
  double seconds_ = 0;
  std::vector<SDL_Vertex> scratch_, spare_;
  std::vector<SDL_FRect> rows_;
  std::map<std::string, SDL_Texture*> pictures_;
  // While recording: the paints, the picture's place in the window, and whether a drawing
  // that cannot be a paint came (all after it go to SDL, to keep the order).
  std::vector<Raster::Paint>* out_ = nullptr;
  SDL_Rect area_{0, 0, 0, 0};
  bool stopped_ = false;
  int drawings_ = 0, skip_ = 0, taken_ = 0;
  // What the fonts were last made ready for: so many texts at this scale.
  size_t preparedTexts_ = 0, prepareNext_ = 0;
  float preparedScale_ = 0;
};

}  // namespace sdl
