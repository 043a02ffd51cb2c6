#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/Raster.h"

namespace {

using sdl::Image;
using sdl::Raster;

constexpr uint32_t kBlack = 0xff000000u;

SDL_Vertex vert(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
  return {{x, y}, c, {u, v}};
}

uint32_t at(const Raster& r, int x, int y) {
  return r.image().pixels[static_cast<size_t>(y) * r.image().width + x];
}

int red(uint32_t p) { return (p >> 16) & 0xff; }

// A mesh drawn half-transparent over black: a pixel covered twice comes out brighter, one
// missed stays black. Every pixel whose centre is inside the outline must be covered once.
struct MeshCase {
  const char* name;
  std::vector<SDL_Vertex> triangles;
  bool (*inside)(float x, float y);  // the outline, for pixel centres
};

std::vector<SDL_Vertex> fan(float cx, float cy, float radius, int pieces, float turn) {
  SDL_Color c{200, 0, 0, 128};
  // Neighbours share their corners to the bit, as a mesh's projected corners do.
  std::vector<SDL_Vertex> ring, out;
  for (int i = 0; i < pieces; ++i) {
    float a = turn + 6.2831853f * i / pieces;
    ring.push_back(vert(cx + radius * std::cos(a), cy + radius * std::sin(a), c));
  }
  for (int i = 0; i < pieces; ++i) {
    out.push_back(vert(cx, cy, c));
    out.push_back(ring[i]);
    out.push_back(ring[(i + 1) % pieces]);
  }
  return out;
}

TEST(Raster, MeshesCoverEachPixelOnce) {
  SDL_Color c{200, 0, 0, 128};
  const MeshCase cases[] = {
      {"square split on its diagonal",
       {vert(2, 1, c), vert(6, 1, c), vert(6, 4, c), vert(2, 1, c), vert(6, 4, c), vert(2, 4, c)},
       [](float x, float y) { return x >= 2 && x < 6 && y >= 1 && y < 4; }},
      {"square at fractional corners",
       {vert(2.3f, 1.7f, c), vert(9.6f, 1.7f, c), vert(9.6f, 8.2f, c), vert(2.3f, 1.7f, c),
        vert(9.6f, 8.2f, c), vert(2.3f, 8.2f, c)},
       [](float x, float y) { return x >= 2.3f && x < 9.6f && y >= 1.7f && y < 8.2f; }},
      {"disc of 7 slices", fan(20, 20, 15, 7, 0.3f), nullptr},
      {"disc of 32 slices", fan(20.5f, 19.5f, 17, 32, 0.0f), nullptr},
  };
  for (const MeshCase& m : cases) {
    SCOPED_TRACE(m.name);
    Raster r;
    r.resize(40, 40);
    r.clear({0, 0, 0, 255});
    r.fill(m.triangles.data(), static_cast<int>(m.triangles.size()), nullptr, true);
    const int once = (200 * 128 + 127) / 255;
    int covered = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        int v = red(at(r, x, y));
        ASSERT_TRUE(v == 0 || v == once) << "pixel " << x << "," << y << " red " << v;
        if (m.inside) {
          EXPECT_EQ(v == once, m.inside(x + 0.5f, y + 0.5f)) << x << "," << y;
        }
        covered += v == once;
      }
    EXPECT_GT(covered, 10);
  }
}

TEST(Raster, OpaqueFillReplacesAndIgnoresAlpha) {
  Raster r;
  r.resize(8, 8);
  r.clear({10, 20, 30, 255});
  EXPECT_EQ(at(r, 0, 0), 0xff0a141eu);
  SDL_Color c{255, 128, 0, 40};
  std::vector<SDL_Vertex> quad = {vert(0, 0, c), vert(8, 0, c), vert(8, 8, c),
                                  vert(0, 0, c), vert(8, 8, c), vert(0, 8, c)};
  r.fill(quad.data(), 6, nullptr, false);
  for (uint32_t p : r.image().pixels) ASSERT_EQ(p, 0xffff8000u);
}

TEST(Raster, ShadesAcrossATriangle) {
  Raster r;
  r.resize(101, 4);
  r.clear({0, 0, 0, 255});
  SDL_Color dark{0, 0, 0, 255}, bright{255, 255, 255, 255};
  std::vector<SDL_Vertex> quad = {vert(0, 0, dark), vert(101, 0, bright), vert(101, 4, bright),
                                  vert(0, 0, dark), vert(101, 4, bright), vert(0, 4, dark)};
  r.fill(quad.data(), 6, nullptr, false);
  int last = -1;
  for (int x = 0; x < 101; ++x) {
    int v = red(at(r, x, 2));
    EXPECT_GE(v, last) << x;
    // The value at the pixel's centre, to rounding.
    EXPECT_NEAR(v, 255.0 * (x + 0.5) / 101, 1.0) << x;
    last = v;
  }
}

TEST(Raster, SamplesTheNearestTexelTintedByTheCorners) {
  Image tex;
  tex.width = 2;
  tex.height = 2;
  tex.pixels = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
  SDL_Color half{128, 128, 128, 255};
  std::vector<SDL_Vertex> quad = {vert(0, 0, half, 0, 0),   vert(10, 0, half, 1, 0),
                                  vert(10, 10, half, 1, 1), vert(0, 0, half, 0, 0),
                                  vert(10, 10, half, 1, 1), vert(0, 10, half, 0, 1)};
  Raster r;
  r.resize(10, 10);
  r.clear({0, 0, 0, 255});
  r.fill(quad.data(), 6, &tex, false);
  EXPECT_EQ(at(r, 1, 1), 0xff800000u);  // red, halved
  EXPECT_EQ(at(r, 8, 1), 0xff008000u);  // green
  EXPECT_EQ(at(r, 1, 8), 0xff000080u);  // blue
  EXPECT_EQ(at(r, 8, 8), 0xff808080u);  // white
}

