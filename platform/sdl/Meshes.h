#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace sdl {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  float u = 0, v = 0;
};

// A primitive of unit size centred on its origin: box, sphere (diameter 1), cylinder and
// capsule (diameter 1, height 1, along y), plane (1 x 1 in x-z, facing +y). Triangles wind
// counter-clockwise seen from outside.
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> triangles;  // three indices each
  bool closed = true;               // false: seen from both sides (the plane)
};

// The shared mesh of a shape, or null for a shape we do not know. `size` is how large it is in
// the world along its own axes: large boxes and planes come cut into smaller cells, because
// blended ones drawn back to front need cells about as small as the things on them. `coarse`
// asks for fewer facets on round shapes, for things that look small.
const Mesh* unitMesh(const std::string& shape, engine::Vec3 size = {1, 1, 1}, bool coarse = false);

}  // namespace sdl
