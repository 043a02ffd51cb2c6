/*
 * Plays the Android side on the desktop: calls are recorded and logged, and some of them get a
 * visible effect such as a browser page, a clipboard text, a panel or a toast. callStatic passes
 * each call on to playBridgeCall, which picks the effect by method name alone. Effects that touch
 * the engine move to its owner thread, while the call list and web view settings are guarded by a
 * mutex because callers may be on other threads.
 */
#include "platform/android/DesktopAndroid.h"

#include "platform/android/BridgePanel.h"
#include "platform/android/Messages.h"
#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"

namespace android {

DesktopAndroid::DesktopAndroid(std::string packageName, UrlOpener& opener,
                               std::function<void()> minimise)
    : package_(std::move(packageName)), opener_(opener), minimise_(std::move(minimise)) {}

void DesktopAndroid::say(const std::string& text) {
  // Without a running engine the line is dropped.
  if (engine::Engine::exists()) engine::Engine::current().write(text);
}

void DesktopAndroid::callStatic(const std::string& className, const std::string& method,
                                const std::vector<std::string>& args) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({className, method, args});
  }
  // Arguments stay out of the log: they can hold player-facing texts and ids.
  say("android: " + className + "." + method + " (" + std::to_string(args.size()) + " arguments)");
  if (method == "showToastMessage" && !args.empty()) showToast(args[0]);
  playBridgeCall(method, args);
}

void DesktopAndroid::setWebView(std::string page, std::string bridgeObject) {
  std::lock_guard lock(mutex_);
  webPage_ = std::move(page);
  bridgeObject_ = std::move(bridgeObject);
}

void DesktopAndroid::playBridgeCall(const std::string& method,
                                    const std::vector<std::string>& args) {
  if (!engine::Engine::exists()) return;
  engine::Engine& e = engine::Engine::current();
  // Panels and messages belong to the engine's thread, like the device's UI thread.
  if (!e.mainThread().onOwnerThread()) {
    // The method and arguments are captured by value because the caller's may be gone when this
    // runs; this object itself must still exist then.
    e.mainThread().post([this, method, args] { playBridgeCall(method, args); });
    return;
  }
  // A missing argument reads as empty text, so showPromo with one argument shows a title and no
  // message.
  auto arg = [&args](size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (method == "showWebView") {
    std::string page, object;
    {
      std::lock_guard lock(mutex_);
      // Copied so that the browser and the message below run without holding the mutex.
      page = webPage_;
      object = bridgeObject_;
    }
    // A page given in the call takes precedence over the one from setWebView.
    if (!arg(0).empty()) page = arg(0);
    // The browser is a program of its own: the page counts as closed once it is handed over.
    if (!page.empty()) opener_.open(page);
    // Sent even when there was no page to open, so the receiving object still learns that the view
    // is closed.
    if (!object.empty()) sendMessage(e, object, "nativehideWebView", "");
  } else if (method == "nativeshare") {
    // The second argument comes first: "a" and "b" are shared as "b", a line break, then "a".
    const std::string shared = arg(1) + "\n" + arg(0);
    if (clipboard_) clipboard_(shared);
    say("android: shared to the clipboard: " + arg(1) + " " + arg(0));
  } else if (method == "showRatePopup") {
    BridgePanel::show(e, "Rate " + arg(0), "Enjoying the game? Rate it in the store.");
  } else if (method == "showPromo") {
    BridgePanel::show(e, arg(0), arg(3));
  }
}

void DesktopAndroid::callOnStaticField(const std::string& className, const std::string& field,
                                       const std::string& method) {
  {
    std::lock_guard lock(mutex_);
    // Field and method are stored as one name, so field "f" and method "m" appear in calls() as
    // "f.m" with no arguments.
    calls_.push_back({className, field + "." + method, {}});
  }
  say("android: " + className + "." + field + "." + method + "()");
}

void DesktopAndroid::moveTaskToBack() {
  if (minimise_)
    minimise_();
  else
    say("android: moveTaskToBack (no window to minimise)");
}

void DesktopAndroid::setPortrait() { say("android: screen orientation portrait"); }

void DesktopAndroid::setRunInBackground(bool on) {
  say(std::string("android: run in background ") + (on ? "on" : "off"));
}

void DesktopAndroid::showToast(const std::string& text) {
  if (!engine::Engine::exists()) return;
  engine::Engine& e = engine::Engine::current();
  // The toast's work belongs to the thread that draws, like the device's UI thread.
  if (e.mainThread().onOwnerThread())
    ToastOverlay::show(e, text);
  else
    e.mainThread().post([&e, text] { ToastOverlay::show(e, text); });
}

std::vector<DesktopAndroid::Call> DesktopAndroid::calls() const {
  // The copy is made under the lock, so the caller can walk it while other threads add calls.
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace android
