/*
 * Hands out one shared Clients object, built on the first call with null clients.
 */
#include "publisher/sdk/Clients.h"

namespace publisher {

Clients& clients() {
  static Clients c;
  return c;
}

}  // namespace publisher