// A texture offset past its edge (a scrolling banner) repeats the picture instead of
// stretching its last column.
TEST(Raster, AnOffsetTextureRepeats) {
  Image tex;
  tex.width = 2;
  tex.height = 1;
  tex.pixels = {0xffff0000u, 0xff00ff00u};
  SDL_Color white{255, 255, 255, 255};
  for (float offset : {0.0f, 1.0f, 3.0f, -1.0f}) {
    SCOPED_TRACE(offset);
    std::vector<SDL_Vertex> quad = {
        vert(0, 0, white, offset, 0),      vert(10, 0, white, offset + 1, 0),
        vert(10, 10, white, offset + 1, 1), vert(0, 0, white, offset, 0),
        vert(10, 10, white, offset + 1, 1), vert(0, 10, white, offset, 1)};
    Raster r;
    r.resize(10, 10);
    r.clear({0, 0, 0, 255});
    r.fill(quad.data(), 6, &tex, false);
    EXPECT_EQ(at(r, 1, 5), 0xffff0000u);
    EXPECT_EQ(at(r, 8, 5), 0xff00ff00u);
  }
}

TEST(Raster, DrawsOnlyInsideTheImage) {
  struct Case {
    const char* name;
    std::vector<SDL_Vertex> tri;
    bool draws;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"reaching far off every side", {vert(-5000, -300), vert(9000, 4), vert(3, 7000)}, true},
      {"wholly off the left", {vert(-50, 0), vert(-10, 0), vert(-30, 9)}, false},
      {"no area", {vert(1, 1), vert(5, 5), vert(9, 9)}, false},
      {"not a number", {vert(nan, 1), vert(5, 5), vert(9, 1)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raster r;
    r.resize(10, 10);
    r.clear({0, 0, 0, 255});
    r.fill(c.tri.data(), 3, nullptr, false);
    int drawn = 0;
    for (uint32_t p : r.image().pixels) drawn += p != kBlack;
    EXPECT_EQ(drawn > 0, c.draws);
    EXPECT_EQ(r.image().pixels.size(), 100u);
  }
}

// Two squares over the same pixels, drawn in the order given, with their nearness: what
// shows is the nearer one's, whatever the order, and a blended square behind leaves it alone.
// A square may be textured by one texel, tinted by its colour.
TEST(Raster, ANearerSurfaceKeepsItsPixelsWhateverTheOrder) {
  struct Square {
    SDL_Color colour;
    float nearness;
    bool blend;
    const Image* texture = nullptr;
  };
  Image white, clearRed;
  white.width = white.height = clearRed.width = clearRed.height = 1;
  white.pixels = {0xffffffffu};
  clearRed.pixels = {0x00ff0000u};
  struct Case {
    const char* name;
    Square first, second;
    uint32_t shown;
  };
  const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, glass{0, 255, 0, 128};
  const Case cases[] = {
      {"near drawn first", {red, 2, false}, {blue, 1, false}, 0xffff0000u},
      {"near drawn last", {blue, 1, false}, {red, 2, false}, 0xffff0000u},
      {"a tie goes to the later", {blue, 1, false}, {red, 1, false}, 0xffff0000u},
      {"glass behind is hidden", {red, 2, false}, {glass, 1, true}, 0xffff0000u},
      {"glass in front blends", {red, 1, false}, {glass, 2, true}, 0xff7f8000u},
      {"glass behind glass blends too", {glass, 2, true}, {glass, 1, true}, 0xff00c000u},
      {"a tie goes to the later glass", {red, 1, false}, {glass, 1, true}, 0xff7f8000u},
      {"a tie goes to the later textured", {blue, 1, false}, {red, 1, false, &white}, 0xffff0000u},
      {"an opaque texture paints its clear texels",
       {blue, 1, false},
       {{255, 255, 255, 255}, 2, false, &clearRed},
       0xffff0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raster r;
    r.resize(8, 8);
    std::vector<std::vector<SDL_Vertex>> quads;
    std::vector<std::vector<float>> nears;
    std::vector<Raster::Run> runs;
    quads.reserve(2);
    nears.reserve(2);
    for (const Square& q : {c.first, c.second}) {
      quads.push_back({vert(0, 0, q.colour), vert(8, 0, q.colour), vert(8, 8, q.colour),
                       vert(0, 0, q.colour), vert(8, 8, q.colour), vert(0, 8, q.colour)});
      nears.push_back(std::vector<float>(6, q.nearness));
      runs.push_back({quads.back().data(), 6, q.texture, q.blend, nears.back().data()});
    }
    r.draw({0, 0, 0, 255}, runs);
    // The first wrong pixel of each case, and every case tried.
    for (uint32_t p : r.image().pixels)
      if (p != c.shown) {
        EXPECT_EQ(p, c.shown);
        break;
      }
  }
}

// Opaque spans behind the depth test go four columns at a time: a span of any length from any
// column, up to the row's end (a width that is not a multiple of four), covers its columns and
// no others, shaded or in one colour, hidden where something nearer is, and leaves its nearness
// on exactly its columns.
TEST(Raster, AnOpaqueSpanCoversItsColumnsWhereverItStartsAndEnds) {
  constexpr int kWidth = 23;
  const SDL_Color ground{0, 0, 0, 255}, green{0, 255, 0, 255};
  const uint32_t kGround = 0xff000000u, kGreen = 0xff00ff00u;
  // A strip one row high over columns [x0, x1) of row 1.
  auto strip = [](float x0, float x1, SDL_Color left, SDL_Color right) {
    return std::vector<SDL_Vertex>{vert(x0, 1, left), vert(x1, 1, right), vert(x1, 2, right),
                                   vert(x0, 1, left), vert(x1, 2, right), vert(x0, 2, left)};
  };
  enum class Other { None, NearerBefore, FartherAfter };
  const SDL_Color dim{10, 20, 30, 255}, bright{200, 100, 50, 255};
  for (bool shaded : {false, true})
    for (Other other : {Other::None, Other::NearerBefore, Other::FartherAfter})
      for (int x0 = 0; x0 < kWidth; ++x0)
        for (int x1 = x0 + 1; x1 <= kWidth; ++x1) {
          SCOPED_TRACE(testing::Message()
                       << (shaded ? "shaded" : "one colour") << " other " << static_cast<int>(other)
                       << " [" << x0 << ", " << x1 << ")");
          const std::vector<SDL_Vertex> mine = strip(x0, x1, dim, shaded ? bright : dim);
          const std::vector<SDL_Vertex> row = strip(0, kWidth, green, green);
          const std::vector<float> near2(6, 2.0f), near1(6, 1.0f), near3(6, 3.0f);
          std::vector<Raster::Run> runs;
          // Hidden, it must leave the nearer one's nearness: a row between the two, drawn
          // after, stays hidden too.
          const std::vector<SDL_Vertex> between =
              strip(0, kWidth, {0, 0, 255, 255}, {0, 0, 255, 255});
          const std::vector<float> near25(6, 2.5f);
          if (other == Other::NearerBefore)
            runs.push_back({row.data(), 6, nullptr, false, near3.data()});
          runs.push_back({mine.data(), 6, nullptr, false, near2.data()});
          if (other == Other::NearerBefore)
            runs.push_back({between.data(), 6, nullptr, false, near25.data()});
          if (other == Other::FartherAfter)
            runs.push_back({row.data(), 6, nullptr, false, near1.data()});
          Raster r;
          r.resize(kWidth, 3);
          r.draw(ground, runs);
          for (int y : {0, 2})
            for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(r, x, y), kGround) << x << "," << y;
          for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = at(r, x, 1);
            const bool in = x >= x0 && x < x1;
            if (other == Other::NearerBefore) {
              ASSERT_EQ(p, kGreen) << x;
            } else if (!in) {
              ASSERT_EQ(p, other == Other::FartherAfter ? kGreen : kGround) << x;
            } else {
              const float t = (x + 0.5f - x0) / (x1 - x0);
              const float want = dim.r + ((shaded ? bright.r : dim.r) - dim.r) * t;
              ASSERT_NEAR(red(p), want, 1.0) << x;
              ASSERT_EQ(p >> 24, 255u) << x;
            }
          }
        }
}

}  // namespace


