#include "publisher/PublisherRegistry.h"

#include "publisher/PelanSdk.h"

namespace publisher {

void registerPublisherComponents(engine::ComponentRegistry& r) { r.add<PelanSdk>("PelanSdk"); }

void resetPublisherShared() { PelanSdk::resetShared(); }

}  // namespace publisher
