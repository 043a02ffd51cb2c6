#include "platform/sdl/UiPainter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include "platform/engine/Components.h"
#include "platform/sdl/Triangles.h"

namespace sdl {

using engine::Color;
using engine::Rect;

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Color sdlColor(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

TextCache::Align alignOf(const std::string& a) {
  if (a == "left") return TextCache::Align::Left;
  if (a == "right") return TextCache::Align::Right;
  return TextCache::Align::Center;
}

}  // namespace

SDL_FRect UiPainter::pixels(const Rect& r, const Viewport& vp) {
  return {vp.x + r.x * vp.scale, vp.y + (engine::kCanvasHeight - (r.y + r.h)) * vp.scale,
          r.w * vp.scale, r.h * vp.scale};
}

void UiPainter::draw(engine::Engine& e, const Viewport& vp, double seconds, int skip) {
  skip_ = skip;
  walk(e, vp, seconds);
}

int UiPainter::record(engine::Engine& e, const Viewport& vp, double seconds, const SDL_Rect& area,
                      std::vector<Raster::Paint>& out, bool& all) {
  out_ = &out;
  area_ = area;
  stopped_ = false;
  taken_ = 0;
  walk(e, vp, seconds);
  out_ = nullptr;
  all = !stopped_;
  return taken_;
}

UiPainter::Where UiPainter::where(bool inMemory) {
  const int i = drawings_++;
  if (!out_) return i < skip_ ? Where::Skip : Where::Sdl;
  if (stopped_ || !inMemory) {
    stopped_ = true;
    return Where::Skip;
  }
  taken_ = drawings_;
  return Where::Memory;
}

// As SDL's software renderer places them: each edge cut to a whole pixel towards zero, at
// least one pixel wide and high, then clipped.
void UiPainter::fillRects(const SDL_FRect* rects, int count, SDL_Color c) {
  switch (where(true)) {
    case Where::Skip:
      return;
    case Where::Sdl:
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectsF(renderer_, rects, count);
      return;
    case Where::Memory:
      break;
  }
  for (int i = 0; i < count; ++i) {
    const SDL_FRect& f = rects[i];
    SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
               std::max(static_cast<int>(f.h), 1)},
        clipped;
    if (!SDL_IntersectRect(&r, &area_, &clipped)) continue;
    clipped.x -= area_.x;
    clipped.y -= area_.y;
    out_->push_back({clipped, c, nullptr, 0});
  }
}

void UiPainter::walk(engine::Engine& e, const Viewport& vp, double seconds) {
  drawings_ = 0;
  vp_ = vp;
  seconds_ = seconds;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<std::pair<int, const engine::GameObject*>> canvases;
  for (auto& root : e.roots()) {
    if (!root->activeInHierarchy()) continue;
    auto* c = root->getComponent<engine::Canvas>();
    if (c && c->enabled()) canvases.emplace_back(c->sortOrder, root.get());
  }
  // Lower sort orders first; equal ones in scene order, so later roots lie on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [order, root] : canvases) {
    (void)order;
    drawTree(*root);
  }
}

int UiPainter::fontPixels(float fontSize, float scale) {
  return static_cast<int>(std::lround(fontSize * scale));
}

// The fonts for every text in the scene, shown or not, a little in every frame: a screen that
// opens later (the round's board) then finds its sizes ready. All at once, the first frame
// would take some 70 ms longer.
void UiPainter::prepareTexts(engine::Engine& e, float scale) {
  const auto& labels = e.componentsOfExactType(typeid(engine::Label));
  const auto& inputs = e.componentsOfExactType(typeid(engine::TextInput));
  const size_t count = labels.size() + inputs.size();
  if (count != preparedTexts_ || scale != preparedScale_) {
    preparedTexts_ = count;
    preparedScale_ = scale;
    prepareNext_ = 0;  // from the start: the texts done already cost little
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(1);
  for (; prepareNext_ < count && Clock::now() < until; ++prepareNext_) {
    if (prepareNext_ < labels.size()) {
      const auto& l = static_cast<const engine::Label&>(*labels[prepareNext_]);
      if (int size = fontPixels(l.fontSize, scale); size >= 2) text_.prepare(l.text, size, l.bold);
    } else {
      const auto& in = static_cast<const engine::TextInput&>(*inputs[prepareNext_ - labels.size()]);
      if (int size = fontPixels(in.fontSize, scale); size >= 2)
        text_.prepare(in.text + in.placeholder, size, false);
    }
  }
}

void UiPainter::drawTree(const engine::GameObject& o, Color dim) {
  if (!o.activeInHierarchy()) return;
  Color pressed{1, 1, 1, 1};
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<const engine::Button*>(c.get()); b && b->enabled()) {
      // A control that takes no taps is dimmed with everything on it: a bright caption on a
      // dimmed button would still read as a live one.
      if (!b->interactable)
        dim = mul(dim, b->disabledTint);
      else if (b->pressed())
        pressed = b->pressedTint;
    }
  drawObject(o, dim, pressed);
  for (auto& c : o.children()) drawTree(*c, dim);
}

