/*
 * Renders UTF-8 text to white SDL textures and keeps them, so a repeated request is a map lookup.
 * findFonts picks the two font paths and must come before the first text request, because font
 * remembers a failed open as null. The rendering and measuring methods all get their handle from
 * font, one per size and weight, and give up when it is null. get stamps entries with the frame
 * counter that endFrame advances, and a pointer it returned holds until a sweep there drops the
 * entry.
 */
#include "platform/sdl/TextCache.h"

#include <cstring>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sdl {

namespace fs = std::filesystem;

// Must run while the renderer and SDL_ttf are still up, since textures and fonts are released
// through them.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

bool TextCache::findFonts(const std::string& assetsDir) {
  std::vector<fs::path> regular, bold;
  std::error_code ec;
  if (!assetsDir.empty()) {
    fs::path dir = fs::path(assetsDir) / "fonts";
    if (fs::is_directory(dir, ec)) {
      std::vector<fs::path> files;
      for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".ttf") files.push_back(entry.path());
      // Directory order is unspecified; sorted, the same file wins on every run.
      std::sort(files.begin(), files.end());
      for (auto& f : files) {
        std::string name = f.filename().string();
        (name.find("Bold") != std::string::npos ? bold : regular).push_back(f);
      }
    }
  }
  const fs::path system = "/usr/share/fonts/truetype/dejavu";
  // Added last, so the system fonts count only when no file from the assets is usable.
  regular.push_back(system / "DejaVuSans.ttf");
  bold.push_back(system / "DejaVuSans-Bold.ttf");
  regular_.clear();
  bold_.clear();
  for (auto& f : regular)
    if (fs::is_regular_file(f, ec)) {
      regular_ = f.string();
      break;
    }
  for (auto& f : bold)
    if (fs::is_regular_file(f, ec)) {
      bold_ = f.string();
      break;
    }
  // One weight stands in for the other. After these two lines both paths are set or both are
  // empty, so testing one is enough.
  if (bold_.empty()) bold_ = regular_;
  if (regular_.empty()) regular_ = bold_;
  return !regular_.empty();
}

TTF_Font* TextCache::font(int pixels, bool bold) {
  auto key = std::make_pair(pixels, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = bold ? bold_ : regular_;
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
  fonts_[key] = f;  // a font that failed stays null: no retry every frame
  return f;
}

void TextCache::prepare(const std::string& text, int pixels, bool bold) {
  pixels = std::clamp(pixels, 4, 400);
  TTF_Font* f = font(pixels, bold);
  if (!f) return;
  std::string& done = prepared_[{pixels, bold}];
  std::string fresh;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;  // one character: a lead byte and its continuation bytes
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string_view ch(text.data() + i, n);
    i += n;
    if (static_cast<unsigned char>(ch[0]) < 0x20) continue;  // line breaks and the like
    // Looking in fresh too keeps a character repeated within this text from being added twice.
    if (done.find(ch) == std::string::npos && fresh.find(ch) == std::string::npos) fresh += ch;
  }
  if (fresh.empty()) return;
  done += fresh;
  // The picture is thrown away at once; only the glyphs the font caches while drawing it matter.
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, fresh.c_str(), SDL_Color{255, 255, 255, 255}))
    SDL_FreeSurface(s);
}

bool TextCache::measure(const std::string& text, int pixels, bool bold, int& w, int& h) {
  pixels = std::clamp(pixels, 4, 400);
  TTF_Font* f = font(pixels, bold);
  if (!f) return false;
  return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
}

SDL_Surface* TextCache::surface(const std::string& text, int pixels, bool bold, SDL_Color c) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font(std::clamp(pixels, 4, 400), bold);
  return f ? TTF_RenderUTF8_Blended(f, text.c_str(), c) : nullptr;
}

const TextCache::Text* TextCache::get(const std::string& text, int pixels, bool bold, int wrapWidth,
                                      Align align) {
  if (text.empty()) return nullptr;
  pixels = std::clamp(pixels, 4, 400);
  wrapWidth = std::max(0, wrapWidth);
  // Size 24, bold, wrap 300, Center and "Hi" give "24b3001|Hi". The alignment is always the one
  // digit before the bar, so it cannot blur into the width. Colour is absent because the texture
  // is tinted when drawn.
  std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapWidth) +
                    static_cast<char>('0' + static_cast<int>(align)) + '|' + text;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.used = frame_;
    // A text that failed to render keeps its entry with a null texture, so it is not tried again
    // until the entry is swept.
    return it->second.text.texture ? &it->second.text : nullptr;
  }
  Entry e;
  e.used = frame_;
  e.text.serial = ++made_;
  if (TTF_Font* f = font(pixels, bold)) {
    // The alignment is state of the font handle, shared by all texts of this size and weight, so
    // it is set before each render.
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (s) {
      e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.text.w = s->w;
      e.text.h = s->h;
      if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
        e.text.pixels.resize(static_cast<size_t>(s->w) * s->h);
        // Copied row by row because a surface's pitch can be wider than w * 4 bytes, while pixels
        // has no padding.
        for (int y = 0; y < s->h; ++y)
          std::memcpy(e.text.pixels.data() + static_cast<size_t>(y) * s->w,
                      static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                      static_cast<size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
      }
      SDL_FreeSurface(s);
      if (e.text.texture) SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
    }
  }
  auto& slot = entries_[key] = std::move(e);
  return slot.text.texture ? &slot.text : nullptr;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a sweep every 60 frames, an entry last used at frame 0 survives frame 180, as 180 is
    // not above the limit, and goes at 240.
    if (frame_ - it->second.used > kKeepFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