namespace {

// Pixels from a fixed sequence, so a failure repeats.
uint32_t scramble(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state ^ (state >> 15);
}

}  // namespace

// The canvas's paints must come out as SDL's software renderer draws the same fill or the same
// tinted white text: every alpha, untinted, tinted, translucent and both, over varied pixels.
TEST(Raster, PaintsMixAsSdlsRendererDoes) {
  constexpr int kW = 256, kH = 32;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  // A text picture as the font gives it: white, its shape in the alpha; one texel per alpha.
  SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, kW, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(text, nullptr);
  std::vector<uint32_t> glyphs(kW);
  for (int x = 0; x < kW; ++x) glyphs[x] = static_cast<uint32_t>(x) << 24 | 0xffffffu;
  std::memcpy(text->pixels, glyphs.data(), kW * 4);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  ASSERT_NE(texture, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  uint32_t state = 7;
  std::vector<uint32_t> before(static_cast<size_t>(kW) * kH);
  auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
  };
  for (int round = 0; round < 8; ++round) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) row(y)[x] = before[static_cast<size_t>(y) * kW + x] =
                                       scramble(state);
    // Even rows a fill each, odd rows the text; the first colours are the edge cases.
    std::vector<SDL_Color> colours(kH);
    for (int y = 0; y < kH; ++y) {
      uint32_t v = scramble(state);
      colours[y] = {static_cast<Uint8>(v), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v >> 16),
                    static_cast<Uint8>(v >> 24)};
      const int kind = (y / 2) % 4;  // for the text: untinted, translucent, tinted, both
      if (y % 2 == 1 && kind < 2) colours[y].r = colours[y].g = colours[y].b = 255;
      if (y % 2 == 1 && kind % 2 == 0) colours[y].a = 255;
      if (round == 0 && y < 6) colours[y].a = y < 2 ? 0 : y < 4 ? 255 : 1;
      SDL_Color c = colours[y];
      if (y % 2 == 0) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_Rect r{0, y, kW, 1};
        SDL_RenderFillRect(renderer, &r);
      } else {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_Rect r{0, y, kW, 1};
        SDL_RenderCopy(renderer, texture, nullptr, &r);
      }
    }
    SDL_RenderFlush(renderer);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t was = before[static_cast<size_t>(y) * kW + x];
        const uint32_t want = y % 2 == 0 ? sdl::blendFill(was, colours[y])
                                         : sdl::blendGlyph(was, glyphs[x], colours[y]);
        ASSERT_EQ(row(y)[x], want) << "round " << round << ", row " << y << ", alpha " << x
                                   << ", colour " << int(colours[y].r) << ' '
                                   << int(colours[y].g) << ' ' << int(colours[y].b) << ' '
                                   << int(colours[y].a);
      }
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Paints lie over the triangles in the order given, in every band, cut to their rectangles:
// the same as mixing them in pixel by pixel over the picture without them.
TEST(Raster, PaintsLieOverTheStageInTheirOrder) {
  constexpr int kW = 90, kH = 130;  // several bands, the last one short
  const SDL_Color bg{20, 40, 60, 255};
  std::vector<SDL_Vertex> tri = {vert(-5, -5, {200, 10, 10, 255}),
                                 vert(95, 20, {10, 200, 10, 255}),
                                 vert(30, 140, {10, 10, 200, 255})};
  const std::vector<Raster::Run> runs = {{tri.data(), 3, nullptr, false, nullptr}};
  Raster plain;
  plain.resize(kW, kH);
  plain.draw(bg, runs);

  // A text picture 23 x 57 with varied alpha, used from an offset as a clipped text is.
  constexpr int kTw = 23, kTh = 57;
  std::vector<uint32_t> text(kTw * kTh);
  uint32_t state = 3;
  for (uint32_t& p : text) p = (scramble(state) & 0xff000000u) | 0xffffffu;
  const std::vector<Raster::Paint> over = {
      {{0, 0, kW, kH}, {0, 0, 0, 184}, nullptr, 0},                   // a dim over everything
      {{10, 35, 60, 50}, {240, 230, 220, 255}, nullptr, 0},           // a panel across a band edge
      {{12, 38, 20, 50}, {255, 255, 255, 255}, text.data() + 7, kTw},  // text over it
      {{50, 75, 21, 40}, {250, 200, 0, 128}, text.data() + 2 * kTw, kTw},
      {{0, 125, kW, 5}, {9, 9, 9, 90}, nullptr, 0},                   // the bottom rows
  };
  Raster r;
  r.resize(kW, kH);
  r.draw(bg, runs, over);

  std::vector<uint32_t> want = plain.image().pixels;
  for (const Raster::Paint& p : over)
    for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
      for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
        uint32_t& px = want[static_cast<size_t>(y) * kW + x];
        px = p.glyphs ? sdl::blendGlyph(
                            px, p.glyphs[(y - p.rect.y) * p.pitch + (x - p.rect.x)], p.color)
                      : sdl::blendFill(px, p.color);
      }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(at(r, x, y), want[static_cast<size_t>(y) * kW + x]) << x << ',' << y;
}

