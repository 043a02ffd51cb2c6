/*
 * Shows one promotion from KovraReadXML's shared slots. Start copies the slot's two addresses,
 * SoFast downloads the picture onto the object's Image, and a click opens the copied link. The
 * slots must be filled before Start, because later changes to them are not picked up.
 */
#include "publisher/config/SpriteButtonLeftPos4.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/image/Image.h"
#include "platform/net/Network.h"
#include "publisher/config/KovraReadXML.h"
#include "publisher/config/RemoteLinks.h"

namespace publisher {

void SpriteButtonLeftPos4::describe(engine::Fields& f) {
  FIELD(textureurl);
  FIELD(gameurl);
  FIELD(adno);
}

const engine::OpTable& SpriteButtonLeftPos4::operations() const {
  static const engine::OpTable t = engine::OpTable::of<SpriteButtonLeftPos4>({
      {"OnClick", &SpriteButtonLeftPos4::OnClick},
      {"urlredirect", &SpriteButtonLeftPos4::urlredirect},
  });
  return t;
}

void SpriteButtonLeftPos4::Start() {
  using R = KovraReadXML;
  const std::pair<const std::string*, const std::string*> slots[] = {
      {&R::Texture1url, &R::link1url}, {&R::Texture2url, &R::link2url},
      {&R::Texture3url, &R::link3url}, {&R::Texture4url, &R::link4url},
      {&R::Texture5url, &R::link5url}, {&R::Texture6url, &R::link6url},
  };
  // An adno of 2 takes Texture3url and link3url; outside 0 to 5 the addresses set in the scene
  // stay in use.
  if (adno >= 0 && adno <= 5) {
    textureurl = *slots[adno].first;
    gameurl = *slots[adno].second;
  }
  startRoutine(SoFast());
}

engine::Routine SpriteButtonLeftPos4::SoFast() {
  net::DownloadRef d = net::fetch(textureurl, net::Body::Image);
  co_await net::wait(d);
  if (!d->ok()) co_return;
  std::string error;
  engine::TextureRef picture = image::decode(d->body(), d->url(), error);
  if (!picture) co_return;
  // After a failed download or decode this is not reached, so the sprite already there remains.
  if (auto* img = gameObject().getComponent<engine::Image>()) img->sprite = picture;
}

void SpriteButtonLeftPos4::urlredirect() {
  log("textureurl" + textureurl);
  log("gameurl" + gameurl);
  openRemoteLink(engine(), gameurl);
}

}  // namespace publisher
