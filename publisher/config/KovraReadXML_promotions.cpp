// The promotion images, the ad slots and the menu ad.
#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneLoader.h"
#include "platform/image/Image.h"
#include "platform/net/Network.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraReadXML.h"
#include "publisher/config/MenuAdButtonHandler.h"
#include "publisher/config/RemoteLinks.h"
#include "publisher/sdk/PelanSdk.h"

namespace publisher {

namespace {

// Member pointers let one loop in saveTextures read an address from, and store a picture into,
// whichever record it is handed.
struct ImagePair {
  std::string AdDetails::*url;
  engine::TextureRef AdDetails::*texture;
};

// The order matters: saveTextures takes the first entries up to its count, so the left and right
// icons must stay at the front for the level-fail record. It also differs from the slot order in
// copyToSlots, where the third icon is slot 5 rather than 3.
constexpr std::array<ImagePair, 6> kAllPairs{{
    {&AdDetails::LeftIconTextureURL, &AdDetails::LeftIconTexture},
    {&AdDetails::RightIconTextureURL, &AdDetails::RightIconTexture},
    {&AdDetails::thirdIconTextureURL, &AdDetails::ThirdIconTexture},
    {&AdDetails::LeftIcon1TextureURL, &AdDetails::LeftIcon1Texture},
    {&AdDetails::RightIcon1TextureURL, &AdDetails::RightIcon1Texture},
    {&AdDetails::thirdIcon1TextureURL, &AdDetails::ThirdIcon1Texture},
}};

// Downloads one picture; null when the download or the picture fails.
engine::TextureRef pictureOf(const net::DownloadRef& d) {
  // Expects a download that has already been waited for. The decoder's message is dropped, so
  // callers only learn that there is no picture.
  if (!d->ok()) return nullptr;
  std::string error;
  return image::decode(d->body(), d->url(), error);
}

// "Prefabs/MenuAd" names the template file templates/MenuAd.json.
std::string templateFile(const std::string& resource) {
  const std::string prefix = "Prefabs/";
  // The prefix is removed only at the very start; a name without it is kept whole, so "Other"
  // gives "templates/Other.json".
  std::string name = resource.rfind(prefix, 0) == 0 ? resource.substr(prefix.size()) : resource;
  return "templates/" + name + ".json";
}

}  // namespace

// The slots are static, so each call overwrites all six and the record copied last is the one
// buttons read. SpriteButtonLeftPos4 counts them from 0: its adno 2 is slot 3, the LeftIcon1 pair.
void KovraReadXML::copyToSlots(const AdDetails& d) {
  Texture1url = d.LeftIconTextureURL;
  link1url = d.LeftIconURL;
  Texture2url = d.RightIconTextureURL;
  link2url = d.RightIconURL;
  Texture3url = d.LeftIcon1TextureURL;
  link3url = d.LeftIcon1URL;
  Texture4url = d.RightIcon1TextureURL;
  link4url = d.RightIcon1URL;
  Texture5url = d.thirdIconTextureURL;
  link5url = d.ThirdIconURL;
  Texture6url = d.thirdIcon1TextureURL;
  link6url = d.ThirdIcon1URL;
}

// One routine for the three records; they differ only in the record and how many pictures.
engine::Routine KovraReadXML::saveTextures(std::shared_ptr<AdDetails> record, PopupSet set) {
  // Done before the first wait, so the slots hold their addresses whether or not a picture ever
  // arrives. The routine holds its own shared pointer, which keeps the record alive across the
  // waits even if the member is pointed at another one.
  copyToSlots(*record);
  // The level-fail pop-up shows only its left and right icons.
  const size_t count = set == PopupSet::LevelFail ? 2 : kAllPairs.size();
  // Pictures are fetched one after another. A failed one leaves its texture field as it was and
  // the loop goes on to the next.
  for (size_t i = 0; i < count; ++i) {
    net::DownloadRef d = net::fetch((*record).*kAllPairs[i].url, net::Body::Image);
    co_await net::wait(d);
    if (engine::TextureRef t = pictureOf(d)) (*record).*kAllPairs[i].texture = t;
  }
}

// The record is the one held at the moment of the call; replacing MenuPopup later does not
// redirect a routine already made.
engine::Routine KovraReadXML::saveMenuTextures() { return saveTextures(MenuPopup, PopupSet::Menu); }
engine::Routine KovraReadXML::saveLevelCompleteTextures() {
  return saveTextures(LevelCompletePopup, PopupSet::LevelComplete);
}
engine::Routine KovraReadXML::saveLevelFailTextures() {
  return saveTextures(LevelFailPopup, PopupSet::LevelFail);
}

// ---------------------------------------------------------------- menu ad

engine::Routine KovraReadXML::showMenuAd() {
  // The flag is set only once a picture has arrived, so a second call during the download gets
  // past this test; createObj makes its own check for an existing ad.
  if (isMenuAdShown) co_return;
  // A missing attribute leaves the address empty instead of stopping the routine, and the
  // no-picture branch below still leads on to the next level.
  xml::Node mpad = xmlDoc ? xmlDoc->first("gameconfigs/mpad") : xml::Node();
  MenuAdImageURL = mpad.attribute(AdIDs::IsPortraitGame ? "img1" : "img2").value_or("");
  net::DownloadRef d = net::fetch(MenuAdImageURL, net::Body::Image);
  co_await net::wait(d);
  engine::TextureRef picture = pictureOf(d);
  // With no ad on screen there is no tap to start LoadNextLevel, so it has to be started here.
  if (!picture) {
    startRoutine(LoadNextLevel(AdIDs::NextLevelLoadTime));
    co_return;
  }
  // Must be set before createObj, which reads it to dress the first renderer.
  MenuAdTexture = picture;
  isMenuAdShown = true;
  createObj();
}

// Renderers are used by position: the first is the picture, the second the close button.
// Reordering them in the template would swap the two.
void KovraReadXML::createObj() {
  engine::Engine& e = engine();
  if (e.findObjectOfType<MenuAdButtonHandler>()) return;
  engine::TemplateRef t = engine::SceneLoader(e).loadTemplate(templateFile(kMenuAdTemplate));
  engine::GameObject& ad = e.instantiate(t);
  std::vector<engine::MeshRenderer*> renderers;
  ad.getComponentsInChildren(renderers);
  if (renderers.size() < 2)
    throw engine::MissingReference("menu ad: the template has no picture and close button");
  // The downloaded picture on the first renderer, in a material of its own.
  if (MenuAdTexture) {
    // Copying keeps the template material's other settings, while the changes below do not reach
    // objects that share the original.
    auto m = renderers[0]->material ? std::make_shared<engine::Material>(*renderers[0]->material)
                                    : std::make_shared<engine::Material>();
    m->texture = MenuAdTexture;
    m->color = {1, 1, 1, 1};
    m->unlit = true;
    renderers[0]->material = m;
  }
  engine::Camera* cam = engine::Camera::main(e);
  if (!cam) throw engine::MissingReference("menu ad: no main camera");
  // The orthographic size is half the visible height. With size 5 and aspect 1.5, h is 10 and w is
  // 15, so the picture fills the view.
  const float h = 2 * cam->orthographicSize;
  const float w = h * cam->aspect();
  renderers[0]->transform().setLocalScale({w, h, 1});
  engine::Transform& close = renderers[1]->transform();
  engine::Vec3 p = close.localPosition();
  // Only x changes: with w 15 and a button scale of 1, x becomes 7.5 - 1 = 6.5, just inside the
  // right edge.
  close.setLocalPosition({w / 2 - close.localScale().x, p.y, p.z});
}

// The next level is started whatever becomes of the link, so an empty or refused address still
// moves the game on.
void KovraReadXML::LoadMarketURL() {
  xml::Node mpad = xmlDoc ? xmlDoc->first("gameconfigs/mpad") : xml::Node();
  std::string link = mpad.attribute("linkto").value_or("");
  startRoutine(LoadNextLevel(0));
  openRemoteLink(engine(), link);
}

void KovraReadXML::CloseMenuAd() { startRoutine(LoadNextLevel(0.5f)); }

}  // namespace publisher
