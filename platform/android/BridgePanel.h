#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {
class Engine;
class Label;
}  // namespace engine

namespace android {

// The desktop's stand-in for the Android side's rate and promotion pop-ups: a small panel in
// the middle of the window with a title, a line of text and a close button. One at a time; a
// new request replaces what it shows.
class BridgePanel : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 900;  // under the toast

  static void show(engine::Engine& e, const std::string& title, const std::string& text);
  // The panel showing, or null.
  static const BridgePanel* showing(engine::Engine& e);

  BOXING_OPERATIONS;
  void Close();
  const std::string& title() const;
  const std::string& text() const;

 private:
  engine::Label* title_ = nullptr;
  engine::Label* text_ = nullptr;
};

}  // namespace android
