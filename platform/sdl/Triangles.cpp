/*
 * Copies a triangle list into the caller's scratch buffer, with an empty triangle wherever two
 * neighbours share an edge, and draws it all in one call.
 */
#include "platform/sdl/Triangles.h"

namespace sdl {

namespace {

bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y;
}

// Counts the corners of a that also occur in b; the break counts each one once. Two or more mean a
// common edge.
int shared(const SDL_Vertex* a, const SDL_Vertex* b) {
  int n = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (same(a[i], b[j])) {
        ++n;
        break;
      }
  return n;
}

}  // namespace

void drawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count, std::vector<SDL_Vertex>& scratch) {
  if (count < 3) return;
  // Off every surface we draw on, transparent, and no real corner ever lies there.
  const SDL_Vertex nothing{{-16, -16}, {0, 0, 0, 0}, {0, 0}};
  scratch.clear();
  scratch.reserve(static_cast<size_t>(count) + count / 2);
  for (int i = 0; i + 2 < count; i += 3) {
    // Corners 0 1 2 and 0 2 3 share two, so these 6 vertices become 9. Only neighbours in the list
    // are compared.
    if (i > 0 && shared(vertices + i - 3, vertices + i) >= 2)
      scratch.insert(scratch.end(), {nothing, nothing, nothing});
    scratch.insert(scratch.end(), vertices + i, vertices + i + 3);
  }
  SDL_RenderGeometry(renderer, texture, scratch.data(), static_cast<int>(scratch.size()), nullptr,
                     0);
}

}  // namespace sdl
