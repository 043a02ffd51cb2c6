#pragma once

#include "publisher/sdk/ServiceIds.h"

namespace android {
class AndroidSide;
}
namespace ads {
class AdNetwork;
class VideoNetwork;
}  // namespace ads
namespace attribution {
class AttributionClient;
}

namespace publisher {

// The outside clients the publisher layer talks to, set by the front end before the first
// scene loads (tests set their own). A null client is a service this build does not have.
struct Clients {
  android::AndroidSide* android = nullptr;
  ads::AdNetwork* adNetwork = nullptr;
  ads::VideoNetwork* videoNetwork = nullptr;
  attribution::AttributionClient* attribution = nullptr;
  ServiceIds ids;
};

Clients& clients();

}  // namespace publisher
