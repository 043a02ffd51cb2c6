// A remote configuration document in, the reader's fields out. The first byte picks the
// document id (0 to 3) and the orientation, the rest is the document. Anything but a read that
// ends (fully or where a value is missing) is a finding: a crash, an escaped exception, a
// sanitizer report, a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/GameEngine.h"
#include "platform/engine/Engine.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/KovraReadXML.h"

namespace {

using Reader = fuzzing::GameEngine;

// Keeps the optimiser from dropping the reads of the fields.
volatile size_t g_sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One engine for the run; the shared fields are put back before each input.
  static Reader reader;
  if (size == 0) return 0;
  publisher::resetPublisherShared();
  publisher::AdIDs::Xml_ID = data[0] & 3;
  publisher::AdIDs::IsPortraitGame = (data[0] & 4) == 0;

  auto doc = std::make_shared<xml::Document>();
  std::string error;
  doc->parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), error);
  publisher::KovraReadXML::xmlDoc = doc;

  engine::GameObject& o = reader.e.createObject("Reader");
  auto* r = o.addComponent<publisher::KovraReadXML>();
  r->readDataToVariables();
  size_t n = r->CurrentIDInfo.size() + r->AppodealData.size() + r->AdmobXmlData.size() +
             r->PublisherName.size() + r->MoreGamesURL.size() + r->ExitPageURL.size() +
             r->PromoCode.size() + r->IsMenuAdOn + r->IsNoAdsButton + r->NeedMoreGames;
  if (r->LevelFailPopup) n += r->LevelFailPopup->thirdIcon1TextureURL.size();
  n += publisher::KovraReadXML::Texture6url.size() + publisher::KovraReadXML::link1url.size();
  g_sink = g_sink + n;
  // The image routines' downloads fail at once without a network; one frame lets them run,
  // then the object and its routines go before the main scene's load is due.
  reader.e.step(1.0 / 60);
  reader.e.destroy(o);
  reader.e.step(1.0 / 60);
  return 0;
}