void UiPainter::drawObject(const engine::GameObject& o, Color dim, Color pressed) {
  const engine::RectTransform* rt = o.rectTransform();
  if (!rt) return;
  Rect r = rt->worldRect();
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<const engine::Image*>(c.get()))
      drawImage(*img, r, mul(dim, pressed));
    else if (auto* l = dynamic_cast<const engine::Label*>(c.get()))
      drawLabel(*l, r, dim);
    else if (auto* t = dynamic_cast<const engine::TextInput*>(c.get()))
      drawInput(*t, r);
  }
}

void UiPainter::drawImage(const engine::Image& img, const Rect& full, Color tint) {
  Color c = mul(img.color, tint);
  if (img.sprite) c = mul(c, img.sprite->color);
  Rect r = full;
  float fill = engine::clamp01(img.fillAmount);
  if (img.fillMethod == "horizontal") {
    r.w *= fill;
  } else if (img.fillMethod == "vertical") {
    r.h *= fill;  // grows from the bottom edge
  } else if (img.fillMethod == "radial") {
    if (c.a > 0 && fill > 0) fillRadial(r, c, fill);
    r.w = 0;
  }
  if (img.sprite && !img.sprite->rgba.empty()) {
    if (SDL_Texture* t = picture(*img.sprite);
        t && c.a > 0 && r.w > 0 && r.h > 0 && where(false) == Where::Sdl) {
      SDL_Color sc = sdlColor(c);
      SDL_SetTextureColorMod(t, sc.r, sc.g, sc.b);
      SDL_SetTextureAlphaMod(t, sc.a);
      SDL_FRect px = pixels(r);
      SDL_RenderCopyF(renderer_, t, nullptr, &px);
    }
    return;
  }
  if (c.a > 0 && r.w > 0 && r.h > 0) fillRect(r, c, img.cornerRadius);
  if (img.sprite && !img.sprite->text.empty()) drawCaption(*img.sprite, full);
}

