/*
 * Puts downloaded pictures on the icons of a promotion pop-up and opens an icon's link when it is
 * touched. SetPositions runs at the start, measures the camera's view and gives each icon that has
 * a picture its own material. Update then casts a ray from the first touch and looks up the object
 * it hits among the six icons.
 */
#include "publisher/config/KovraPopupAd.h"

#include "platform/engine/Engine.h"
#include "publisher/config/RemoteLinks.h"

namespace publisher {

namespace {
constexpr float kRayLength = 1000;

// A material of the icon's own with the picture: the shared one stays as it was for others.
void showOn(engine::GameObject& icon, const engine::TextureRef& t) {
  auto* r = icon.getComponent<engine::MeshRenderer>();
  // The exception leaves SetPositions at this icon: those earlier in its list already have their
  // pictures, the later ones do not get theirs.
  if (!r) throw engine::MissingReference("promotion icon '" + icon.name() + "' has no renderer");
  auto m = r->material ? std::make_shared<engine::Material>(*r->material)
                       : std::make_shared<engine::Material>();
  m->texture = t;
  r->material = m;
}
}  // namespace

void KovraPopupAd::describe(engine::Fields& f) {
  FIELD(PopupCamera);
  FIELD(LeftIcon);
  FIELD(RightIcon);
  FIELD(MoreGames);
  FIELD(LeftICon1);
  FIELD(RightICon1);
  FIELD(MoreGames1);
  FIELD(LeftURL);
  FIELD(RightURL);
  FIELD(thirdURL);
  FIELD(Left1URL);
  FIELD(Right1URL);
  FIELD(third1URL);
  FIELD(PublisherName);
  FIELD(LeftIconTexture);
  FIELD(RightIconTexture);
  FIELD(MoreGamesIconTexture);
  FIELD(LeftIcon1Texture);
  FIELD(RightIcon1Texture);
  FIELD(MoreGamesIcon1Texture);
}

void KovraPopupAd::SetPositions() {
  height = 2 * PopupCamera->orthographicSize;
  width = height * PopupCamera->aspect();
  const std::pair<const engine::TextureRef*, const engine::Ptr<engine::GameObject>*> pairs[] = {
      {&LeftIconTexture, &LeftIcon},       {&RightIconTexture, &RightIcon},
      {&MoreGamesIconTexture, &MoreGames}, {&LeftIcon1Texture, &LeftICon1},
      {&RightIcon1Texture, &RightICon1},   {&MoreGamesIcon1Texture, &MoreGames1},
  };
  for (const auto& [texture, icon] : pairs) {
    // A slot without a picture keeps the look it has in the scene. One with a picture needs its
    // icon set, since the icon is dereferenced below.
    if (!*texture) continue;
    if (texture == &MoreGamesIcon1Texture) log("MoreGamesIcon1Texture" + (*texture)->name);
    showOn(**icon, *texture);
  }
}

void KovraPopupAd::Update() {
  const engine::Input& in = engine().input();
  if (in.touches().empty()) return;
  engine::Vec2 p = in.touches().front().position;
  touchPosition = {p.x, p.y, 0};
  ray = PopupCamera->screenPointToRay(p);
  // The ray is cast on every update with a touch, but a link opens only if something is hit and
  // the pointer is down as well.
  if (!engine().physics().raycast(ray.origin, ray.direction, kRayLength, hit) || !in.pointer().down)
    return;
  // Icons are matched by object identity, not by name, so the collider must sit on the icon object
  // itself and not on a child.
  const engine::GameObject* what = &hit.collider->gameObject();
  const std::pair<const engine::Ptr<engine::GameObject>*, const std::string*> icons[] = {
      {&LeftIcon, &LeftURL},     {&RightIcon, &RightURL},   {&MoreGames, &thirdURL},
      {&RightICon1, &Right1URL}, {&MoreGames1, &third1URL}, {&LeftICon1, &Left1URL},
  };
  for (const auto& [icon, url] : icons) {
    if (!*icon || icon->get() != what) continue;
    openRemoteLink(engine(), *url);
    log("URL : " + *url);
    // At most one link opens per update, even if two slots hold the same object.
    return;
  }
}

}  // namespace publisher