// The arithmetic itself, against the sums written out: a fill at half alpha, an untinted
// text texel (SDL's fast path) and a tinted one.
TEST(Raster, PaintArithmeticByHand) {
  // 100 * 127 / 255 = 49 (premultiplied); 200 * 128 / 255 = 100; 49 + 100 = 149.
  EXPECT_EQ(sdl::blendFill(0xffc8c8c8u, {100, 100, 100, 127}) & 0xffffff, 0x959595u);
  // Untinted: 200 * 155 >> 8 = 121, 255 * 100 >> 8 = 99: 220.
  EXPECT_EQ(sdl::blendGlyph(0xffc8c8c8u, 0x64ffffffu, {255, 255, 255, 255}) & 0xffffff,
            0xdcdcdcu);
  // Tinted red: 255 * 10 / 255 = 10, then * 100 / 255 = 3; 3 + 155 * 200 / 255 = 124.
  EXPECT_EQ(sdl::blendGlyph(0xffc8c8c8u, 0x64ffffffu, {10, 255, 255, 255}) >> 16 & 255, 124u);
  // Nothing of a texel of alpha 0 shows; an opaque untinted texel replaces the pixel.
  EXPECT_EQ(sdl::blendGlyph(0xff123456u, 0x00ffffffu, {255, 255, 255, 255}), 0xff123456u);
  EXPECT_EQ(sdl::blendGlyph(0xff123456u, 0xffffffffu, {255, 255, 255, 255}), 0xffffffffu);
}

namespace {

std::vector<SDL_Vertex> square(float x, float y, float size, SDL_Color c) {
  return {vert(x, y, c),        vert(x + size, y, c),        vert(x + size, y + size, c),
          vert(x, y, c),        vert(x + size, y + size, c), vert(x, y + size, c)};
}

}  // namespace

// Frame after frame with the still layer kept, what moved and the paints of the last frame
// must leave no trace: each frame equals the same drawn afresh in one layer. Between them, a
// frame drawn without layers and a cleared picture.
TEST(Raster, AKeptLayerShowsNothingOfTheFrameBefore) {
  constexpr int kW = 100, kH = 130;  // several bands
  const SDL_Color bg{30, 30, 40, 255};
  const std::vector<SDL_Vertex> floor = square(-10, 60, 200, {90, 90, 90, 255});
  const std::vector<float> floorNear(floor.size(), 0.5f);
  // A dim and a panel over the mover; the dim darker; a text at the top, or another text
  // made where the first one's picture was (the same address, other pixels); a dim alone that
  // stays from frame to frame while the mover passes under it and beside it.
  enum class Over { None, Dim, Darker, Text, OtherText, DimOnly };
  struct Frame {
    const char* name;
    int x, y;  // the moving square
    Over over;
    bool withoutLayers;  // drawn by draw(), as the black screen under a menu is
    bool clearedBefore;
    float nearness = 1.0f;  // the mover's; the floor's is 0.5
  };
  const Frame frames[] = {
      {"first, keeps the layer", 10, 10, Over::Dim, false, false},
      {"moved across bands", 50, 70, Over::None, false, false},
      {"moved back, painted", 5, 40, Over::Dim, false, false},
      {"the same again", 5, 40, Over::Dim, false, false},
      {"the dim darker", 5, 40, Over::Darker, false, false},
      {"farther off, where it was", 5, 40, Over::None, false, false, 0.7f},
      {"moved down, a text", 5, 95, Over::Text, false, false},
      {"the same text", 5, 95, Over::Text, false, false},
      {"up beside the text", 35, 2, Over::Text, false, false},
      {"across the text", 20, 6, Over::Text, false, false},
      {"away from the text", 60, 6, Over::Text, false, false},
      {"another text in its place", 5, 95, Over::OtherText, false, false},
      {"moved away from the bottom", 5, 5, Over::OtherText, false, false},
      {"nothing else changed", 5, 5, Over::OtherText, false, false},
      {"the text gone", 5, 5, Over::None, false, false},
      {"under a dim that stays", 10, 2, Over::DimOnly, false, false},
      {"along under it", 45, 0, Over::DimOnly, false, false},
      {"still under it", 45, 0, Over::DimOnly, false, false},
      {"out from under it", 70, 22, Over::DimOnly, false, false},
      {"the dim gone", 70, 22, Over::None, false, false},
      {"across the columns", 40, 5, Over::None, false, false},
      {"farther off, a column over", 70, 5, Over::None, false, false, 0.7f},
      {"without layers", 60, 5, Over::Dim, true, false},
      {"layers again", 20, 90, Over::None, false, false},
      {"after a clear", 70, 30, Over::Dim, false, true},
      {"still again", 70, 30, Over::None, false, false},
  };
  constexpr int kTextW = 30, kTextH = 12;
  std::vector<uint32_t> text(kTextW * kTextH);
  // Drawn in its own picture, and into an outside one with longer rows (a window's) that
  // something else also draws on between frames (as SDL draws what the raster does not).
  for (bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "into an outside picture" : "in its own picture");
    constexpr int kStride = kW + 7;
    std::vector<uint32_t> window(static_cast<size_t>(kStride) * kH, 0xff00ff00u);
    Raster kept;
    kept.resize(kW, kH);
    if (outside) kept.drawInto(window.data(), kStride);
    auto shown = [&](int x, int y) {
      return outside ? window[static_cast<size_t>(y) * kStride + x] : at(kept, x, y);
    };
    int n = 0;
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.name);
      if (outside && ++n == 3) {
        for (int y = 30; y < 60; ++y) window[static_cast<size_t>(y) * kStride + 40] = 0xffffffffu;
        kept.forget();
      }
      const std::vector<SDL_Vertex> mover =
          square(static_cast<float>(f.x), static_cast<float>(f.y), 25, {200, 40, 40, 255});
      const std::vector<float> moverNear(mover.size(), f.nearness);
      const std::vector<Raster::Run> still = {
          {floor.data(), static_cast<int>(floor.size()), nullptr, false, floorNear.data()}};
      const std::vector<Raster::Run> moving = {
          {mover.data(), static_cast<int>(mover.size()), nullptr, false, moverNear.data()}};
      std::vector<Raster::Paint> over;
      if (f.over == Over::Dim || f.over == Over::Darker)
        over = {{{0, 0, kW, 20}, {0, 0, 0, static_cast<Uint8>(f.over == Over::Dim ? 184 : 220)}},
                {{f.x, f.y + 5, 30, 12}, {240, 230, 10, 255}}};
      if (f.over == Over::DimOnly) over = {{{0, 0, kW, 20}, {0, 0, 0, 184}}};
      if (f.over == Over::Text || f.over == Over::OtherText) {
        const bool other = f.over == Over::OtherText;
        for (int i = 0; i < kTextW * kTextH; ++i)
          text[i] = i % (other ? 3 : 7) == 0 ? 0xffffffffu : 0x80ffffffu * (i % 2);
        over = {{{12, 4, kTextW, kTextH}, {255, 255, 255, 255}, text.data(), kTextW,
                 other ? 2u : 1u}};
      }
      if (f.clearedBefore) kept.clear({255, 0, 255, 255});
      if (f.withoutLayers)
        kept.draw(bg, moving, over);
      else
        kept.drawLayers(bg, still, moving, true, over);

      Raster fresh;
      fresh.resize(kW, kH);
      std::vector<Raster::Run> all = moving;
      if (!f.withoutLayers) all.insert(all.begin(), still.front());
      fresh.draw(bg, all, over);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(shown(x, y), at(fresh, x, y)) << x << ',' << y;
    }
    if (outside) {
      for (int y = 0; y < kH; ++y)
        ASSERT_EQ(window[static_cast<size_t>(y) * kStride + kW], 0xff00ff00u) << "past the rows";
    }
  }
}

