#include "platform/sdl/Raster.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

uint32_t pack(int r, int g, int b) {
  return 0xff000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

int channel(float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// src over dst by alpha 0..255; the result is opaque.
uint32_t over(uint32_t dst, int r, int g, int b, int a) {
  const int k = 255 - a;
  const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
  return pack((r * a + dr * k + 127) / 255, (g * a + dg * k + 127) / 255,
              (b * a + db * k + 127) / 255);
}

// x where an edge crosses the row centre `yc`. Always taken from the edge's upper end, so the
// two triangles on either side of an edge get the same x to the last bit.
float edgeX(const SDL_FPoint& p, const SDL_FPoint& q, float yc) {
  const SDL_FPoint& top = p.y <= q.y ? p : q;
  const SDL_FPoint& bottom = p.y <= q.y ? q : p;
  return top.x + (yc - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
}

}  // namespace

void Raster::resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == image_.width && height == image_.height) return;
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(static_cast<size_t>(width) * height, 0xff000000u);
}

void Raster::clear(SDL_Color c) {
  std::fill(image_.pixels.begin(), image_.pixels.end(), pack(c.r, c.g, c.b));
}

void Raster::fill(const SDL_Vertex* vertices, int count, const Image* texture, bool blend) {
  if (texture && (texture->width <= 0 || texture->height <= 0)) texture = nullptr;
  for (int i = 0; i + 2 < count; i += 3)
    triangle(vertices[i], vertices[i + 1], vertices[i + 2], texture, blend);
}

void Raster::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                      const Image* texture, bool blend) {
  const SDL_FPoint p0 = a.position, p1 = b.position, p2 = c.position;
  const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::abs(det) > 1e-6f)) return;  // no area (or not a number): nothing to cover

  // How each attribute changes per pixel across and down; from them, its value anywhere.
  const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
  struct Slope {
    float at0, dx, dy;
  };
  auto slope = [&](float v0, float v1, float v2) {
    const float d1 = v1 - v0, d2 = v2 - v0;
    return Slope{v0, (d1 * e2y - d2 * e1y) / det, (d2 * e1x - d1 * e2x) / det};
  };
  const Slope sr = slope(a.color.r, b.color.r, c.color.r);
  const Slope sg = slope(a.color.g, b.color.g, c.color.g);
  const Slope sb = slope(a.color.b, b.color.b, c.color.b);
  const Slope sa = slope(a.color.a, b.color.a, c.color.a);
  const Slope su = slope(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x);
  const Slope sv = slope(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y);
  auto value = [&](const Slope& s, float x, float y) {
    return s.at0 + (x - p0.x) * s.dx + (y - p0.y) * s.dy;
  };

  const bool oneColour = !texture && a.color.r == b.color.r && a.color.r == c.color.r &&
                         a.color.g == b.color.g && a.color.g == c.color.g &&
                         a.color.b == b.color.b && a.color.b == c.color.b &&
                         a.color.a == b.color.a && a.color.a == c.color.a;

  // Corners from the top down.
  SDL_FPoint v[3] = {p0, p1, p2};
  std::sort(v, v + 3, [](const SDL_FPoint& l, const SDL_FPoint& r) { return l.y < r.y; });
  const int W = image_.width, H = image_.height;
  const int yFirst = std::max(0, static_cast<int>(std::ceil(v[0].y - 0.5f)));
  const int yEnd = std::min(H, static_cast<int>(std::ceil(v[2].y - 0.5f)));
  for (int y = yFirst; y < yEnd; ++y) {
    const float yc = y + 0.5f;
    const float xLong = edgeX(v[0], v[2], yc);
    const float xShort = yc < v[1].y ? edgeX(v[0], v[1], yc) : edgeX(v[1], v[2], yc);
    const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(W, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 >= x1) continue;
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * W;
    const float xc = x0 + 0.5f;

    if (oneColour) {
      if (!blend || a.color.a == 255) {
        std::fill(row + x0, row + x1, pack(a.color.r, a.color.g, a.color.b));
      } else {
        for (int x = x0; x < x1; ++x)
          row[x] = over(row[x], a.color.r, a.color.g, a.color.b, a.color.a);
      }
      continue;
    }
    if (!texture) {
      // Shaded: 16.16 fixed point steps, clamped because the value at a pixel centre just
      // outside a corner may overshoot a little.
      auto fixed = [](float v) { return static_cast<int>(std::lround(v * 65536.0f)); };
      auto byte = [](int v) { return std::clamp((v + 32768) >> 16, 0, 255); };
      int r = fixed(value(sr, xc, yc)), g = fixed(value(sg, xc, yc)), bl = fixed(value(sb, xc, yc));
      int al = fixed(value(sa, xc, yc));
      const int dr = fixed(sr.dx), dg = fixed(sg.dx), db = fixed(sb.dx), da = fixed(sa.dx);
      for (int x = x0; x < x1; ++x) {
        row[x] = blend ? over(row[x], byte(r), byte(g), byte(bl), byte(al))
                       : pack(byte(r), byte(g), byte(bl));
        r += dr;
        g += dg;
        bl += db;
        al += da;
      }
      continue;
    }
    float r = value(sr, xc, yc), g = value(sg, xc, yc), bl = value(sb, xc, yc);
    float al = value(sa, xc, yc), u = value(su, xc, yc), tv = value(sv, xc, yc);
    for (int x = x0; x < x1; ++x) {
      int cr = channel(r), cg = channel(g), cb = channel(bl), ca = channel(al);
      const int tx =
          std::clamp(static_cast<int>(std::floor(u * texture->width)), 0, texture->width - 1);
      const int ty =
          std::clamp(static_cast<int>(std::floor(tv * texture->height)), 0, texture->height - 1);
      const uint32_t t = texture->pixels[static_cast<size_t>(ty) * texture->width + tx];
      cr = (static_cast<int>((t >> 16) & 0xff) * cr + 127) / 255;
      cg = (static_cast<int>((t >> 8) & 0xff) * cg + 127) / 255;
      cb = (static_cast<int>(t & 0xff) * cb + 127) / 255;
      ca = (static_cast<int>(t >> 24) * ca + 127) / 255;
      row[x] = blend ? over(row[x], cr, cg, cb, ca) : pack(cr, cg, cb);
      r += sr.dx;
      g += sg.dx;
      bl += sb.dx;
      al += sa.dx;
      u += su.dx;
      tv += sv.dx;
    }
  }
}

}  // namespace sdl
