/*
 * Hands outside links to the engine's opener once net::checkedLink accepts them; the link it
 * returns is opened, not the raw text.
 */
#include "publisher/config/RemoteLinks.h"

#include "platform/engine/Engine.h"
#include "platform/net/Network.h"

namespace publisher {

bool openRemoteLink(engine::Engine& e, const std::string& url) {
  if (url.empty()) return false;
  std::string why;
  std::optional<std::string> link = net::checkedLink(url, {"https", "market"}, why);
  if (!link) {
    e.write("link refused: " + url + " (" + why + ")");
    return false;
  }
  e.openUrl(*link);
  return true;
}

}  // namespace publisher
