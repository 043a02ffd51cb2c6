/*
 * Plays the attribution client with fixed answers: getConversionData() queues a job on thread_,
 * which sends two messages to the named object, either both failures or both organic results.
 * init() and setAppId() must have supplied a key and an app id before that job runs, because it
 * reads them then and not when it is queued.
 */
#include "platform/attribution/LocalAttribution.h"

namespace attribution {

LocalAttribution::LocalAttribution(Send send, Say say) : send_(std::move(send)), say_(std::move(say)) {}

void LocalAttribution::init(const std::string& developerKey) {
  hasKey_ = !developerKey.empty();
  if (debug_) say_(std::string("attribution: started ") + (hasKey_ ? "with" : "without") + " a developer key");
}

void LocalAttribution::getConversionData(const std::string& callbackObject) {
  thread_.deliver([this, callbackObject] {
    if (!hasKey_ || appId_.empty()) {
      send_(callbackObject, "didReceiveConversionDataWithError", "no developer key or app id");
      send_(callbackObject, "onAppOpenAttributionFailure", "no developer key or app id");
      return;
    }
    send_(callbackObject, "didReceiveConversionData", R"({"af_status":"Organic","is_first_launch":true})");
    send_(callbackObject, "onAppOpenAttribution", R"({"link":"","af_status":"Organic"})");
  });
}

void LocalAttribution::trackEvent(const std::string& name,
                                  const std::map<std::string, std::string>& values) {
  std::string line = "attribution: event " + name;
  // Names stay readable: price=5 is logged as "price=(redacted)".
  for (const auto& kv : values) line += " " + kv.first + "=(redacted)";
  say_(line);
}

}  // namespace attribution