// A frame several times a round's weight is drawn by several threads, each a run of
// bands of its own: frame after frame it must equal the same drawn in one go.
TEST(Raster, AHeavyFrameInPartsIsTheSamePicture) {
  constexpr int kW = 240, kH = 400;
  const SDL_Color bg{10, 20, 30, 255};
  const std::vector<SDL_Vertex> floor = square(-10, 200, 300, {90, 90, 90, 255});
  const std::vector<float> floorNear(floor.size(), 0.5f);
  // Shaded meshes of small cells over most of the picture, three deep as a figure's limbs
  // overlap: far more rows than one thread takes.
  auto mesh = [](float dx, float dy, float nearBase, std::vector<SDL_Vertex>& out,
                 std::vector<float>& near) {
    constexpr float kCell = 2.5f;
    for (int j = 0; j < 140; ++j)
      for (int i = 0; i < 80; ++i) {
        const float x = dx + i * kCell, y = dy + j * kCell;
        auto c = [&](int a, int b) {
          return SDL_Color{static_cast<Uint8>(40 + (i + a) * 2), static_cast<Uint8>(30 + (j + b)),
                           static_cast<Uint8>(200 - (i + a)), 255};
        };
        out.push_back(vert(x, y, c(0, 0)));
        out.push_back(vert(x + kCell, y, c(1, 0)));
        out.push_back(vert(x + kCell, y + kCell, c(1, 1)));
        out.push_back(vert(x, y, c(0, 0)));
        out.push_back(vert(x + kCell, y + kCell, c(1, 1)));
        out.push_back(vert(x, y + kCell, c(0, 1)));
        for (int k = 0; k < 6; ++k) near.push_back(nearBase + 0.001f * ((i + j) % 7));
      }
  };
  const std::vector<Raster::Paint> over = {{{0, 0, kW, 30}, {0, 0, 0, 150}},
                                           {{20, 300, 90, 40}, {250, 250, 250, 255}}};
  Raster kept;
  kept.resize(kW, kH);
  const float moves[][2] = {{5, 10}, {30, 40}, {12, 3}, {12, 3}, {-20, 60}};
  for (const auto& m : moves) {
    SCOPED_TRACE(testing::Message() << "mesh at " << m[0] << ',' << m[1]);
    std::vector<SDL_Vertex> mover;
    std::vector<float> near;
    mesh(m[0], m[1], 0.6f, mover, near);
    mesh(m[0] + 7, m[1] + 5, 0.603f, mover, near);
    mesh(m[0] - 4, m[1] + 9, 0.597f, mover, near);
    const std::vector<Raster::Run> still = {
        {floor.data(), static_cast<int>(floor.size()), nullptr, false, floorNear.data()}};
    const std::vector<Raster::Run> moving = {
        {mover.data(), static_cast<int>(mover.size()), nullptr, false, near.data()}};
    kept.drawLayers(bg, still, moving, true, over);
    Raster fresh;
    fresh.resize(kW, kH);
    std::vector<Raster::Run> all = {still.front(), moving.front()};
    fresh.draw(bg, all, over);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(at(kept, x, y), at(fresh, x, y)) << x << ',' << y;
  }
}

// Fills of every alpha take blendFill's arithmetic exactly, whichever way a row is filled.
TEST(Raster, FillsOfEveryAlphaMixAsBlendFill) {
  constexpr int kW = 37, kH = 256;
  uint32_t state = 11;
  std::vector<uint32_t> under(static_cast<size_t>(kW) * kH);
  for (uint32_t& p : under) p = scramble(state);
  std::vector<Raster::Paint> over;
  for (int a = 0; a < kH; ++a) {
    const uint32_t v = scramble(state);
    over.push_back({{0, a, kW, 1},
                    {static_cast<Uint8>(v), static_cast<Uint8>(v >> 8),
                     static_cast<Uint8>(v >> 16), static_cast<Uint8>(a)},
                    nullptr,
                    0});
  }
  // The picture under the paints, as a texture the size of the image, one texel a pixel.
  Image tex;
  tex.width = kW;
  tex.height = kH;
  tex.pixels = under;
  const std::vector<SDL_Vertex> cover = {
      vert(0, 0, {255, 255, 255, 255}, 0, 0),   vert(kW, 0, {255, 255, 255, 255}, 1, 0),
      vert(kW, kH, {255, 255, 255, 255}, 1, 1), vert(0, 0, {255, 255, 255, 255}, 0, 0),
      vert(kW, kH, {255, 255, 255, 255}, 1, 1), vert(0, kH, {255, 255, 255, 255}, 0, 1)};
  Raster plain, painted;
  plain.resize(kW, kH);
  painted.resize(kW, kH);
  plain.draw({0, 0, 0, 255}, {{cover.data(), 6, &tex, false, nullptr}});
  painted.draw({0, 0, 0, 255}, {{cover.data(), 6, &tex, false, nullptr}}, over);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(at(painted, x, y), sdl::blendFill(at(plain, x, y), over[y].color))
          << "alpha " << y << ", x " << x;
}

