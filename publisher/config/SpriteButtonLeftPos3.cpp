/*
 * Downloads the picture address set in the scene on Awake, then watches the pointer each Update
 * and opens gameurl when the ray hits this object's own collider. The same action can be reached
 * by name through the operations table.
 */
#include "publisher/config/SpriteButtonLeftPos3.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/net/Network.h"
#include "publisher/config/RemoteLinks.h"

namespace publisher {

int SpriteButtonLeftPos3::i = 0;

void SpriteButtonLeftPos3::describe(engine::Fields& f) {
  FIELD(textureurl);
  FIELD(gameurl);
}

const engine::OpTable& SpriteButtonLeftPos3::operations() const {
  static const engine::OpTable t = engine::OpTable::of<SpriteButtonLeftPos3>({
      {"urlredirect", &SpriteButtonLeftPos3::urlredirect},
  });
  return t;
}

void SpriteButtonLeftPos3::Awake() {
  // Shared by all instances, so each Awake moves it one step: 0, 1, 2, 3, then 0 again. A value
  // outside 0 to 3 is left alone.
  if (i >= 0 && i <= 3) i = (i + 1) % 4;
  startRoutine(SoFast());
}

// The picture is fetched but not shown.
engine::Routine SpriteButtonLeftPos3::SoFast() {
  net::DownloadRef d = net::fetch(textureurl, net::Body::Image);
  co_await net::wait(d);
  (void)d->ok();
}

// A tap on the object's collider, through the main camera.
void SpriteButtonLeftPos3::Update() {
  const engine::Input& in = engine().input();
  if (!in.pointer().down) return;
  engine::Camera* cam = engine::Camera::main(engine());
  if (!cam) return;
  engine::Ray r = cam->screenPointToRay(in.pointer().position);
  engine::RaycastHit hit;
  if (engine().physics().raycast(r.origin, r.direction, 1000, hit) &&
      &hit.collider->gameObject() == &gameObject())
    urlredirect();
}

void SpriteButtonLeftPos3::urlredirect() { openRemoteLink(engine(), gameurl); }

}  // namespace publisher
