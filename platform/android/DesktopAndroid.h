#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/AndroidSide.h"
#include "platform/android/UrlOpener.h"

namespace android {

// The desktop plays the device: toasts are an overlay, addresses go through the one opener,
// sending the application to the background minimises the window (headless: a log line). The
// Android-side classes do not exist here, so static calls are recorded and logged by name; the
// toast class's call shows a toast.
class DesktopAndroid : public AndroidSide {
 public:
  struct Call {
    std::string className, method;
    std::vector<std::string> args;
  };

  // `minimise` is empty headless.
  DesktopAndroid(std::string packageName, UrlOpener& opener, std::function<void()> minimise = {});

  void callStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;
  void callOnStaticField(const std::string& className, const std::string& field,
                         const std::string& method) override;
  std::string packageName() override { return package_; }
  void moveTaskToBack() override;
  void setPortrait() override;
  void setRunInBackground(bool on) override;
  void showToast(const std::string& text) override;
  bool openUrl(const std::string& url) override { return opener_.open(url); }

  // Every static call so far, oldest first.
  std::vector<Call> calls() const;

  // The promotion web view: the page it opens in the browser when the request names none, and
  // the object it tells when the page is closed.
  void setWebView(std::string page, std::string bridgeObject);
  // Where a share goes: the window's clipboard; unset headless, where it is only logged.
  void setClipboard(std::function<void(const std::string&)> put) { clipboard_ = std::move(put); }

 private:
  void say(const std::string& text);
  // The bridge's requests (web view, share, rate and promotion pop-ups) played on the desktop.
  void playBridgeCall(const std::string& method, const std::vector<std::string>& args);

  std::string package_;
  UrlOpener& opener_;
  std::function<void()> minimise_;
  std::function<void(const std::string&)> clipboard_;
  std::string webPage_;
  std::string bridgeObject_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace android
