/*
 * Supplies the scene fields and small behaviours of the plain components, loads the asset
 * catalogues and turns queued input into per-frame state. Catalogue text goes from disk through
 * the catalogue readers into shared clips, which AssetCatalog hands out by name. Input calls
 * merely queue events; beginFrame applies them in arrival order, so code running later in the
 * frame sees one settled state.
 */
#include "platform/engine/Components.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/engine/Catalogues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Oscillator.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Ui.h"

namespace engine {

// ---------------------------------------------------------------- render components

void MeshRenderer::describe(Fields& f) {
  FIELD(shape);
  FIELD(material);
}

void Camera::describe(Fields& f) {
  FIELD(fieldOfView);
  FIELD(nearPlane);
  FIELD(farPlane);
  FIELD(depth);
  FIELD(background);
  FIELD(orthographic);
  FIELD(orthographicSize);
}

float Camera::aspect() const { return kCanvasWidth / kCanvasHeight; }

// Maps canvas x and y to -1..1 and builds the ray from the camera's own axes. The middle of the
// canvas gives 0, 0, a ray straight along forward; p.y = 0 gives -1, the lower edge of the view.
Ray Camera::screenPointToRay(Vec2 p) const {
  const Transform& t = transform();
  const Quat r = t.rotation();
  const Vec3 right = r * Vec3{1, 0, 0}, up = r * Vec3{0, 1, 0}, fwd = r * Vec3{0, 0, 1};
  const float x = p.x / kCanvasWidth * 2 - 1, y = p.y / kCanvasHeight * 2 - 1;
  // Orthographic rays are parallel: the point shifts the origin, not the direction.
  // orthographicSize is half the view's height.
  if (orthographic)
    return {t.position() + right * (x * orthographicSize * aspect()) + up * (y * orthographicSize),
            fwd.normalized()};
  // Half the view's height at distance 1. With fieldOfView 60 it is tan 30 degrees, about 0.577,
  // so the ray at the top edge rises 0.577 per unit forward.
  const float half = std::tan(fieldOfView * kDegToRad * 0.5f);
  return {t.position(), (fwd + right * (x * half * aspect()) + up * (y * half)).normalized()};
}

Camera* Camera::main(Engine& e) {
  if (GameObject* o = e.findWithTag("MainCamera"))
    if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  // Without a usable tagged camera the greatest depth wins. The `>=` gives a tie to the later one
  // in the list: depths 0, 1, 1 pick the third.
  Camera* best = nullptr;
  for (Behaviour* b : e.allComponents())
    if (auto* c = dynamic_cast<Camera*>(b); c && c->isActiveAndEnabled())
      if (!best || c->depth >= best->depth) best = c;
  return best;
}

void Light::describe(Fields& f) {
  FIELD(color);
  FIELD(intensity);
}

void DistortionEffect::describe(Fields& f) { FIELD(intensity); }

void AutoDestroy::describe(Fields& f) { FIELD(after); }

void SwitchWith::describe(Fields& f) { FIELD(objects); }
void SwitchWith::OnEnable() {
  for (auto& o : objects)
    if (o) o->setActive(true);
}
void SwitchWith::OnDisable() {
  for (auto& o : objects)
    if (o) o->setActive(false);
}

// Age counts scaled time, so a timeScale of 0 stops it. destroy() only queues the object, which
// lives on until the frame's destroy pass.
void AutoDestroy::Update() {
  age_ += engine().deltaTime();
  if (age_ >= after) engine().destroy(gameObject());
}

void registerEngineComponents(ComponentRegistry& r) {
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<Image>("Image");
  r.add<Label>("Label");
  r.add<Button>("Button");
  r.add<TextInput>("TextInput");
  r.add<Draggable>("Draggable");
  r.add<AudioSource>("AudioSource");
  r.add<Animator>("Animator");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<DistortionEffect>("DistortionEffect");
  r.add<AutoDestroy>("AutoDestroy");
  r.add<SwitchWith>("SwitchWith");
  r.add<Rigidbody>("Rigidbody");
  r.add<Collider>("Collider");
  r.add<Collider2D>("Collider2D");
  r.add<Oscillator>("Oscillator");
}

// ---------------------------------------------------------------- catalogues

namespace {

std::string readText(const std::filesystem::path& p, const std::string& label) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw SceneError(label + ": cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The clips of one animation file. Files are read once per process and again only when they
// change: every engine (each test makes one) would otherwise parse them anew.
std::vector<AnimationClipRef> animationFile(const std::filesystem::path& file) {
  struct Cached {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::vector<AnimationClipRef> clips;
  };
  static std::map<std::string, Cached> cache;
  static std::mutex lock;
  // Held through the parse too, so two threads asking for the same file read it once.
  std::lock_guard<std::mutex> guard(lock);
  auto written = std::filesystem::last_write_time(file);
  auto size = std::filesystem::file_size(file);
  auto it = cache.find(file.string());
  if (it != cache.end() && it->second.written == written && it->second.size == size)
    return it->second.clips;

  // The stamp was taken before the read: if the file changes meanwhile, the next call sees a
  // different stamp and reads again. A refused file throws before anything is cached.
  Cached entry{written, size, {}};
  const std::string label = "animations/" + file.filename().string();
  for (AnimationClip& clip : readAnimationCatalogue(readText(file, label), label))
    entry.clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
  return (cache[file.string()] = std::move(entry)).clips;
}

}  // namespace

void loadCatalogues(Engine& e, const std::string& assetsDir) {
  namespace fs = std::filesystem;
  fs::path root(assetsDir);
  fs::path clips = root / "audio" / "clips.json";
  if (fs::exists(clips)) {
    const std::string label = "audio/clips.json";
    for (AudioClip& clip : readSoundCatalogue(readText(clips, label), label))
      e.assets().addClip(std::move(clip));
  }
  fs::path anims = root / "animations";
  if (fs::is_directory(anims)) {
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(anims))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which clip stays when two files define the
    // same name: with a.json and b.json, the one from b.json replaces the other.
    std::sort(files.begin(), files.end());
    for (auto& file : files)
      for (const AnimationClipRef& clip : animationFile(file)) e.assets().addAnimation(clip);
  }
}

// ---------------------------------------------------------------- AssetCatalog

ClipRef AssetCatalog::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}
TextureRef AssetCatalog::texture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
MaterialRef AssetCatalog::material(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}
AnimationClipRef AssetCatalog::animation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}
void AssetCatalog::addClip(AudioClip c) {
  // The name is copied first because the move below empties the clip. A clip added under a taken
  // name replaces the old one, which lives on while references to it are held.
  std::string n = c.name;
  clips_[n] = std::make_shared<const AudioClip>(std::move(c));
}
void AssetCatalog::addTexture(Texture t) {
  std::string n = t.name;
  textures_[n] = std::make_shared<const Texture>(std::move(t));
}
// Unlike the other add calls, the first material of a name stays and is returned, so later callers
// share it and their own values are dropped.
MaterialRef AssetCatalog::addMaterial(Material m) {
  auto it = materials_.find(m.name);
  if (it != materials_.end()) return it->second;
  std::string n = m.name;
  auto ref = std::make_shared<Material>(std::move(m));
  materials_[n] = ref;
  return ref;
}
// std::move is only a cast here; the pointer moves inside the assignment, after c->name has been
// read as the key.
void AssetCatalog::addAnimation(AnimationClipRef c) { animations_[c->name] = std::move(c); }
void AssetCatalog::addAnimation(AnimationClip c) {
  std::string n = c.name;
  animations_[n] = std::make_shared<const AnimationClip>(std::move(c));
}

