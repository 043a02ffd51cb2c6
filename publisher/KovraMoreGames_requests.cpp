// Requests to the Android side.
#include "platform/engine/Engine.h"
#include "publisher/AdIDs.h"
#include "publisher/KovraMoreGames.h"

namespace publisher {

// Sets the flag that IsShowingWebview reports, then hands over to AndroidCallStatic, which sets it
// too, so calling that one directly marks the page as showing in the same way.
void KovraMoreGames::ShowMoreGames() {
  showWebView = true;
  AndroidCallStatic();
}

void KovraMoreGames::AndroidCallStatic() { showWebView = true; }

void KovraMoreGames::AndroidCallNonStatic() {}

void KovraMoreGames::Share() {}

void KovraMoreGames::ShowRatePopup() { log("Showing Rate popup"); }

void KovraMoreGames::ShowPromoPopup(const std::string& Description) {
  (void)Description;
  log("Showing Rate popup");
}

void KovraMoreGames::ShowToast(const std::string& message) {
  (void)message;
  log("Showing Rate popup");
}

}  // namespace publisher
