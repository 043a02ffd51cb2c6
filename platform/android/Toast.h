#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {
class Engine;
class Label;
}  // namespace engine

namespace android {

// The system's long toast on the desktop: a short line over the bottom of the screen, above
// every panel, for 3.5 s of run time (a paused game does not hold it). Each toast is also a log
// line, which is all a headless run shows of it.
class ToastOverlay : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 3.5f;
  static constexpr int kSortOrder = 1000;

  // Shows `text` now, replacing a toast still showing. The engine's thread only.
  static void show(engine::Engine& e, const std::string& text);
  // The toast showing, or null.
  static const ToastOverlay* showing(engine::Engine& e);

  const std::string& text() const;
  void Update() override;

 private:
  engine::Label* label_ = nullptr;
  float left_ = 0;
};

}  // namespace android
