#pragma once

#include <functional>
#include <string>

#include "platform/ads/EventThread.h"
#include "platform/attribution/Attribution.h"

namespace attribution {

// The desktop's attribution: every install is organic. It answers from its own thread, as the
// real client does, through `send` (object, operation, text); events go to the log with their
// values left out.
class LocalAttribution : public AttributionClient {
 public:
  using Send = std::function<void(const std::string& object, const std::string& op,
                                  const std::string& text)>;
  using Say = std::function<void(const std::string&)>;

  LocalAttribution(Send send, Say say);

  void setDebug(bool on) override { debug_ = on; }
  void init(const std::string& developerKey) override;
  void setAppId(const std::string& appId) override { appId_ = appId; }
  void getConversionData(const std::string& callbackObject) override;
  void setPushProjectNumber(const std::string&) override {}
  void trackEvent(const std::string& name,
                  const std::map<std::string, std::string>& values) override;

 private:
  Send send_;
  Say say_;
  bool debug_ = false;
  bool hasKey_ = false;
  std::string appId_;
  ads::EventThread thread_;
};

}  // namespace attribution
