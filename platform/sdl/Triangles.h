#pragma once

#include <SDL.h>

#include <vector>

namespace sdl {

// Draws a list of triangles with SDL_RenderGeometry. SDL's software renderer turns pairs of
// triangles that look like a screen-aligned rectangle into one rectangle, and its test can
// pair two triangles that share an edge without making one rectangle: the first of the two is
// then lost. A triangle with no area goes between any two that share an edge, so no pair is
// ever taken for a rectangle.
void drawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count, std::vector<SDL_Vertex>& scratch);

}  // namespace sdl
