// The command line, arguments split at NUL bytes: every argument list is run, help or a refusal
// with a message, and the values it writes to the settings come out of the store as one JSON
// object, whatever bytes the keys and texts hold.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const app::ParseResult r = app::parseOptions(args, {"/xdg", "/home/player"});
  if (r.action == app::ParseResult::Action::Fail) {
    if (r.message.empty() || r.exitCode() != 2) __builtin_trap();
    return 0;
  }
  if (r.exitCode() != 0) __builtin_trap();
  store::SettingsStore memory;
  for (const app::StoreWrite& w : r.options.storeWrites) {
    if (w.key.empty()) __builtin_trap();
    if (w.value.isText)
      memory.setString(w.key, w.value.text);
    else
      memory.setInt(w.key, w.value.number);
  }
  nlohmann::json j = nlohmann::json::parse(app::storeJson(memory), nullptr, false);
  if (!j.is_object() || j.size() > memory.all().size()) __builtin_trap();
  return 0;
}
