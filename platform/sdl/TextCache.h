#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// Rendered lines of text, kept as white textures and tinted when drawn: a text that stays on
// screen is rendered once. Entries not drawn for a while are let go.
class TextCache {
 public:
  enum class Align { Left, Center, Right };
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // The same picture in memory (0xAARRGGBB, w a row), for drawing it without the renderer;
    // empty if the font gave another format.
    std::vector<uint32_t> pixels;
    uint64_t serial = 0;  // a new number for every text made, never used again
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Looks for the fonts: `assetsDir`/fonts first, then the system's DejaVu fonts. False (and
  // every text is skipped) when there is none.
  bool findFonts(const std::string& assetsDir);
  bool hasFont() const { return !regular_.empty(); }

  // The text at `pixels` size, wrapped at `wrapWidth` pixels (0: only at line breaks). Null
  // for an empty text or when no font is there.
  const Text* get(const std::string& text, int pixels, bool bold, int wrapWidth, Align align);
  // Opens the font at this size and renders the characters of `text` not rendered at it
  // before, so the font keeps them: the first text at a size costs the frame that shows it
  // about half a millisecond, a screen of new ones (the round's board) several.
  void prepare(const std::string& text, int pixels, bool bold);
  // Size of a single line without rendering it.
  bool measure(const std::string& text, int pixels, bool bold, int& w, int& h);

  // A single line in colour `c` on a new surface (owned by the caller), for pictures made once.
  SDL_Surface* surface(const std::string& text, int pixels, bool bold, SDL_Color c);

  // Ends a frame: textures not used for `kKeepFrames` frames are freed.
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  static constexpr uint64_t kKeepFrames = 180;
  TTF_Font* font(int pixels, bool bold);

  SDL_Renderer* renderer_;
  std::string regular_, bold_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::pair<int, bool>, std::string> prepared_;  // the characters rendered at a size
  struct Entry {
    Text text;
    uint64_t used = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t made_ = 0;
};

}  // namespace sdl
