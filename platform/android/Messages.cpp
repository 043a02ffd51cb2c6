#include "platform/android/Messages.h"

#include "platform/engine/Engine.h"

namespace android {

void sendMessage(engine::Engine& e, const std::string& object, const std::string& op,
                 const std::string& text) {
  // The engine outlives its queue's work: a message posted after it is gone is never run.
  e.mainThread().post([&e, object, op, text] { deliverMessage(e, object, op, text); });
}

bool deliverMessage(engine::Engine& e, const std::string& object, const std::string& op,
                    const std::string& text) {
  engine::GameObject* target = e.find(object);
  if (!target) {
    e.write("message dropped: no object '" + object + "' for '" + op + "'");
    return false;
  }
  for (auto& c : target->components()) {
    const engine::OpTable::Entry* entry = c->operations().find(op);
    if (entry && entry->message) return c->receiveMessage(op, text);
  }
  e.write("message dropped: '" + object + "' takes no message '" + op + "'");
  return false;
}

}  // namespace android
