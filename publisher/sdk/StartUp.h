#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace publisher {

// Portrait, running in the background, install attribution at start; the back key sends the
// application to the background on every screen.
class StartUp : public engine::Behaviour {
 public:
  engine::Ptr<engine::GameObject> text;
  bool tokenSent = false;

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override;
  void Update() override;

  void didReceiveConversionData(const std::string& data);
  void didReceiveConversionDataWithError(const std::string& error);
  void onAppOpenAttribution(const std::string& data);
  void onAppOpenAttributionFailure(const std::string& error);
  void Purchase();
};

}  // namespace publisher
