#pragma once

#include "platform/engine/Registry.h"

namespace publisher {

void registerPublisherComponents(engine::ComponentRegistry& r);
// Puts every shared field of the publisher classes back to its start value (tests).
void resetPublisherShared();

}  // namespace publisher
