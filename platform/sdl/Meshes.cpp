#include "platform/sdl/Meshes.h"

#include <cmath>
#include <map>

namespace sdl {

using engine::Vec3;

namespace {

constexpr int kSegments = 12;  // around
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

Mesh box(int cells) {
  Mesh m;
  std::vector<uint16_t> raw;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes across the face.
    Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 b = engine::cross(n, a);
    uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
        add(m, n * 0.5f + b * (u - 0.5f) + a * (v - 0.5f), n, u, 1.0f - v);
      }
    grid(m, raw, cells, cells, first);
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

void lathe(Mesh& m, std::vector<uint16_t>& raw, const std::vector<Ring>& rings) {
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

void cap(Mesh& m, std::vector<uint16_t>& raw, float y, float ny) {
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

Mesh sphere() {
  constexpr int kRings = 8;
  Mesh m;
  std::vector<uint16_t> raw;
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings; ++r) {
    float t = kPi * r / kRings;
    float sr = std::sin(t), cr = std::cos(t);
    rings.push_back({0.5f * sr, 0.5f * cr, sr, cr});
  }
  lathe(m, raw, rings);
  finish(m, raw);
  return m;
}

Mesh cylinder() {
  Mesh m;
  std::vector<uint16_t> raw;
  lathe(m, raw, {{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}});
  cap(m, raw, 0.5f, 1);
  cap(m, raw, -0.5f, -1);
  finish(m, raw);
  return m;
}

Mesh capsule() {
  // Round ends a quarter of the height each, on a straight middle half.
  constexpr int kCapRings = 3;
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
  lathe(m, raw, rings);
  finish(m, raw);
  return m;
}

}  // namespace

const Mesh* unitMesh(const std::string& shape, bool fine) {
  static const std::map<std::string, Mesh> meshes = {
      {"box", box(1)},        {"sphere", sphere()}, {"cylinder", cylinder()},
      {"capsule", capsule()}, {"plane", plane(8)},
  };
  static const std::map<std::string, Mesh> fineMeshes = {{"box", box(6)}, {"plane", plane(16)}};
  if (fine)
    if (auto it = fineMeshes.find(shape); it != fineMeshes.end()) return &it->second;
  auto it = meshes.find(shape);
  return it == meshes.end() ? nullptr : &it->second;
}

}  // namespace sdl
