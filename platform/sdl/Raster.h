#pragma once

#include <SDL.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sdl {

// A picture in memory, 0xAARRGGBB per pixel, row after row.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // The picture halved, and halved again, down to one pixel; empty until made. A texture drawn
  // small is read from the one whose texels are about a pixel apart: reading every few texels
  // of the whole picture misses the cache at every pixel and glitters as it moves.
  std::vector<Image> smaller;
};

// Fills `image.smaller`. Each texel is the mean of the four under it, colours weighted by their
// alpha, so a clear ground does not darken the edges of what is drawn on it.
void makeSmaller(Image& image);

// Fills the stage's triangles into an image in memory. SDL's software renderer tests every pixel
// of a triangle's bounding box and works out each pixel's colour with divisions; this walks
// only the pixels inside, row by row, and fills one-colour rows in one go, which makes a
// stage frame several times cheaper when nothing else draws it.
//
// Coverage: a pixel is drawn when its centre lies inside the triangle; a centre on a shared
// edge goes to exactly one of the two triangles, so a mesh has no gaps and no pixel blended twice.
// Colours and texture coordinates are interpolated linearly across the triangle; a texture is
// sampled at the nearest texel, clamped at its edges, and tinted by the vertex colour.
//
// With the nearness of its vertices a triangle is drawn only where nothing nearer is: parts that
// pass through each other (a sleeve round an arm, a limb into the body) meet cleanly, which
// sorting whole triangles by distance cannot do.
//
// A whole frame is drawn in horizontal bands of rows, a run of neighbouring bands per thread:
// each draws every triangle in order, but only its own rows, so the picture is the same to the
// bit as one drawn by one thread. Splitting by triangles instead would need a lock or a merge
// per pixel where triangles overlap, as they do all over a figure. A frame takes as few threads
// as keep it well inside its time (a light one, the caller alone): each thread woken starts on
// cold caches. A thread draws its bands one whole band at a time, which keeps the band's rows
// in its cache; a triangle across bands is set up once per band.
//
// Over a kept layer, a band where nothing moves, now or in the frame before, and whose paints
// are the frame before's, already shows what it would be drawn as: it is left as it is.
//
// While the view moves (the menu's circling camera, the store's gliding one) every frame is
// drawn whole and nothing is kept. Then what the canvas's solid fills cover is never seen:
// the stage is not drawn there, nor the paints under them, in tiles of 16 columns; a triangle
// wholly there goes to no band. What the canvas shows there does not depend on the stage: with
// the last frame's paints, and nothing else drawn on the picture since, it is left as it is.

// Memory for the picture-sized buffers: in 2 MB pages where the system has them, since a
// frame's rows lie pages apart and would otherwise each cost a page lookup.
template <class T>
struct LargePages {
  using value_type = T;
  LargePages() = default;
  template <class U>
  LargePages(const LargePages<U>&) {}
  T* allocate(size_t n);
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  bool operator==(const LargePages<U>&) const { return true; }
};

class Raster {
 public:
  // A run of triangles that share their texture and blending.
  struct Run {
    const SDL_Vertex* vertices = nullptr;
    int count = 0;
    const Image* texture = nullptr;
    bool blend = false;
    // Nearness of each vertex (1 / distance along the view); null: no depth test.
    const float* nearness = nullptr;
  };

  // A piece of the canvas laid over the picture once its triangles are in: a fill of `color`,
  // or with `glyphs` a text picture (0xAARRGGBB, white) tinted by `color`. `rect` lies inside
  // the image. Mixed as SDL's software renderer mixes a blended fill or a tinted copy, to the
  // bit (see blendFill, blendGlyph), so the canvas looks the same drawn here or by SDL.
  struct Paint {
    SDL_Rect rect{0, 0, 0, 0};
    SDL_Color color{0, 0, 0, 0};
    const uint32_t* glyphs = nullptr;  // the text's pixel at rect's top-left corner
    int pitch = 0;                     // pixels from one row of the text to the next
    // Which picture `glyphs` points into: a picture let go and another made at the same
    // address have different numbers, so a paint with the same number shows the same pixels.
    uint64_t serial = 0;
    bool operator==(const Paint& o) const {
      return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
             rect.h == o.rect.h && color.r == o.color.r && color.g == o.color.g &&
             color.b == o.color.b && color.a == o.color.a && glyphs == o.glyphs &&
             pitch == o.pitch && serial == o.serial;
    }
  };

