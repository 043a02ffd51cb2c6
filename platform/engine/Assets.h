#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A sound, by name. How it sounds (a file, a synthesised recipe, spoken words) is the audio
// device's business; the engine only needs its name and length.
struct AudioClip {
  std::string name;
  float length = 1.0f;
  std::map<std::string, std::string> recipe;  // from the clip catalogue, for the audio device
};
using ClipRef = std::shared_ptr<const AudioClip>;

// A picture, by name: an image file, a flat colour with an optional caption drawn on it, or
// decoded pixels (downloaded pictures).
struct Texture {
  std::string name;
  std::string file;
  Color color{1, 1, 1, 1};
  std::string text;
  Color textColor{0, 0, 0, 1};
  int width = 0;  // decoded pixels: RGBA, 8 bits each, top row first
  int height = 0;
  std::vector<unsigned char> rgba;
};
using TextureRef = std::shared_ptr<const Texture>;

// Shared by every renderer that names it; the game changes colour and texture at run time.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  TextureRef texture;
  Vec2 textureOffset{0, 0};
  bool unlit = false;
};
using MaterialRef = std::shared_ptr<Material>;

// A sub-tree stored in its own file, copied into the scene on demand.
struct Template {
  std::string path;  // relative to the assets folder
  struct Data;
  std::shared_ptr<const Data> data;
};
using TemplateRef = std::shared_ptr<const Template>;

// Poses of named parts over time. Part paths are relative to the animated object
// ("ArmL/ForearmL"); a key may set position, rotation (Euler degrees) and scale.
struct AnimationClip {
  struct Key {
    float t = 0;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    // The part's UI image at this share of its own opacity: a flash fades rather than shrinks.
    std::optional<float> alpha;
  };
  std::string name;
  float length = 1;
  bool loop = false;
  std::map<std::string, std::vector<Key>> tracks;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

class AssetCatalog {
 public:
  ClipRef clip(const std::string& name) const;
  TextureRef texture(const std::string& name) const;
  MaterialRef material(const std::string& name) const;
  AnimationClipRef animation(const std::string& name) const;

  void addClip(AudioClip c);
  void addTexture(Texture t);
  // Returns the material already known under that name, or registers this one.
  MaterialRef addMaterial(Material m);
  void addAnimation(AnimationClip c);
  void addAnimation(AnimationClipRef c);

  // Templates by path, loaded and checked once.
  std::map<std::string, TemplateRef> templates;
  std::set<std::string> templatesLoading;

  const std::map<std::string, ClipRef>& clips() const { return clips_; }
  const std::map<std::string, TextureRef>& textures() const { return textures_; }
  const std::map<std::string, MaterialRef>& materials() const { return materials_; }
  const std::map<std::string, AnimationClipRef>& animations() const { return animations_; }

 private:
  std::map<std::string, ClipRef> clips_;
  std::map<std::string, TextureRef> textures_;
  std::map<std::string, MaterialRef> materials_;
  std::map<std::string, AnimationClipRef> animations_;
};

}  // namespace engine
