#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"

namespace sdl {

// The rectangle, in output pixels, that the camera's view fills.
struct StageArea {
  float x = 0, y = 0, w = 1, h = 1;
};

// The 3D stage as the active camera sees it: the triangles of every mesh renderer on an
// active object, lit by the lights, fogged, and ordered for the Raster: opaque ones as made,
// blended ones back to front after them.
class Stage {
 public:
  // Runs of triangles that share a texture (null: colour only).
  struct Batch {
    const engine::Texture* texture = nullptr;
    bool translucent = false;  // needs blending (a material with alpha below 1)
    bool still = false;        // of the objects that did not change since the last frame
    int first = 0;             // vertex index
    int count = 0;             // vertices
  };

  // Of the cameras switched on, the one with the highest depth (the later one on a tie).
  static engine::Camera* activeCamera(engine::Engine& e);

  // `stillHeld`: the picture of the still objects as last built is still at hand (the raster
  // kept it); without it they are made again even when nothing changed.
  void build(engine::Engine& e, const engine::Camera& camera, StageArea area,
             bool stillHeld = true);

  struct LightRay {
    engine::Vec3 toLight;  // unit vector pointing at the light
    float r, g, b;
  };
  // Everything besides the objects that the still objects' picture depends on.
  struct View {
    engine::Vec3 eye;
    engine::Quat rotation;
    float fov, nearPlane, farPlane;
    StageArea area;
    engine::RenderSettings settings;
    std::vector<LightRay> lights;
  };

  const std::vector<SDL_Vertex>& vertices() const { return out_; }
  // Each vertex's nearness, 1 / its distance along the view, for the depth test.
  const std::vector<float>& nearness() const { return outNear_; }
  const std::vector<Batch>& batches() const { return batches_; }
  int triangles() const { return static_cast<int>(out_.size() / 3); }
  // The still objects and the view are as they were at the last build: their picture is the
  // last one.
  bool stillUnchanged() const { return stillUnchanged_; }
  // Unchanged and held (see build): this build left their triangles out.
  bool stillReused() const { return stillReused_; }

 private:
  struct Corner {
    engine::Vec3 cam;  // camera space: x right, y up, z along the view
    float r, g, b, a;
    float u, v;
  };
  struct Tri {
    float depth;
    int first;
    int count;
    const engine::Texture* texture;
    bool translucent;
    bool still;
  };
  // What an object's triangles are made from, to tell whether they changed.
  struct Pose {
    engine::Vec3 o, ax, ay, az;
    std::string shape;
    const engine::Material* material;
    engine::Color colour;
    const engine::Texture* texture;
    engine::Vec2 offset;
    uint64_t seen = 0;  // the build that last saw the object
    int unchanged = 0;  // builds in a row it was seen as it is
  };

  void emit(const Corner* poly, int n, float depth, const engine::Texture* tex, bool translucent,
            bool still);
  // A corner in front of the eye to pixels; false when it lands beyond the guard band round the
  // view, where its triangle must be cut to the view first.
  bool project(const Corner& c, SDL_Vertex& v, float& nearness) const;
  // A triangle of three projected corners of the mesh at hand, wholly inside the guard band.
  void emitProjected(uint16_t i, uint16_t j, uint16_t k, float depth, const engine::Texture* tex,
                     bool translucent, bool still);

  StageArea area_;
  float focal_ = 1, aspect_ = 1, near_ = 0.1f;
  std::vector<LightRay> lights_;
  std::vector<engine::MeshRenderer*> meshes_;
  uint64_t meshesActivity_ = 0;  // the engine's activity meshes_ was found at
  std::vector<Pose*> meshPoses_;  // each one's entry in poses_
  std::vector<char> meshStill_;
  // The last pose of every object drawn; keys are never followed, only compared.
  std::unordered_map<const engine::MeshRenderer*, Pose> poses_;
  std::vector<const engine::MeshRenderer*> stillSet_, lastStillSet_;
  View lastView_{};
  bool haveLastView_ = false;
  bool stillUnchanged_ = false;
  bool stillReused_ = false;
  uint64_t builds_ = 0;
  std::vector<Corner> corners_;
  // Per corner of the mesh at hand: lit (kLit), projected (kProjected), inside the guard band
  // (kInside). A corner is shared by about six triangles and is worked out once, and only for
  // those that face the eye.
  std::vector<uint8_t> cornerState_;
  std::vector<SDL_Vertex> projected_;
  std::vector<float> projectedNear_;
  std::vector<SDL_Vertex> pending_;
  std::vector<float> pendingNear_;
  std::vector<Tri> tris_;
  std::vector<SDL_Vertex> out_;
  std::vector<float> outNear_;
  std::vector<Batch> batches_;
};

}  // namespace sdl
