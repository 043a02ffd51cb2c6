#include "platform/sdl/Stage.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "platform/engine/Components.h"
#include "platform/sdl/Meshes.h"

namespace sdl {

using engine::Vec3;

namespace {

// Objects whose outline is smaller than this on screen (radius, pixels) get the coarse mesh.
constexpr float kSmallPixels = 24;
// Corners of a triangle whose colours differ by at most this much (0..255) are drawn in one
// colour: a row of one colour is filled in one go, much faster, and the eye cannot tell.
constexpr int kFlatTolerance = 6;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Vertex lerpVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixc = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
  v.color = {mixc(a.color.r, b.color.r), mixc(a.color.g, b.color.g), mixc(a.color.b, b.color.b),
             mixc(a.color.a, b.color.a)};
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
  return v;
}

// A projected corner with its nearness (1 / distance along the view), which, unlike the
// distance itself, varies linearly across the screen.
struct ZVertex {
  SDL_Vertex v;
  float iz;
};

ZVertex lerpVertex(const ZVertex& a, const ZVertex& b, float t) {
  return {lerpVertex(a.v, b.v, t), a.iz + (b.iz - a.iz) * t};
}

// One colour for a polygon whose corners hardly differ.
void flatten(ZVertex* v, int n) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0}, sum[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const Uint8 c[3] = {v[i].v.color.r, v[i].v.color.g, v[i].v.color.b};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], static_cast<int>(c[k]));
      hi[k] = std::max(hi[k], static_cast<int>(c[k]));
      sum[k] += c[k];
    }
  }
  for (int k = 0; k < 3; ++k)
    if (hi[k] - lo[k] > kFlatTolerance) return;
  SDL_Color c{static_cast<Uint8>((sum[0] + n / 2) / n), static_cast<Uint8>((sum[1] + n / 2) / n),
              static_cast<Uint8>((sum[2] + n / 2) / n), v[0].v.color.a};
  for (int i = 0; i < n; ++i) v[i].v.color = c;
}

// A convex polygon in view, one colour where its corners hardly differ, as a fan of triangles
// at the end of the frame's corners; returns how many corners it added.
int addFan(ZVertex* poly, int n, std::vector<SDL_Vertex>& corners, std::vector<float>& nearness) {
  flatten(poly, n);
  int added = 0;
  for (int i = 1; i + 1 < n; ++i)
    for (const ZVertex* z : {&poly[0], &poly[i], &poly[i + 1]}) {
      corners.push_back(z->v);
      nearness.push_back(z->iz);
      ++added;
    }
  return added;
}

// Clips a convex polygon against one boundary; `inside` gives a signed distance (>= 0 keeps).
template <class F>
int clipPolygon(const ZVertex* in, int n, ZVertex* out, F inside) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ZVertex& a = in[i];
    const ZVertex& b = in[(i + 1) % n];
    float da = inside(a), db = inside(b);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) out[m++] = lerpVertex(a, b, da / (da - db));
  }
  return m;
}

}  // namespace

// `lights` stand for a's own, which are left empty: copying them would allocate every frame.
static bool sameView(const Stage::View& a, const std::vector<Stage::LightRay>& lights,
                     const Stage::View& b) {
  auto sameLight = [](const Stage::LightRay& l, const Stage::LightRay& m) {
    return l.toLight == m.toLight && l.r == m.r && l.g == m.g && l.b == m.b;
  };
  return a.eye == b.eye && a.rotation == b.rotation && a.fov == b.fov &&
         a.nearPlane == b.nearPlane && a.farPlane == b.farPlane && a.area.x == b.area.x &&
         a.area.y == b.area.y && a.area.w == b.area.w && a.area.h == b.area.h &&
         a.settings.fogDensity == b.settings.fogDensity &&
         a.settings.fogColor == b.settings.fogColor && a.settings.ambient == b.settings.ambient &&
         std::equal(lights.begin(), lights.end(), b.lights.begin(), b.lights.end(), sameLight);
}

