/*
 * Prepares the application when its object starts, then watches the back key frame by frame. Start
 * takes the platform clients from clients() and skips the steps of one that is null. It reads the
 * attribution key and package at that moment, so the identifiers have to be loaded before it runs.
 * The attribution callbacks are reached by name through the operation table and do no more than
 * log what they are given.
 */
#include "publisher/sdk/StartUp.h"

#include "platform/android/AndroidSide.h"
#include "platform/attribution/Attribution.h"
#include "platform/engine/Engine.h"
#include "publisher/sdk/Clients.h"

namespace publisher {

void StartUp::describe(engine::Fields& f) {
  f.field("text", text);
  f.field("tokenSent", tokenSent);
}

const engine::OpTable& StartUp::operations() const {
  using engine::OpAccess;
  // Built on the first call and shared by later ones. The callbacks carry Message access, Purchase
  // the default one.
  static const engine::OpTable t = engine::OpTable::of<StartUp>({
      {"didReceiveConversionData", &StartUp::didReceiveConversionData, OpAccess::Message},
      {"didReceiveConversionDataWithError", &StartUp::didReceiveConversionDataWithError,
       OpAccess::Message},
      {"onAppOpenAttribution", &StartUp::onAppOpenAttribution, OpAccess::Message},
      {"onAppOpenAttributionFailure", &StartUp::onAppOpenAttributionFailure, OpAccess::Message},
      {"Purchase", &StartUp::Purchase},
  });
  return t;
}

void StartUp::Start() {
  Clients& c = clients();
  if (c.android) {
    c.android->setRunInBackground(true);
    c.android->setPortrait();
  }
  // Keeps the object, and with it the back key, across scene loads.
  engine().dontDestroyOnLoad(gameObject());
  if (attribution::AttributionClient* a = c.attribution) {
    a->setDebug(true);
    a->init(c.ids.attributionKey);
    a->setAppId(c.ids.package);
    a->getConversionData("StartUp");
    a->setPushProjectNumber("YOUR_GCM_PROJECT_NUMBER");
  }
}

void StartUp::Update() {
  // Acts on the press, and leaves early in the other frames.
  if (!engine().input().keyDown(engine::Key::Escape)) return;
  if (android::AndroidSide* a = clients().android) a->moveTaskToBack();
}

void StartUp::didReceiveConversionData(const std::string& data) {
  log("StartUp.didReceiveConversionData: " + data);
}
void StartUp::didReceiveConversionDataWithError(const std::string& error) {
  log("StartUp.didReceiveConversionDataWithError: " + error);
}
void StartUp::onAppOpenAttribution(const std::string& data) {
  log("StartUp.onAppOpenAttribution: " + data);
}
void StartUp::onAppOpenAttributionFailure(const std::string& error) {
  log("StartUp.onAppOpenAttributionFailure: " + error);
}

void StartUp::Purchase() {
  if (attribution::AttributionClient* a = clients().attribution)
    a->trackEvent("af_purchase", {{"af_revenue", "200"},
                                  {"af_content_type", "category_a"},
                                  {"af_content_id", "1234567"},
                                  {"af_currency", "USD"}});
}

}  // namespace publisher
