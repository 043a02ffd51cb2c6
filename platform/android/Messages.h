#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace android {

// A message from outside the process (the Android side, the attribution client): operation `op`
// of the scene object named `object`, with one text. Any thread: it is handed to the engine's
// thread and delivered at the start of the next frame. Only operations their class marks as
// messages are reached; anything else is logged and dropped.
void sendMessage(engine::Engine& e, const std::string& object, const std::string& op,
                 const std::string& text);

// The delivery itself, on the engine's thread. False when the message was dropped.
bool deliverMessage(engine::Engine& e, const std::string& object, const std::string& op,
                    const std::string& text);

}  // namespace android
