#pragma once

#include <map>
#include <string>

namespace attribution {

// The install-attribution client. Its answers (conversion data, app-open attribution) reach a
// named scene object as messages by operation name: "didReceiveConversionData",
// "didReceiveConversionDataWithError", "onAppOpenAttribution", "onAppOpenAttributionFailure".
class AttributionClient {
 public:
  virtual ~AttributionClient() = default;
  virtual void setDebug(bool on) = 0;
  virtual void init(const std::string& developerKey) = 0;
  virtual void setAppId(const std::string& appId) = 0;
  virtual void getConversionData(const std::string& callbackObject) = 0;
  virtual void setPushProjectNumber(const std::string& number) = 0;
  virtual void trackEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace attribution