engine::Camera* Stage::activeCamera(engine::Engine& e) {
  engine::Camera* best = nullptr;
  // By exact type: of the thousands of components a scene has only a few are cameras, and
  // nothing derives from these three classes.
  for (engine::Behaviour* b : e.componentsOfExactType(typeid(engine::Camera))) {
    auto* c = static_cast<engine::Camera*>(b);
    if (!c->isActiveAndEnabled()) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

void Stage::build(engine::Engine& e, const engine::Camera& camera, StageArea area, bool stillHeld) {
  out_.clear();
  outNear_.clear();
  batches_.clear();
  tris_.clear();
  pending_.clear();
  pendingNear_.clear();
  area_ = area;

  const engine::Transform& ct = camera.transform();
  const Vec3 eye = ct.position();
  const engine::Quat cr = ct.rotation();
  const Vec3 right = cr * Vec3{1, 0, 0}, up = cr * Vec3{0, 1, 0}, fwd = cr * Vec3{0, 0, 1};
  float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  focal_ = 1.0f / std::tan(fov * engine::kDegToRad * 0.5f);
  aspect_ = area.w / std::max(area.h, 1.0f);
  near_ = std::max(camera.nearPlane, 0.01f);
  const float farPlane = std::max(camera.farPlane, near_ + 0.01f);
  // Side planes of the view, for throwing away objects wholly outside it.
  const float sideX = std::sqrt(focal_ * focal_ + aspect_ * aspect_);
  const float sideY = std::sqrt(focal_ * focal_ + 1);

  const engine::RenderSettings& rs = e.renderSettings();
  const float fog = std::max(0.0f, rs.fogDensity);

  // The lists keep their room from frame to frame.
  lights_.clear();
  ++builds_;
  // Objects go (hit effects come and go with every punch): forget those not seen for a while.
  // Those shown are seen every build, so their poses stay where meshPoses_ points.
  constexpr uint64_t kForgetAfter = 600;
  if (builds_ % kForgetAfter == 0)
    std::erase_if(poses_, [&](const auto& kv) { return kv.second.seen + kForgetAfter < builds_; });
  // The meshes shown and their poses, looked for again only after something was switched on or
  // off: most of a scene's thousands lie in screens not shown, and asking each costs a cache
  // miss.
  if (const uint64_t activity = e.activity(); activity != meshesActivity_) {
    meshesActivity_ = activity;
    meshes_.clear();
    meshPoses_.clear();
    for (engine::Behaviour* b : e.componentsOfExactType(typeid(engine::MeshRenderer)))
      if (b->isActiveAndEnabled()) {
        meshes_.push_back(static_cast<engine::MeshRenderer*>(b));
        meshPoses_.push_back(&poses_[meshes_.back()]);
      }
  }
  for (engine::Behaviour* b : e.componentsOfExactType(typeid(engine::Light))) {
    auto* l = static_cast<engine::Light*>(b);
    if (!l->isActiveAndEnabled()) continue;
    Vec3 toLight = -(l->transform().forward().normalized());
    lights_.push_back({toLight, l->color.r * l->intensity, l->color.g * l->intensity,
                       l->color.b * l->intensity});
  }
  const std::vector<LightRay>& lights = lights_;

  // Objects that are as they were at the last build are still. When the still ones and the
  // view are all unchanged, their picture is the last one: their triangles are not made again.
  stillSet_.clear();
  meshStill_.assign(meshes_.size(), 0);
  for (size_t k = 0; k < meshes_.size(); ++k) {
    const engine::MeshRenderer* mr = meshes_[k];
    const engine::Transform& t = mr->transform();
    Pose pose;
    t.worldAxes(pose.o, pose.ax, pose.ay, pose.az);
    pose.material = mr->material.get();
    pose.colour = pose.material ? pose.material->color : engine::Color{};
    pose.texture = pose.material ? pose.material->texture.get() : nullptr;
    pose.offset = pose.material ? pose.material->textureOffset : engine::Vec2{0, 0};
    const bool clear = pose.colour.a < 1 || (pose.texture && pose.texture->color.a < 1);
    Pose& last = *meshPoses_[k];
    const bool fresh = last.seen == 0;  // never seen before
    // Compared before it is copied: the shape's text is only copied when it changed.
    const bool same = !fresh && last.o == pose.o && last.ax == pose.ax && last.ay == pose.ay &&
                      last.az == pose.az && last.material == pose.material &&
                      last.colour == pose.colour && last.texture == pose.texture &&
                      last.offset == pose.offset && last.shape == mr->shape;
    if (!same) {
      pose.shape = mr->shape;
      last = std::move(pose);
    }
    last.seen = builds_;
    last.unchanged = same ? last.unchanged + 1 : 0;
    // Only what has kept still for a while joins the layer: joining and leaving it each draw
    // the whole layer again, which a limb pausing between two moves, or an effect that lies
    // still for its moment (a spray of blood lasts 0.6 s), would pay for nothing. Longer, and
    // a fighter's guard held for a second or two is drawn afresh every frame instead. Blended
    // objects are always drawn afresh, over whatever moves behind them.
    constexpr int kStillBuilds = 45;
    if (last.unchanged >= kStillBuilds && !clear) {
      meshStill_[k] = 1;
      stillSet_.push_back(mr);
    }
  }
  const View view{eye, cr, fov, near_, farPlane, area, rs, {}};
  stillUnchanged_ =
      haveLastView_ && stillSet_ == lastStillSet_ && sameView(view, lights_, lastView_);
  stillReused_ = stillHeld && stillUnchanged_;
  lastStillSet_.swap(stillSet_);
  if (!stillUnchanged_) {
    lastView_.eye = view.eye;
    lastView_.rotation = view.rotation;
    lastView_.fov = view.fov;
    lastView_.nearPlane = view.nearPlane;
    lastView_.farPlane = view.farPlane;
    lastView_.area = view.area;
    lastView_.settings = view.settings;
    lastView_.lights.assign(lights_.begin(), lights_.end());
    haveLastView_ = true;
  }

  for (size_t k = 0; k < meshes_.size(); ++k) {
    engine::MeshRenderer* mr = meshes_[k];
    const bool still = meshStill_[k] != 0;
    if (still && stillReused_) continue;
    const Pose& pose = *meshPoses_[k];
    const Vec3 o = pose.o, ax = pose.ax, ay = pose.ay, az = pose.az;
    const float lx = ax.length(), ly = ay.length(), lz = az.length();
    // Quick rejection of objects wholly behind, beyond or beside the view.
    const float radius = 0.5f * (lx + ly + lz);
    const Vec3 rel = o - eye;
    const Vec3 oc{engine::dot(rel, right), engine::dot(rel, up), engine::dot(rel, fwd)};
    if (oc.z + radius < near_ || oc.z - radius > farPlane) continue;
    if ((std::abs(oc.x) * focal_ - oc.z * aspect_) / sideX > radius) continue;
    if ((std::abs(oc.y) * focal_ - oc.z) / sideY > radius) continue;
    // Round things a few pixels across need fewer facets.
    const bool small = oc.z > radius && radius * focal_ / oc.z * area.h * 0.5f < kSmallPixels;
    const Mesh* mesh = unitMesh(mr->shape, {lx, ly, lz}, small);
    if (!mesh) continue;
    const float det = engine::dot(ax, engine::cross(ay, az));
    if (std::abs(det) < 1e-12f) continue;  // squashed flat: nothing to see
    const float flip = det < 0 ? -1.0f : 1.0f;

    // Normals go through the inverse transpose: the cofactor columns, up to the determinant.
    const Vec3 nx = engine::cross(ay, az) * flip, ny = engine::cross(az, ax) * flip,
               nz = engine::cross(ax, ay) * flip;

    engine::Color albedo{0.8f, 0.8f, 0.8f, 1};
    bool unlit = false;
    const engine::Texture* tex = nullptr;
    engine::Vec2 uvOffset{0, 0};
    if (const engine::Material* m = mr->material.get()) {
      uvOffset = m->textureOffset;
      albedo = m->color;
      unlit = m->unlit;
      if (m->texture) {
        if (!m->texture->text.empty() || !m->texture->rgba.empty()) {
          // A caption is baked with the texture's own colour; pixels are drawn as they are.
          tex = m->texture.get();
        } else {
          albedo = {albedo.r * m->texture->color.r, albedo.g * m->texture->color.g,
                    albedo.b * m->texture->color.b, albedo.a * m->texture->color.a};
        }
      }
    }

    // A caption texture with a clear ground (a tattoo's ink on the skin) is blended too.
    const bool translucent = albedo.a < 1 || (tex && tex->color.a < 1);
    const size_t corners = mesh->vertices.size();
    corners_.resize(corners);
    cornerState_.assign(corners, 0);
    projected_.resize(corners);
    projectedNear_.resize(corners);
    for (size_t i = 0; i < corners; ++i) {
      const MeshVertex& mv = mesh->vertices[i];
      const Vec3 d = o + ax * mv.position.x + ay * mv.position.y + az * mv.position.z - eye;
      corners_[i].cam = {engine::dot(d, right), engine::dot(d, up), engine::dot(d, fwd)};
    }
    // The colour of a corner some triangle facing the eye uses, once.
    constexpr uint8_t kLit = 1, kProjected = 2, kInside = 4;
    auto light = [&](uint16_t i) {
      if (cornerState_[i] & kLit) return;
      cornerState_[i] |= kLit;
      const MeshVertex& mv = mesh->vertices[i];
      Corner& c = corners_[i];
      float r = albedo.r, g = albedo.g, bl = albedo.b;
      if (!unlit) {
        Vec3 n = (nx * mv.normal.x + ny * mv.normal.y + nz * mv.normal.z).normalized();
        float lr = rs.ambient.r, lg = rs.ambient.g, lb = rs.ambient.b;
        for (const LightRay& l : lights) {
          float k = engine::dot(n, l.toLight);
          if (!mesh->closed) k = std::abs(k);  // a plane is lit on whichever side is seen
          if (k <= 0) continue;
          lr += k * l.r;
          lg += k * l.g;
          lb += k * l.b;
        }
        r *= lr;
        g *= lg;
        bl *= lb;
      }
      if (fog > 0) {
        float fd = fog * c.cam.length();
        float keep = std::exp(-fd * fd);
        r = r * keep + rs.fogColor.r * (1 - keep);
        g = g * keep + rs.fogColor.g * (1 - keep);
        bl = bl * keep + rs.fogColor.b * (1 - keep);
      }
      c.r = std::min(r, 1.0f);
      c.g = std::min(g, 1.0f);
      c.b = std::min(bl, 1.0f);
      c.a = albedo.a;
      c.u = mv.u + uvOffset.x;
      c.v = mv.v + uvOffset.y;
    };
    // In pixels, for a corner in front of the eye, once; true when inside the guard band.
    auto inside = [&](uint16_t i) {
      if (!(cornerState_[i] & kProjected)) {
        cornerState_[i] |= kProjected;
        if (project(corners_[i], projected_[i], projectedNear_[i])) cornerState_[i] |= kInside;
      }
      return (cornerState_[i] & kInside) != 0;
    };

    const auto& idx = mesh->triangles;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const uint16_t ia = idx[i], ib = idx[i + 1], ic = idx[i + 2];
      const Corner& a = corners_[ia];
      const Corner& bb = corners_[ib];
      const Corner& c = corners_[ic];
      float zmin = std::min({a.cam.z, bb.cam.z, c.cam.z});
      float zmax = std::max({a.cam.z, bb.cam.z, c.cam.z});
      if (zmax < near_ || zmin > farPlane) continue;
      if (mesh->closed) {
        Vec3 n = engine::cross(bb.cam - a.cam, c.cam - a.cam) * flip;
        if (engine::dot(n, a.cam) >= 0) continue;  // faces away from the eye
      }
      light(ia);
      light(ib);
      light(ic);
      // Blended triangles sort by their far corner: a clear floor or mat under a figure then
      // goes before a blended thing on it, however large its triangles are.
      float depth = zmax;
      if (zmin >= near_) {
        // Most triangles: wholly in view, from corners projected once for all their triangles.
        // Each corner is asked, so all three are ready for the next triangles that share them.
        const bool inA = inside(ia), inB = inside(ib), inC = inside(ic);
        if (inA && inB && inC) {
          emitProjected(ia, ib, ic, depth, tex, translucent, still);
          continue;
        }
        Corner poly[3] = {a, bb, c};
        emit(poly, 3, depth, tex, translucent, still);
        continue;
      }
      Corner poly[3] = {a, bb, c};
      Corner clipped[4];
      int n = 0;
      for (int k = 0; k < 3; ++k) {
        const Corner& p = poly[k];
        const Corner& q = poly[(k + 1) % 3];
        float dp = p.cam.z - near_, dq = q.cam.z - near_;
        if (dp >= 0) clipped[n++] = p;
        if ((dp >= 0) != (dq >= 0)) {
          float s = dp / (dp - dq);
          Corner x;
          x.cam = engine::lerp(p.cam, q.cam, s);
          x.r = p.r + (q.r - p.r) * s;
          x.g = p.g + (q.g - p.g) * s;
          x.b = p.b + (q.b - p.b) * s;
          x.a = p.a + (q.a - p.a) * s;
          x.u = p.u + (q.u - p.u) * s;
          x.v = p.v + (q.v - p.v) * s;
          clipped[n++] = x;
        }
      }
      if (n >= 3) emit(clipped, n, depth, tex, translucent, still);
    }
  }

  // The still objects come first, as one layer the next frames may keep. In each layer the
  // opaque triangles go first, in the order they were made: the depth test puts them in front
  // of each other whatever the order, and a mesh's neighbouring triangles drawn one after
  // another find their rows of the picture still in the cache. Then the blended ones, back to
  // front, over what is behind them. Stable: ties keep the order they were made in, so a frame
  // is drawn the same way every time. Partitions, and a sort of the blended ones alone: most
  // triangles are opaque, and sorting them all compared each one a dozen times.
  const auto stillEnd =
      std::stable_partition(tris_.begin(), tris_.end(), [](const Tri& t) { return t.still; });
  for (const auto& [from, to] :
       {std::pair{tris_.begin(), stillEnd}, std::pair{stillEnd, tris_.end()}}) {
    const auto blended =
        std::stable_partition(from, to, [](const Tri& t) { return !t.translucent; });
    std::stable_sort(blended, to, [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
  }
  out_.reserve(pending_.size());
  for (const Tri& t : tris_) {
    if (batches_.empty() || batches_.back().texture != t.texture ||
        batches_.back().translucent != t.translucent || batches_.back().still != t.still)
      batches_.push_back({t.texture, t.translucent, t.still, static_cast<int>(out_.size()), 0});
    out_.insert(out_.end(), pending_.begin() + t.first, pending_.begin() + t.first + t.count);
    outNear_.insert(outNear_.end(), pendingNear_.begin() + t.first,
                    pendingNear_.begin() + t.first + t.count);
    batches_.back().count += t.count;
  }
}

// Triangles reaching off the view are cut to it (and a few pixels more): a corner close to the
// eye projects far out, where single floats no longer place a row's ends to the pixel.
constexpr float kGuard = 4;

bool Stage::project(const Corner& c, SDL_Vertex& v, float& nearness) const {
  const float iz = 1.0f / c.cam.z;
  nearness = iz;
  v.position.x = area_.x + (0.5f + 0.5f * c.cam.x * focal_ * iz / aspect_) * area_.w;
  v.position.y = area_.y + (0.5f - 0.5f * c.cam.y * focal_ * iz) * area_.h;
  v.color = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  v.tex_coord = {c.u, c.v};
  return !(v.position.x < area_.x - kGuard || v.position.x > area_.x + area_.w + kGuard ||
           v.position.y < area_.y - kGuard || v.position.y > area_.y + area_.h + kGuard);
}

void Stage::emitProjected(uint16_t i, uint16_t j, uint16_t k, float depth,
                          const engine::Texture* tex, bool translucent, bool still) {
  ZVertex a[3] = {{projected_[i], projectedNear_[i]},
                  {projected_[j], projectedNear_[j]},
                  {projected_[k], projectedNear_[k]}};
  const int first = static_cast<int>(pending_.size());
  tris_.push_back({depth, first, addFan(a, 3, pending_, pendingNear_), tex, translucent, still});
}

void Stage::emit(const Corner* poly, int n, float depth, const engine::Texture* tex,
                 bool translucent, bool still) {
  ZVertex a[12], b[12];
  bool outside = false;
  for (int i = 0; i < n; ++i) outside = !project(poly[i], a[i].v, a[i].iz) || outside;
  if (outside) {
    const float x0 = area_.x - kGuard, x1 = area_.x + area_.w + kGuard;
    const float y0 = area_.y - kGuard, y1 = area_.y + area_.h + kGuard;
    n = clipPolygon(a, n, b, [x0](const ZVertex& v) { return v.v.position.x - x0; });
    n = clipPolygon(b, n, a, [x1](const ZVertex& v) { return x1 - v.v.position.x; });
    n = clipPolygon(a, n, b, [y0](const ZVertex& v) { return v.v.position.y - y0; });
    n = clipPolygon(b, n, a, [y1](const ZVertex& v) { return y1 - v.v.position.y; });
    if (n < 3) return;
  }
  const int first = static_cast<int>(pending_.size());
  tris_.push_back({depth, first, addFan(a, n, pending_, pendingNear_), tex, translucent, still});
}

}  // namespace sdl