// ---------------------------------------------------------------- Input

void Input::queueKeyDown(Key k) { queue_.push_back({Event::Type::KeyDown, k, {}}); }
void Input::queueKeyUp(Key k) { queue_.push_back({Event::Type::KeyUp, k, {}}); }
void Input::queuePointerDown(Vec2 p) {
  queue_.push_back({Event::Type::PointerDown, Key::Escape, p});
}
void Input::queuePointerMove(Vec2 p) {
  queue_.push_back({Event::Type::PointerMove, Key::Escape, p});
}
void Input::queuePointerUp(Vec2 p) { queue_.push_back({Event::Type::PointerUp, Key::Escape, p}); }

// Works only in a frame where the pointer went down. screen_ becomes a copy of the pointer with
// its three press flags cleared; beginFrame keeps updating its positions but not those flags.
void Input::claimPress() {
  if (!pointer_.down) return;
  claimed_ = true;
  screen_ = pointer_;
  screen_.down = screen_.held = screen_.up = false;
}

void Input::beginFrame() {
  // A claim lasts to the end of the frame that saw its release.
  if (claimed_ && !pointer_.held) claimed_ = false;
  // Key downs, pointer down and pointer up last one frame, while the held flags carry over until a
  // release event.
  for (bool& b : keyDown_) b = false;
  pointer_.down = false;
  pointer_.up = false;
  typed_.swap(typedQueue_);
  typedQueue_.clear();
  for (const Event& e : queue_) {
    int k = static_cast<int>(e.key);
    switch (e.type) {
      case Event::Type::KeyDown:
        // A repeated down event for a held key is not a new press. A down and up within one frame
        // leave keyDown_ true and keyHeld_ false, so a quick tap is still seen.
        if (!keyHeld_[k]) keyDown_[k] = true;
        keyHeld_[k] = true;
        break;
      case Event::Type::KeyUp:
        keyHeld_[k] = false;
        break;
      case Event::Type::PointerDown:
        claimed_ = false;
        pointer_.down = true;
        pointer_.held = true;
        pointer_.position = e.pos;
        pointer_.pressPosition = e.pos;
        break;
      case Event::Type::PointerMove:
        pointer_.position = e.pos;
        break;
      case Event::Type::PointerUp:
        pointer_.up = true;
        pointer_.held = false;
        pointer_.position = e.pos;
        break;
    }
  }
  queue_.clear();
  // The primary pointer is also touch 0.
  touches_.clear();
  // The frame of a release still gets a touch, so that Ended can be seen.
  if (pointer_.down || pointer_.held || pointer_.up) {
    Touch t;
    t.id = 0;
    t.position = pointer_.position;
    t.phase = pointer_.down ? Touch::Phase::Began
              : pointer_.up ? Touch::Phase::Ended
                            : Touch::Phase::Moved;
    touches_.push_back(t);
  }
  screen_.position = pointer_.position;
  screen_.pressPosition = pointer_.pressPosition;
}

}  // namespace engine
