#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace publisher {

// Opens a link that came from outside (the remote configuration, the scene's promotion buttons):
// only https and the store's own scheme, percent-encoded, through the engine's URL opener.
// Anything else is refused and logged; an empty link opens nothing. True when it was opened.
bool openRemoteLink(engine::Engine& e, const std::string& url);

}  // namespace publisher