  void resize(int width, int height);
  void clear(SDL_Color c);
  // Triangles in consecutive threes. `blend`: mixed over what is there by their alpha (else
  // they replace it, alpha ignored). `texture` may be null.
  void fill(const SDL_Vertex* vertices, int count, const Image* texture, bool blend);
  // Clears to `background` and fills the runs in order, then lays `over` on top, in bands
  // over the threads.
  void draw(SDL_Color background, const std::vector<Run>& runs,
            const std::vector<Paint>& over = {});
  // The same for two layers: the runs of things that did not move, then the others. The
  // first layer's picture is kept; with `reuseStill` (the first layer is the last frame's) the
  // kept one stands in for it when there is one of this size (keepsStill: `still` may then be
  // left empty), and only the second layer is drawn.
  void drawLayers(SDL_Color background, const std::vector<Run>& still,
                  const std::vector<Run>& moving, bool reuseStill,
                  const std::vector<Paint>& over = {});

  // What is drawn goes to `image()`, or with a target to those pixels instead: `stride` pixels
  // from one row to the next, as many rows as the raster has (a window's own picture, saving
  // the copy). The picture must be left as drawn between frames, as the kept layer only goes
  // back where the last frame drew; after anything else drew on it, call forget(). A new
  // size drops the target.
  void drawInto(uint32_t* pixels, int stride);
  void forget();

  const Image& image() const { return image_; }
  // A layer is kept that the next drawLayers may reuse: while the view moves, none is.
  bool keepsStill() const { return stillKept_; }
  // Threads that may draw a frame, the caller's included: all of them for a frame that lays the
  // kept layer afresh, four at most for the others.
  static int threads();

 private:
  enum class Still { Ignore, Keep, Reuse };
  void paint(SDL_Color background, const std::vector<Run>& first, const std::vector<Run>& second,
             const std::vector<Paint>& over, Still still);
  // `repaint`: per row from rowBegin, the tiles of columns to paint; the others already show it.
  // `hidden`: per row of the paint from its first in the picture, the tiles of hiddenShift_
  // columns it is not painted on, or null.
  void paintRows(const Paint& p, int rowBegin, int rowEnd, const uint64_t* repaint,
                 const uint64_t* hidden);
  // With nothing kept, the stage and the canvas are drawn only where the canvas's solid fills
  // after them leave something to see (hidden_, paintHidden_).
  void hideUnderFills(const std::vector<Paint>& over, bool nothingKept);
  // The run's triangle whose first vertex is `i`, in rows [rowBegin, rowEnd). `mark`: the
  // columns drawn on go into dirtyPixels_ and dirtyDepth_ (not needed where the band is laid
  // afresh, or marked whole, after).
  void fillOne(const Run& run, int i, int rowBegin, int rowEnd, bool mark);
  void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                const float* nearness, const Image* texture, bool blend, int rowBegin, int rowEnd,
                bool mark);

  // Rows [rowBegin, rowEnd) of the picture drawn afresh, nothing kept.
  void markRows(int rowBegin, int rowEnd);
  // One frame's band: the kept layer back or laid, the moving runs, paints.
  struct Frame;
  void paintBand(const Frame& f, int band);
  uint32_t* row(int y) {
    return target_ ? target_ + static_cast<size_t>(y) * stride_
                   : image_.pixels.data() + static_cast<size_t>(y) * image_.width;
  }
  uint32_t* target_ = nullptr;
  int stride_ = 0;

  Image image_;
  // Per row, the tiles of columns drawn on since the kept layer was last laid, a bit each: all
  // else of the row is the kept layer's, or the kept layer under the canvas, so only these need
  // it back before the next frame. Nearness is only changed by opaque triangles, so it has its
  // own, smaller set. Tiles rather than one span a row: between two fighters nothing needs it
  // back.
  static uint64_t tiles(int x0, int x1, int shift) {
    const int t0 = x0 >> shift, t1 = (x1 - 1) >> shift;
    return (t1 >= 63 ? ~0ull : (2ull << t1) - 1) & ~((1ull << t0) - 1);
  }
  uint64_t tiles(int x0, int x1) const { return tiles(x0, x1, tileShift_); }
  // f(lo, hi) for the columns [lo, hi) of each run of neighbouring tiles in `mask`.
  template <class F>
  void forColumns(uint64_t mask, F f) const {
    while (mask) {
      const int t0 = std::countr_zero(mask);
      const int t1 = t0 + std::countr_one(mask >> t0);
      f(t0 << tileShift_, t1 << tileShift_);
      mask = t1 >= 64 ? 0 : mask & ~((1ull << t1) - 1);
    }
  }
  int tileShift_ = 5;
  std::vector<uint64_t> dirtyPixels_, dirtyDepth_;
  // Per row, the tiles the canvas was painted on: back to the kept layer when the canvas there
  // changes or something moving may reach them.
  std::vector<uint64_t> paintedPixels_;
  // This frame: each band's triangles, from bandTriAt_[band] to bandTriAt_[band + 1]. A run is
  // numbered among the first layer's runs and then the second's.
  struct BandTri {
    uint32_t run, vertex;
  };
  struct Reached {
    uint32_t band, run, vertex;
  };
  std::vector<BandTri> bandTris_;
  std::vector<uint32_t> bandTriAt_, bandFill_;
  std::vector<Reached> reached_;  // as measured, triangle by triangle
  // Nearness drawn so far, per pixel; 0 is infinitely far.
  std::vector<float, LargePages<float>> depth_;
  // The kept layer of things that did not move, and its nearness.
  std::vector<uint32_t, LargePages<uint32_t>> stillPixels_;
  std::vector<float, LargePages<float>> stillDepth_;
  bool stillKept_ = false;
  bool layerUnused_ = false;  // the last frame laid a layer, or drew all, and reused none
  // Per band: it shows the kept layer and the last frame's paints, nothing that moved.
  std::vector<uint8_t> bandSettled_;
  std::vector<uint8_t> bandMoves_;  // this frame: a moving triangle reaches the band
  std::vector<uint8_t> bandLeft_;   // this frame: the band is left as it is
  std::vector<uint8_t> bandSamePaints_;  // this frame: the band's paints are the last frame's
  std::vector<uint64_t> bandReach_;      // this frame: the tiles moving triangles may reach
  std::vector<float> bandWeight_;   // this frame: about how many rows the band's work is worth
  std::vector<int> partEnd_;        // this frame: where each thread's run of bands ends
  std::vector<Paint> lastOver_;
  // This frame, drawn with nothing kept: per row, the tiles of 1 << hiddenShift_ columns (finer
  // than the kept layer's) that the canvas's solid fills wholly cover; per paint, from
  // paintHiddenAt_, the same for the fills after it. hiding_: some tile is covered.
  int hiddenShift_ = 4;
  bool hiding_ = false;
  std::vector<uint64_t> hidden_, paintHidden_, bandCovered_;
  std::vector<uint32_t> paintHiddenAt_;
  // Over the tiles of hidden_ the canvas shows the same whatever the stage does. The picture
  // still shows the last frame's (nothing else drew on it since: canvasShown_), so with the
  // same paints those tiles are left as they are (canvasLeft_, this frame; the paints wholly
  // inside them are then passed by: paintPassed_).
  bool canvasShown_ = false, canvasLeft_ = false;
  std::vector<uint8_t> paintPassed_;
};