UiPainter::~UiPainter() {
  for (auto& [key, t] : pictures_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* UiPainter::picture(const engine::Texture& tex) {
  // By name, size and a sample of the pixels, not by address: a later engine may reuse one.
  uint64_t sample = 1469598103934665603ull;
  for (size_t i = 0; i < tex.rgba.size(); i += 61)
    sample = (sample ^ tex.rgba[i]) * 1099511628211ull;
  std::string key = tex.name + '|' + std::to_string(tex.width) + 'x' + std::to_string(tex.height) +
                    '|' + std::to_string(sample);
  auto it = pictures_.find(key);
  if (it != pictures_.end()) return it->second;
  SDL_Texture*& t = pictures_[key];
  if (tex.width <= 0 || tex.height <= 0 ||
      tex.rgba.size() < static_cast<size_t>(tex.width) * tex.height * 4)
    return t = nullptr;
  // RGBA bytes in memory order.
  t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width,
                        tex.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, tex.rgba.data(), tex.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void UiPainter::fillRect(const Rect& r, Color c, float radius) {
  const SDL_FRect px = pixels(r);
  SDL_Color sc = sdlColor(c);
  // Every edge on a whole pixel first, for the middle and the corner rows alike. SDL cuts a
  // rectangle's place and its width to whole pixels separately, so a middle handed over as it
  // was could end a pixel short of the rounded corner rows: a notch at a fitted window's scale.
  const float left = std::round(px.x), right = std::round(px.x + px.w);
  const float top = std::round(px.y), bottom = std::round(px.y + px.h);
  float rad = std::min({radius * vp_.scale, (right - left) / 2, (bottom - top) / 2});
  if (rad < 0.75f) {
    const SDL_FRect whole{left, top, right - left, bottom - top};
    fillRects(&whole, 1, sc);
    return;
  }
  // Rounded corners as rows: the middle in one rectangle, then one thin rectangle per pixel
  // row of the corners. SDL fills rectangles row by row without a test per pixel; a fan of
  // triangles, drawn by its geometry path, costs several times more for the same pixels.
  const int rows = static_cast<int>(std::ceil(rad));
  rows_.clear();
  // None where the arcs take every row: a rectangle is filled at least one pixel high, and
  // that pixel would be painted twice, a line across a see-through circle.
  if (bottom - top > 2 * rows)
    rows_.push_back({left, top + rows, right - left, bottom - top - 2 * rows});
  for (int i = 0; i < rows; ++i) {
    // The inset of the arc at the centre of this row from the top (and the bottom) edge.
    const float dy = rad - (i + 0.5f);
    const float inset = dy > 0 ? rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy)) : 0.0f;
    const float x0 = std::round(left + inset), x1 = std::round(right - inset);
    const float above = top + i, below = bottom - 1 - i;
    if (above > below) break;  // a pill: the two arcs met
    if (x1 <= x0) continue;
    rows_.push_back({x0, above, x1 - x0, 1});
    if (below != above) rows_.push_back({x0, below, x1 - x0, 1});
  }
  fillRects(rows_.data(), static_cast<int>(rows_.size()), sc);
}

void UiPainter::fillRadial(const Rect& r, Color c, float amount) {
  // A pie from twelve o'clock, clockwise, cut to the rectangle.
  engine::Vec2 centre = r.center();
  float hw = r.w / 2, hh = r.h / 2;
  if (hw <= 0 || hh <= 0) return;
  float start = 90.0f, end = 90.0f - 360.0f * amount;
  std::vector<float> angles;
  for (float a = start; a > end; a -= 10.0f) angles.push_back(a);
  angles.push_back(end);
  // The rectangle's corners must be points of the outline where the sweep passes them.
  float corner = std::atan2(hh, hw) / engine::kDegToRad;
  for (float base : {corner, 180 - corner, 180 + corner, 360 - corner})
    for (float k : {0.0f, -360.0f})
      if (base + k < start && base + k > end) angles.push_back(base + k);
  std::sort(angles.begin(), angles.end(), std::greater<float>());
  std::vector<SDL_FPoint> ring;
  for (float a : angles) {
    float dx = std::cos(a * engine::kDegToRad), dy = std::sin(a * engine::kDegToRad);
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                       std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    engine::Vec2 p = vp_.canvasToPixel({centre.x + dx * t, centre.y + dy * t});
    ring.push_back({p.x, p.y});
  }
  engine::Vec2 cp = vp_.canvasToPixel(centre);
  if (where(false) != Where::Sdl) return;
  if (amount < 1) {
    // Open pie: the centre closes it, no wrap from the last point to the first.
    scratch_.clear();
    SDL_Color sc = sdlColor(c);
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      scratch_.push_back({{cp.x, cp.y}, sc, {0, 0}});
      scratch_.push_back({ring[i], sc, {0, 0}});
      scratch_.push_back({ring[i + 1], sc, {0, 0}});
    }
    drawTriangles(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), spare_);
    return;
  }
  fan(ring, {cp.x, cp.y}, sdlColor(c));
}

void UiPainter::fan(const std::vector<SDL_FPoint>& ring, SDL_FPoint centre, SDL_Color c) {
  scratch_.clear();
  for (size_t i = 0; i < ring.size(); ++i) {
    scratch_.push_back({centre, c, {0, 0}});
    scratch_.push_back({ring[i], c, {0, 0}});
    scratch_.push_back({ring[(i + 1) % ring.size()], c, {0, 0}});
  }
  drawTriangles(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), spare_);
}