// The halvings: colours weighted by alpha, so ink on a clear ground keeps its colour; a
// texture drawn small reads the halving, so fine stripes come out as their mean.
TEST(Raster, ATextureDrawnSmallReadsItsHalvings) {
  Image ink;
  ink.width = 2;
  ink.height = 2;
  ink.pixels = {0xffff0000u, 0x00000000u, 0x00000000u, 0x00000000u};
  sdl::makeSmaller(ink);
  ASSERT_EQ(ink.smaller.size(), 1u);
  EXPECT_EQ(ink.smaller[0].pixels[0], 0x40ff0000u);

  Image stripes;
  stripes.width = 256;
  stripes.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) stripes.pixels.push_back(x % 2 ? 0xffffffffu : 0xff000000u);
  sdl::makeSmaller(stripes);
  ASSERT_EQ(stripes.smaller.size(), 8u);  // 128 x 2, 64 x 1, 32 x 1, ... 1 x 1
  EXPECT_EQ(stripes.smaller.back().width, 1);
  const SDL_Color white{255, 255, 255, 255};
  for (int size : {32, 200}) {
    SCOPED_TRACE(size);
    const float s = static_cast<float>(size);
    std::vector<SDL_Vertex> quad = {vert(0, 0, white, 0, 0), vert(s, 0, white, 1, 0),
                                    vert(s, s, white, 1, 1), vert(0, 0, white, 0, 0),
                                    vert(s, s, white, 1, 1), vert(0, s, white, 0, 1)};
    Raster r;
    r.resize(size, size);
    r.clear({0, 0, 0, 255});
    r.fill(quad.data(), 6, &stripes, false);
    int grey = 0, extreme = 0;
    for (uint32_t p : r.image().pixels) (red(p) == 0 || red(p) == 255 ? extreme : grey) += 1;
    if (size == 32)
      EXPECT_EQ(extreme, 0) << "small, every pixel is the stripes' mean";
    else
      EXPECT_EQ(grey, 0) << "large, the stripes themselves";
  }
}

// Shaded triangles of every shape, slivers included: no pixel's colour leaves the range of
// its triangle's corners (a channel past 0..255 would spill into its neighbour).
TEST(Raster, ShadingStaysWithinTheCornersColours) {
  uint32_t state = 5;
  auto unit = [&] { return (scramble(state) & 0xffff) / 65535.0f; };
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    SDL_Vertex v[3];
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    const float scale = i % 3 == 0 ? 2.0f : 64.0f;  // some tiny, most across the picture
    for (SDL_Vertex& c : v) {
      const uint32_t k = scramble(state);
      c = vert(
          unit() * scale - 4, unit() * scale - 4,
          {static_cast<Uint8>(k), static_cast<Uint8>(k >> 8), static_cast<Uint8>(k >> 16), 255});
      const int ch[3] = {c.color.r, c.color.g, c.color.b};
      for (int j = 0; j < 3; ++j) lo[j] = std::min(lo[j], ch[j]), hi[j] = std::max(hi[j], ch[j]);
    }
    if (i % 5 == 0) {  // a wedge a hair wide round a diagonal of pixel centres: steep colour
      const float d = (i % 10 == 0 ? 1e-3f : 3e-2f) * (1 + unit());
      v[0].position = {0.5f - d, 0.5f};
      v[1].position = {50.5f - d, 50.5f};
      v[2].position = {50.5f + d, 50.5f};
    }
    Raster r;
    r.resize(60, 60);
    r.clear({0, 0, 0, 255});
    r.fill(v, 3, nullptr, false);
    for (uint32_t p : r.image().pixels) {
      if (p == kBlack) continue;
      const int ch[3] = {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                         static_cast<int>(p & 255)};
      for (int j = 0; j < 3; ++j) {
        ASSERT_GE(ch[j], lo[j] - 1) << "channel " << j;
        ASSERT_LE(ch[j], hi[j] + 1) << "channel " << j;
      }
      ASSERT_EQ(p >> 24, 255u);
    }
  }
}