// SDL's blended fill: the colour premultiplied by its alpha, plus what is there times the rest,
// each product divided by 255 and cut down.
inline uint32_t blendFill(uint32_t dst, SDL_Color c) {
  const uint32_t a = c.a, rest = 255 - a;
  auto ch = [&](int shift, uint32_t v) { return ((dst >> shift & 255) * rest / 255 + v) << shift; };
  return ch(24, a) | ch(16, c.r * a / 255) | ch(8, c.g * a / 255) | ch(0, c.b * a / 255);
}

// SDL's blended copy of a pixel `src` tinted by `tint`. Untinted and opaque it takes its fast
// path, which divides by 256 (and counts the source's alpha channel as 255); otherwise the
// source is tinted, premultiplied and mixed with divisions by 255.
inline uint32_t blendGlyph(uint32_t dst, uint32_t src, SDL_Color tint) {
  uint32_t sa = src >> 24;
  if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
    if (sa == 0) return dst;
    if (sa == 255) return src;
    auto ch = [&](int shift, uint32_t v) {
      return (((dst >> shift & 255) * (255 - sa) >> 8) + (v * sa >> 8)) << shift;
    };
    return ch(24, 255) | ch(16, src >> 16 & 255) | ch(8, src >> 8 & 255) | ch(0, src & 255);
  }
  uint32_t r = src >> 16 & 255, g = src >> 8 & 255, b = src & 255;
  if (tint.r != 255 || tint.g != 255 || tint.b != 255) {
    r = r * tint.r / 255;
    g = g * tint.g / 255;
    b = b * tint.b / 255;
  }
  if (tint.a != 255) sa = sa * tint.a / 255;
  if (sa < 255) {
    r = r * sa / 255;
    g = g * sa / 255;
    b = b * sa / 255;
  }
  auto ch = [&](int shift, uint32_t v) {
    return (v + (255 - sa) * (dst >> shift & 255) / 255) << shift;
  };
  return ch(24, sa) | ch(16, r) | ch(8, g) | ch(0, b);
}

}  // namespace sdl
