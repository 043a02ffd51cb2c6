#include "platform/sdl/Meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace sdl {

using engine::Vec3;

namespace {

constexpr float kPi = engine::kPi;

uint16_t add(Mesh& m, Vec3 p, Vec3 n, float u, float v) {
  m.vertices.push_back({p, n.normalized(), u, v});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Keeps only triangles with an area, each wound so that its normal agrees with its vertices'.
void finish(Mesh& m, const std::vector<uint16_t>& raw) {
  for (size_t i = 0; i + 2 < raw.size(); i += 3) {
    uint16_t a = raw[i], b = raw[i + 1], c = raw[i + 2];
    const Vec3& pa = m.vertices[a].position;
    Vec3 n = engine::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    if (n.length() < 1e-7f) continue;
    Vec3 want = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (engine::dot(n, want) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
  }
}

void grid(Mesh& m, std::vector<uint16_t>& raw, int rows, int cols, uint16_t first) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint16_t i0 = static_cast<uint16_t>(first + r * (cols + 1) + c);
      uint16_t i1 = static_cast<uint16_t>(i0 + 1);
      uint16_t i2 = static_cast<uint16_t>(i0 + cols + 1);
      uint16_t i3 = static_cast<uint16_t>(i2 + 1);
      raw.insert(raw.end(), {i0, i2, i1, i1, i2, i3});
    }
  (void)m;
}

int axisOf(Vec3 v) { return std::abs(v.x) > 0.5f ? 0 : std::abs(v.y) > 0.5f ? 1 : 2; }

// `cells` cuts along x, y and z.
Mesh box(const int cells[3]) {
  Mesh m;
  std::vector<uint16_t> raw;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes across the face.
    Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 b = engine::cross(n, a);
    const int na = cells[axisOf(a)], nb = cells[axisOf(b)];
    uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int j = 0; j <= na; ++j)
      for (int i = 0; i <= nb; ++i) {
        float u = static_cast<float>(i) / nb, v = static_cast<float>(j) / na;
        add(m, n * 0.5f + b * (u - 0.5f) + a * (v - 0.5f), n, u, 1.0f - v);
      }
    grid(m, raw, na, nb, first);
  }
  finish(m, raw);
  return m;
}

Mesh plane(int kCells) {
  Mesh m;
  m.closed = false;
  std::vector<uint16_t> raw;
  for (int r = 0; r <= kCells; ++r)
    for (int c = 0; c <= kCells; ++c) {
      float u = static_cast<float>(c) / kCells, v = static_cast<float>(r) / kCells;
      add(m, {u - 0.5f, 0, 0.5f - v}, {0, 1, 0}, u, v);
    }
  grid(m, raw, kCells, kCells, 0);
  finish(m, raw);
  return m;
}

// A surface of revolution about y: `profile` gives radius and height at each ring (top first),
// `normal` the normal's (radial, y) part there.
struct Ring {
  float radius, y, nr, ny;
};

void lathe(Mesh& m, std::vector<uint16_t>& raw, const std::vector<Ring>& rings, int kSegments) {
  uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * s / kSegments;
      float ca = std::cos(a), sa = std::sin(a);
      const Ring& g = rings[r];
      add(m, {g.radius * ca, g.y, g.radius * sa}, {g.nr * ca, g.ny, g.nr * sa},
          static_cast<float>(s) / kSegments, static_cast<float>(r) / (rings.size() - 1));
    }
  }
  grid(m, raw, static_cast<int>(rings.size()) - 1, kSegments, first);
}

void cap(Mesh& m, std::vector<uint16_t>& raw, float y, float ny, int kSegments) {
  uint16_t centre = add(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
  uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * kPi * s / kSegments;
    add(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0}, 0.5f + 0.5f * std::cos(a),
        0.5f + 0.5f * std::sin(a));
  }
  for (int s = 0; s < kSegments; ++s)
    raw.insert(raw.end(),
               {centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1)});
}

// Detail: 12 facets around and 8 from pole to pole; the coarse one for things far away.
Mesh sphere(int kSegments, int kRings) {
  Mesh m;
  std::vector<uint16_t> raw;
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings; ++r) {
    float t = kPi * r / kRings;
    float sr = std::sin(t), cr = std::cos(t);
    rings.push_back({0.5f * sr, 0.5f * cr, sr, cr});
  }
  lathe(m, raw, rings, kSegments);
  finish(m, raw);
  return m;
}

Mesh cylinder(int kSegments) {
  Mesh m;
  std::vector<uint16_t> raw;
  lathe(m, raw, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}}, kSegments);
  cap(m, raw, 0.5f, 1, kSegments);
  cap(m, raw, -0.5f, -1, kSegments);
  finish(m, raw);
  return m;
}

Mesh capsule(int kSegments, int kCapRings) {
  // Round ends a quarter of the height each, on a straight middle half.
  const float rx = 0.5f, ry = 0.25f;
  Mesh m;
  std::vector<uint16_t> raw;
  std::vector<Ring> rings;
  for (int r = 0; r <= kCapRings; ++r) {
    float t = 0.5f * kPi * r / kCapRings;
    float s = std::sin(t), c = std::cos(t);
    // Normal of an ellipse: (x / rx^2, y / ry^2).
    rings.push_back({rx * s, 0.25f + ry * c, s / rx, c / ry});
  }
  for (int r = 0; r <= kCapRings; ++r) {
    float t = 0.5f * kPi + 0.5f * kPi * r / kCapRings;
    float s = std::sin(t), c = std::cos(t);
    rings.push_back({rx * s, -0.25f + ry * c, s / rx, c / ry});
  }
  lathe(m, raw, rings, kSegments);
  finish(m, raw);
  return m;
}

}  // namespace

const Mesh* unitMesh(const std::string& shape, Vec3 size, bool coarse) {
  // A box is cut along each side longer than this; a plane is cut finer when it is large.
  constexpr float kLongSide = 1.5f, kLargePlane = 6;
  static const std::map<std::string, Mesh> meshes = {{"sphere", sphere(12, 8)},
                                                     {"cylinder", cylinder(12)},
                                                     {"capsule", capsule(12, 3)},
                                                     {"plane", plane(8)},
                                                     {"largeplane", plane(16)}};
  static const std::map<std::string, Mesh> coarseMeshes = {
      {"sphere", sphere(8, 6)}, {"cylinder", cylinder(8)}, {"capsule", capsule(8, 2)}};
  if (coarse)
    if (auto it = coarseMeshes.find(shape); it != coarseMeshes.end()) return &it->second;
  static const std::vector<Mesh> boxes = [] {
    std::vector<Mesh> out;
    for (int mask = 0; mask < 8; ++mask) {
      const int cells[3] = {mask & 1 ? 6 : 1, mask & 2 ? 6 : 1, mask & 4 ? 6 : 1};
      out.push_back(box(cells));
    }
    return out;
  }();
  if (shape == "box") {
    // A side is only cut when the face across it is large too: a long thin rod stays whole.
    bool lx = size.x > kLongSide, ly = size.y > kLongSide, lz = size.z > kLongSide;
    int mask = 0;
    if (lx && (ly || lz)) mask |= 1;
    if (ly && (lx || lz)) mask |= 2;
    if (lz && (lx || ly)) mask |= 4;
    return &boxes[static_cast<size_t>(mask)];
  }
  if (shape == "plane" && std::max(size.x, size.z) > kLargePlane) return &meshes.at("largeplane");
  auto it = meshes.find(shape);
  return it == meshes.end() || shape == "largeplane" ? nullptr : &it->second;
}

}  // namespace sdl
