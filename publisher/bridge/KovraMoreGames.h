#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace publisher {

// The publisher layer's bridge to the Android side: requests go out to the Android classes,
// messages come back by operation name. It carries the flags that say whether a promotion page
// is on screen. The configuration reader (config/KovraReadXML) and the ads manager derive from
// it: one start-up object carries all three.
class KovraMoreGames : public engine::Behaviour {
 public:
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;

  static KovraMoreGames* Instance();
  bool IsShowingWebview() const { return showWebView || showExitView; }

  // Requests to the Android side.
  void ShowMoreGames();
  void AndroidCallStatic();
  void AndroidCallNonStatic();
  void Share();
  void ShowRatePopup();
  void ShowPromoPopup(const std::string& Description);
  void ShowToast(const std::string& message);

  // Messages from the Android side; the text is ignored.
  void nativehideWebView(const std::string&);
  void nativehideGplus(const std::string&);
  void HideGplus() {}
  void ShowGplus() {}
  void Delay(const std::string&);

  // Class names on the Android side.
  static constexpr const char* kWebViewClass = "com.xxx.webViewClass";
  static constexpr const char* kSetupViewClass = "com.xxxx.webViewClass";
  static constexpr const char* kStaticWebViewClass = "xxx";

  void* activityContext = nullptr;  // an Android object; nothing here uses it
  bool IsMoreGamesShowing = false;
  bool IsExitShowing = false;
  std::string MoreGamesURL;
  std::string ExitPageURL;
  std::string GameObjName;
  bool showWebView = false;
  bool showExitView = false;
  void* toastExample = nullptr;

  static engine::Ptr<KovraMoreGames> _instance;
  static void resetShared() { _instance = nullptr; }
};

}  // namespace publisher
