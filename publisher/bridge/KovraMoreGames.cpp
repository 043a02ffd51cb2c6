/*
 * Holds the receiving half of the Android bridge: a table that maps operation names to methods,
 * the messages that clear the page flags, and the lookup of the shared instance. Messages carry a
 * text that the handlers ignore.
 */
#include "publisher/bridge/KovraMoreGames.h"

#include "platform/engine/Engine.h"

namespace publisher {

engine::Ptr<KovraMoreGames> KovraMoreGames::_instance;

void KovraMoreGames::describe(engine::Fields& f) {
  FIELD(IsMoreGamesShowing);
  FIELD(IsExitShowing);
  FIELD(MoreGamesURL);
  FIELD(ExitPageURL);
}

const engine::OpTable& KovraMoreGames::operations() const {
  using engine::OpAccess;
  // Built once, at the first call, and then shared by every object of the class.
  static const engine::OpTable t = engine::OpTable::of<KovraMoreGames>({
      {"ShowMoreGames", &KovraMoreGames::ShowMoreGames},
      {"AndroidCallStatic", &KovraMoreGames::AndroidCallStatic},
      {"AndroidCallNonStatic", &KovraMoreGames::AndroidCallNonStatic},
      {"Share", &KovraMoreGames::Share},
      {"ShowRatePopup", &KovraMoreGames::ShowRatePopup},
      {"ShowPromoPopup", &KovraMoreGames::ShowPromoPopup},
      {"ShowToast", &KovraMoreGames::ShowToast},
      {"nativehideWebView", &KovraMoreGames::nativehideWebView, OpAccess::Message},
      {"nativehideGplus", &KovraMoreGames::nativehideGplus, OpAccess::Message},
      {"HideGplus", &KovraMoreGames::HideGplus, OpAccess::Message},
      {"ShowGplus", &KovraMoreGames::ShowGplus, OpAccess::Message},
      {"Delay", &KovraMoreGames::Delay, OpAccess::Message},
  });
  return t;
}

// Searches the scene only while no instance is cached, and gives null when there is no engine or
// no such object.
KovraMoreGames* KovraMoreGames::Instance() {
  if (!_instance && engine::Engine::exists())
    _instance =
        engine::Ptr<KovraMoreGames>(engine::Engine::current().findObjectOfType<KovraMoreGames>());
  return _instance.get();
}

void KovraMoreGames::nativehideWebView(const std::string&) {
  log("nativehideWebView");
  IsMoreGamesShowing = false;
  IsExitShowing = false;
}

void KovraMoreGames::nativehideGplus(const std::string&) {
  log("nativehideGplus");
  // Both calls go by operation name, so the texts must match the table; with delays of 2.0 and
  // 2.5, hiding comes 0.5 before showing.
  invoke("HideGplus", 2.0f);
  invoke("ShowGplus", 2.5f);
}

void KovraMoreGames::Delay(const std::string&) { IsExitShowing = false; }

}  // namespace publisher