namespace {

// A stage of every kind of span: cells of a shaded mesh across the picture, shaded triangles
// from edge to edge, squares in one colour nearer and farther, a blended square and a textured
// blended quad (drawn a pixel at a time).
struct MixedStage {
  std::vector<SDL_Vertex> cells, flat, blended;
  std::vector<float> cellsNear, flatNear, blendedNear;
  Image ink;
  MixedStage(int w, int h) {
    constexpr float kCell = 7.5f;
    for (int j = 0; j * kCell < h; ++j)
      for (int i = 0; i * kCell < w; ++i) {
        const float x = i * kCell, y = j * kCell;
        auto c = [&](int a, int b) {
          return SDL_Color{static_cast<Uint8>(30 + (i + a) * 5 % 200),
                           static_cast<Uint8>(60 + (j + b) * 3 % 180),
                           static_cast<Uint8>(220 - (i + a + j) % 150), 255};
        };
        for (const SDL_Vertex& v :
             {vert(x, y, c(0, 0)), vert(x + kCell, y, c(1, 0)), vert(x + kCell, y + kCell, c(1, 1)),
              vert(x, y, c(0, 0)), vert(x + kCell, y + kCell, c(1, 1)),
              vert(x, y + kCell, c(0, 1))})
          cells.push_back(v);
        for (int k = 0; k < 6; ++k) cellsNear.push_back(0.5f + 0.01f * ((i * 3 + j) % 5));
      }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const SDL_Vertex& v :
         {vert(-3, 5, {250, 20, 20, 255}), vert(fw + 3, fh * 0.4f, {20, 250, 20, 255}),
          vert(fw * 0.3f, fh * 0.9f, {20, 20, 250, 255})})
      cells.push_back(v);
    for (int k = 0; k < 3; ++k) cellsNear.push_back(0.52f);
    for (float x : {20.0f, fw - 40}) {
      const std::vector<SDL_Vertex> near = square(x, 30, 35, {240, 200, 40, 255});
      const std::vector<SDL_Vertex> far = square(x + 10, 70, 45, {40, 200, 240, 255});
      flat.insert(flat.end(), near.begin(), near.end());
      flat.insert(flat.end(), far.begin(), far.end());
      flatNear.insert(flatNear.end(), 6, 0.8f);
      flatNear.insert(flatNear.end(), 6, 0.3f);
    }
    ink.width = ink.height = 4;
    for (int i = 0; i < 16; ++i) ink.pixels.push_back(i % 3 ? 0x90ff8040u : 0x00000000u);
    blended = square(fw * 0.4f, 10, 60, {255, 255, 255, 200});
    blendedNear.assign(blended.size(), 0.9f);
    for (SDL_Vertex& v : blended) v.tex_coord = {v.position.x / 60, v.position.y / 60};
  }
  std::vector<Raster::Run> runs() const {
    return {{cells.data(), static_cast<int>(cells.size()), nullptr, false, cellsNear.data()},
            {flat.data(), static_cast<int>(flat.size()), nullptr, false, flatNear.data()},
            {blended.data(), static_cast<int>(blended.size()), &ink, true, blendedNear.data()}};
  }
};

}  // namespace

// Drawn with nothing kept, what the canvas's solid fills wholly cover is neither filled by the
// stage nor painted by the paints under them; the picture must not show it: it equals the stage
// drawn alone with every paint mixed in over it, pixel by pixel. So must a view that moves
// (the layer laid once, then nothing kept), frame after frame.
TEST(Raster, WhatSolidFillsCoverIsLeftOutUnseen) {
  constexpr int kW = 250, kH = 130;  // the last column of tiles is short
  const SDL_Color bg{25, 30, 35, 255};
  const MixedStage stage(kW, kH);
  const std::vector<Raster::Run> runs = stage.runs();
  Raster plain;
  plain.resize(kW, kH);
  plain.draw(bg, runs);

  constexpr int kTw = 40, kTh = 30;
  std::vector<uint32_t> text(kTw * kTh);
  uint32_t state = 7;
  for (uint32_t& p : text) p = (scramble(state) & 0xff000000u) | 0xffffffu;
  const SDL_Color solid{200, 60, 90, 255}, other{10, 220, 120, 255};
  struct Case {
    const char* name;
    std::vector<Raster::Paint> over;
  };
  const std::vector<Case> cases = {
      {"a fill across the middle of rows", {{{37, 10, 101, 60}, solid}}},
      {"two fills with a gap between", {{{5, 20, 40, 50}, solid}, {{61, 20, 40, 50}, other}}},
      {"a fill to the right edge", {{{203, 0, 47, kH}, solid}}},
      {"fills of a tile and narrower", {{{48, 50, 16, 15}, solid}, {{66, 50, 14, 15}, other}}},
      {"a dim and a text under a fill, a text over it",
       {{{0, 0, kW, kH}, {0, 0, 0, 150}},
        {{30, 30, kTw, kTh}, {255, 255, 255, 255}, text.data(), kTw, 1},
        {{20, 25, 120, 40}, solid},
        {{60, 35, kTw, kTh}, {250, 200, 0, 255}, text.data(), kTw, 1}}},
      {"a fill under a translucent one",
       {{{10, 10, 200, 100}, solid}, {{0, 0, kW, kH}, {9, 9, 9, 120}}}},
      {"a fill over another", {{{10, 40, 230, 60}, other}, {{90, 10, 60, 110}, solid}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> want = plain.image().pixels;
    for (const Raster::Paint& p : c.over)
      for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
        for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
          uint32_t& px = want[static_cast<size_t>(y) * kW + x];
          px = p.glyphs ? sdl::blendGlyph(px, p.glyphs[(y - p.rect.y) * p.pitch + (x - p.rect.x)],
                                          p.color)
                        : sdl::blendFill(px, p.color);
        }
    auto expectWant = [&](const Raster& r) {
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(at(r, x, y), want[static_cast<size_t>(y) * kW + x]) << x << ',' << y;
    };
    Raster alone, moving;
    alone.resize(kW, kH);
    alone.draw(bg, runs, c.over);
    expectWant(alone);
    moving.resize(kW, kH);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      moving.drawLayers(bg, {runs[0], runs[1]}, {runs[2]}, false, c.over);
      expectWant(moving);
    }
  }
}

// The stage leaves the still things out while they and their view are as they were and the
// raster keeps a layer of them (keepsStill). A view that moves frame after frame keeps none;
// held still, the layer is laid again and then stands in for them. Each frame must equal the
// same drawn afresh.
TEST(Raster, AMovingViewKeepsNoLayerAndAStillOneLaysItAgain) {
  constexpr int kW = 100, kH = 130;
  const SDL_Color bg{30, 30, 40, 255};
  const std::vector<Raster::Paint> over = {{{0, 0, kW, 20}, {0, 0, 0, 184}},
                                           {{30, 100, 40, 20}, {240, 230, 10, 255}}};
  struct Frame {
    float view;  // where the still floor lies: the view
    float mover;
    bool keepsAfter;
  };
  const Frame frames[] = {
      {60, 10, true},  {60, 20, true},  {50, 30, true}, {45, 40, false},
      {40, 50, false}, {40, 50, true},  {40, 60, true}, {40, 60, true},
      {35, 60, true},  {40, 60, false}, {40, 60, true}, {40, 70, true},
  };
  Raster kept;
  kept.resize(kW, kH);
  float lastView = -1;
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << "view " << f.view << ", mover " << f.mover);
    const std::vector<SDL_Vertex> floor = square(-10, f.view, 200, {90, 90, 90, 255});
    const std::vector<float> floorNear(floor.size(), 0.5f);
    const std::vector<SDL_Vertex> mover = square(f.mover, f.mover, 25, {200, 40, 40, 255});
    const std::vector<float> moverNear(mover.size(), 1.0f);
    const Raster::Run floorRun{floor.data(), static_cast<int>(floor.size()), nullptr, false,
                               floorNear.data()};
    const Raster::Run moverRun{mover.data(), static_cast<int>(mover.size()), nullptr, false,
                               moverNear.data()};
    const bool unchanged = f.view == lastView;
    const bool leftOut = unchanged && kept.keepsStill();
    lastView = f.view;
    kept.drawLayers(bg, leftOut ? std::vector<Raster::Run>{} : std::vector<Raster::Run>{floorRun},
                    {moverRun}, unchanged, over);
    EXPECT_EQ(kept.keepsStill(), f.keepsAfter);
    Raster fresh;
    fresh.resize(kW, kH);
    fresh.draw(bg, {floorRun, moverRun}, over);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(at(kept, x, y), at(fresh, x, y)) << x << ',' << y;
  }
}