void UiPainter::blitText(const TextCache::Text& t, float x, float y, Color c) {
  SDL_Color sc = sdlColor(c);
  const Where to = where(!t.pixels.empty());
  if (to == Where::Skip) return;
  if (to == Where::Memory) {
    // Placed and clipped as SDL's copy of a picture at its own size.
    SDL_Rect r{static_cast<int>(std::round(x)), static_cast<int>(std::round(y)), t.w, t.h},
        clipped;
    if (!SDL_IntersectRect(&r, &area_, &clipped)) return;
    const uint32_t* first =
        t.pixels.data() + static_cast<size_t>(clipped.y - r.y) * t.w + (clipped.x - r.x);
    clipped.x -= area_.x;
    clipped.y -= area_.y;
    out_->push_back({clipped, sc, first, t.w, t.serial});
    return;
  }
  SDL_SetTextureColorMod(t.texture, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(t.texture, sc.a);
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.w), static_cast<float>(t.h)};
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

const TextCache::Text* UiPainter::layOut(const engine::Label& l, const Rect& r, const Viewport& vp,
                                         float& x, float& y) {
  // A text is as large as its font, not its rectangle; one whose rectangle is scaled away
  // (a panel shrunk to nothing) goes with it.
  if (l.text.empty() || l.color.a <= 0 || r.w <= 0 || r.h <= 0) return nullptr;
  int size = fontPixels(l.fontSize, vp.scale);
  if (size < 2) return nullptr;
  const SDL_FRect px = pixels(r, vp);
  // Lines break short of the sides the text is not pinned to, so no line runs into its box's
  // edge: the box is often the button itself.
  const TextCache::Align align = alignOf(l.align);
  const float margin = textMargin(l.fontSize) * vp.scale;
  const float freeSides = align == TextCache::Align::Center ? 2 * margin : margin;
  const int wrap = px.w - freeSides >= 1 ? static_cast<int>(px.w - freeSides) : 0;
  const TextCache::Text* t = text_.get(l.text, size, l.bold, wrap, align);
  if (!t) return nullptr;
  x = align == TextCache::Align::Left    ? px.x
      : align == TextCache::Align::Right ? px.x + px.w - t->w
                                         : px.x + (px.w - t->w) / 2;
  y = px.y + (px.h - t->h) / 2;
  return t;
}

void UiPainter::drawLabel(const engine::Label& l, const Rect& r, Color dim) {
  float x = 0, y = 0;
  if (const TextCache::Text* t = layOut(l, r, vp_, x, y)) blitText(*t, x, y, mul(l.color, dim));
}

void UiPainter::drawInput(const engine::TextInput& in, const Rect& r) {
  int size = fontPixels(in.fontSize, vp_.scale);
  if (size < 2) return;
  SDL_FRect px = pixels(r);
  float pad = 8 * vp_.scale;
  bool empty = in.text.empty();
  const std::string& shown = empty ? in.placeholder : in.text;
  Color c = in.color;
  if (empty) c.a *= 0.5f;
  float textWidth = 0;
  int lineHeight = size;
  if (const TextCache::Text* t = text_.get(shown, size, false, 0, TextCache::Align::Left)) {
    blitText(*t, px.x + pad, px.y + (px.h - t->h) / 2, c);
    if (!empty) textWidth = static_cast<float>(t->w);
    lineHeight = t->h;
  }
  if (in.focused && std::fmod(seconds_, 1.0) < 0.5) {
    SDL_FRect caret{px.x + pad + textWidth + 1, px.y + (px.h - lineHeight) / 2,
                    std::max(2.0f, 2 * vp_.scale), static_cast<float>(lineHeight)};
    fillRects(&caret, 1, sdlColor(in.color));
  }
}

void UiPainter::drawCaption(const engine::Texture& tex, const Rect& r) {
  if (tex.textColor.a <= 0) return;
  SDL_FRect px = pixels(r);
  int size = static_cast<int>(px.h * 0.45f);
  int w = 0, h = 0;
  if (size < 2 || !text_.measure(tex.text, size, true, w, h)) return;
  if (w > px.w * 0.9f) size = static_cast<int>(size * px.w * 0.9f / w);
  if (size < 2) return;
  if (const TextCache::Text* t = text_.get(tex.text, size, true, 0, TextCache::Align::Center))
    blitText(*t, px.x + (px.w - t->w) / 2, px.y + (px.h - t->h) / 2, tex.textColor);
}

}  // namespace sdl
