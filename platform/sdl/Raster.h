#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

// A picture in memory, 0xAARRGGBB per pixel, row after row.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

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
// A whole frame is drawn in horizontal bands, side by side on a few threads: each band draws
// every triangle in order, but only its own rows, so the picture is the same to the bit as
// one drawn by one thread. Splitting by triangles instead would need a lock or a merge per
// pixel where triangles overlap, which back-to-front drawing makes the rule.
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

  void resize(int width, int height);
  void clear(SDL_Color c);
  // Triangles in consecutive threes. `blend`: mixed over what is there by their alpha (else
  // they replace it, alpha ignored). `texture` may be null.
  void fill(const SDL_Vertex* vertices, int count, const Image* texture, bool blend);
  // Clears to `background` and fills the runs in order, in bands over the threads.
  void draw(SDL_Color background, const std::vector<Run>& runs);
  // The same for two layers: the runs of things that did not move, then the others. The
  // first layer's picture is kept; with `reuseStill` the kept one stands in for it (when
  // there is one of this size), and only the second layer is drawn.
  void drawLayers(SDL_Color background, const std::vector<Run>& still,
                  const std::vector<Run>& moving, bool reuseStill);

  const Image& image() const { return image_; }
  // Threads that draw a frame, the caller's included.
  static int threads();

 private:
  enum class Still { Ignore, Keep, Reuse };
  void paint(SDL_Color background, const std::vector<Run>& first, const std::vector<Run>& second,
             Still still);
  void fillRows(const Run& run, int rowBegin, int rowEnd);
  void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                const float* nearness, const Image* texture, bool blend, int rowBegin, int rowEnd);

  Image image_;
  std::vector<float> depth_;  // nearness drawn so far, per pixel; 0 is infinitely far
  std::vector<uint32_t> stillPixels_;  // the kept layer of things that did not move
  std::vector<float> stillDepth_;
  bool stillKept_ = false;
};

}  // namespace sdl
