#include "platform/android/DesktopAndroid.h"

#include "platform/android/Toast.h"
#include "platform/engine/Engine.h"

namespace android {

DesktopAndroid::DesktopAndroid(std::string packageName, UrlOpener& opener,
                               std::function<void()> minimise)
    : package_(std::move(packageName)), opener_(opener), minimise_(std::move(minimise)) {}

void DesktopAndroid::say(const std::string& text) {
  if (engine::Engine::exists()) engine::Engine::current().write(text);
}

void DesktopAndroid::callStatic(const std::string& className, const std::string& method,
                                const std::vector<std::string>& args) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({className, method, args});
  }
  // Arguments stay out of the log: they can hold player-facing texts and ids.
  say("android: " + className + "." + method + " (" + std::to_string(args.size()) +
      " arguments)");
  if (method == "showToastMessage" && !args.empty()) showToast(args[0]);
}

void DesktopAndroid::callOnStaticField(const std::string& className, const std::string& field,
                                       const std::string& method) {
  {
    std::lock_guard lock(mutex_);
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
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace android
