#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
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

  // `seconds` drives the text caret's blink.
  void draw(engine::Engine& e, const Viewport& vp, double seconds);

 private:
  void drawTree(const engine::GameObject& o);
  void drawObject(const engine::GameObject& o);
  void drawImage(const engine::Image& img, const engine::Rect& r, engine::Color tint);
  void drawLabel(const engine::Label& l, const engine::Rect& r);
  void drawInput(const engine::TextInput& t, const engine::Rect& r);
  void drawCaption(const engine::Texture& tex, const engine::Rect& r);
  // A sprite's decoded pixels (a downloaded picture) as a texture of the renderer, made once.
  SDL_Texture* picture(const engine::Texture& tex);
  void fillRect(const engine::Rect& r, engine::Color c, float radius);
  void fillRadial(const engine::Rect& r, engine::Color c, float amount);
  void fan(const std::vector<SDL_FPoint>& ring, SDL_FPoint centre, SDL_Color c);
  void blitText(const TextCache::Text& t, float x, float y, engine::Color c);
  SDL_FRect pixels(const engine::Rect& r) const;

  SDL_Renderer* renderer_;
  TextCache& text_;
  Viewport vp_;
  double seconds_ = 0;
  std::vector<SDL_Vertex> scratch_, spare_;
  std::vector<SDL_FRect> rows_;
  std::map<std::string, SDL_Texture*> pictures_;
};

}  // namespace sdl