// While the view moves, what the canvas's solid fills cover shows the same whatever the stage
// does, and the picture there is left as the frame before left it while the paints are the
// same and nothing else drew on it. Frame after frame, as the stage slides under the canvas
// (a blended quad and shaded cells crossing into a panel), as the paints change and as
// something else draws on the picture, each frame must equal the same drawn afresh.
TEST(Raster, TheCanvasLeftOverSolidFillsIsTheOneDrawnAfresh) {
  constexpr int kW = 200, kH = 160;
  constexpr int kStride = kW + 5;
  const SDL_Color bg{25, 30, 35, 255};
  const MixedStage stage(kW, kH);
  constexpr int kTw = 50, kTh = 14;
  std::vector<uint32_t> text(kTw * kTh);
  auto writeText = [&](int every) {
    for (int i = 0; i < kTw * kTh; ++i)
      text[i] = i % every == 0 ? 0xffffffffu : 0x70ffffffu * (i % 2);
  };
  enum class Before { Nothing, Scribble, Clear, Fill, OtherTarget };
  struct Frame {
    const char* name;
    float dx, dy;     // the stage's slide
    int panelY;       // the solid panel's top row; -1: no canvas at all
    uint64_t serial;  // the text's picture: another number, other pixels
    Before before;
    bool kept;  // drawn with the layer kept (the view held still), not as a moving view
  };
  const Frame frames[] = {
      {"first", 0, 0, 60, 1, Before::Nothing, false},
      {"moving: nothing kept", 3, 1, 60, 1, Before::Nothing, false},
      {"moving under the same canvas", 6, 2, 60, 1, Before::Nothing, false},
      {"and again", 9, 4, 60, 1, Before::Nothing, false},
      {"drawn over by something else", 12, 5, 60, 1, Before::Scribble, false},
      {"the same again", 15, 6, 60, 1, Before::Nothing, false},
      {"another text in its place", 18, 7, 60, 2, Before::Nothing, false},
      {"the panel lower", 21, 8, 68, 2, Before::Nothing, false},
      {"cleared before", 24, 9, 68, 2, Before::Clear, false},
      {"triangles filled over it", 27, 10, 68, 2, Before::Fill, false},
      {"the view held still", 27, 10, 68, 2, Before::Nothing, true},
      {"moving again", 30, 11, 68, 2, Before::Nothing, false},
      {"and again", 33, 12, 68, 2, Before::Nothing, false},
      {"no canvas", 36, 13, -1, 2, Before::Nothing, false},
      {"the canvas back", 39, 14, 68, 2, Before::Nothing, false},
      {"into another picture", 42, 15, 68, 2, Before::OtherTarget, false},
      {"and on", 45, 16, 68, 2, Before::Nothing, false},
  };
  std::vector<uint32_t> windows[2];
  for (auto& w : windows) w.assign(static_cast<size_t>(kStride) * kH, 0xff00ff00u);
  int window = 0;
  Raster kept;
  kept.resize(kW, kH);
  kept.drawInto(windows[0].data(), kStride);
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    uint32_t* shown = windows[window].data();
    switch (f.before) {
      case Before::Nothing:
        break;
      case Before::Scribble:
        for (int y = 50; y < 120; ++y)
          for (int x = 10; x < 150; x += 3)
            shown[static_cast<size_t>(y) * kStride + x] = 0xffffffffu;
        kept.forget();
        break;
      case Before::Clear:
        kept.clear({255, 0, 255, 255});
        break;
      case Before::Fill: {
        const std::vector<SDL_Vertex> over = square(5, 55, 120, {0, 255, 255, 255});
        kept.fill(over.data(), static_cast<int>(over.size()), nullptr, false);
        break;
      }
      case Before::OtherTarget:
        window = 1 - window;
        shown = windows[window].data();
        kept.drawInto(shown, kStride);
        break;
    }
    // The stage slid: every run's corners moved alike.
    std::vector<std::vector<SDL_Vertex>> slid;
    std::vector<Raster::Run> runs = stage.runs();
    slid.reserve(runs.size());
    for (Raster::Run& r : runs) {
      slid.emplace_back(r.vertices, r.vertices + r.count);
      for (SDL_Vertex& v : slid.back()) v.position.x += f.dx, v.position.y += f.dy;
      r.vertices = slid.back().data();
    }
    writeText(f.serial == 1 ? 5 : 3);
    std::vector<Raster::Paint> over;
    if (f.panelY >= 0)
      over = {{{0, 0, kW, 20}, {40, 40, 60, 255}},  // a header across the top
              {{20, 25, 160, 20}, {0, 0, 0, 140}},  // a dim over the stage
              {{0, f.panelY, kW, 70}, {50, 60, 90, 255}},
              {{30, f.panelY + 10, 90, 30}, {200, 170, 20, 255}},  // a button on the panel
              {{40, f.panelY + 18, kTw, kTh}, {255, 255, 255, 255}, text.data(), kTw, f.serial},
              {{90, f.panelY + 40, 100, 40}, {0, 0, 0, 100}}};  // a shade half off the panel
    kept.drawLayers(bg, {runs[0], runs[1]}, {runs[2]}, f.kept, over);
    Raster fresh;
    fresh.resize(kW, kH);
    fresh.draw(bg, runs, over);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(shown[static_cast<size_t>(y) * kStride + x], at(fresh, x, y)) << x << ',' << y;
  }
}
