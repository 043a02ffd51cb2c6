// Requests to the Android side. Its errors are not caught here: they reach the caller after the
// call, and what the request set before it stays set.
#include "platform/android/AndroidSide.h"
#include "platform/engine/Engine.h"
#include "publisher/bridge/KovraMoreGames.h"
#include "publisher/config/AdIDs.h"
#include "publisher/sdk/Clients.h"

namespace publisher {

namespace {
android::AndroidSide& side() {
  if (android::AndroidSide* a = clients().android) return *a;
  throw android::AndroidError("no Android side in this build");
}
}  // namespace

void KovraMoreGames::ShowMoreGames() {
  showWebView = true;
  AndroidCallStatic();
}

void KovraMoreGames::AndroidCallStatic() {
  showWebView = true;
  side().callStatic(kStaticWebViewClass, "showWebView", {"", "xxx"});
}

void KovraMoreGames::AndroidCallNonStatic() {
  side().callOnStaticField(kSetupViewClass, "mContext", "setupViewStatic");
}

void KovraMoreGames::Share() {
  side().callStatic(kWebViewClass, "nativeshare",
                    {AdIDs::GameUrl, AdIDs::GameName + "\n" + AdIDs::Description});
}

void KovraMoreGames::ShowRatePopup() {
  log("Showing Rate popup");
  side().callStatic(kWebViewClass, "showRatePopup", {AdIDs::GameName});
}

void KovraMoreGames::ShowPromoPopup(const std::string& Description) {
  log("Showing Rate popup");
  side().callStatic(kWebViewClass, "showPromo",
                    {AdIDs::GameName, GameObjName, "PromoCallBack", Description});
}

void KovraMoreGames::ShowToast(const std::string& message) {
  log("Showing Rate popup");
  side().callStatic(kWebViewClass, "showToastMessage", {message});
}

}  // namespace publisher
