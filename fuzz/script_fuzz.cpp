// Input scripts: any bytes give commands in time order or one error naming the file and line,
// with no raw control character in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "platform/engine/Ui.h"

namespace {

bool inCanvas(engine::Vec2 p) {
  return p.x >= 0 && p.x <= engine::kCanvasWidth && p.y >= 0 && p.y <= engine::kCanvasHeight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::Script s =
      app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  if (s.ok()) {
    double last = 0;
    int lastLine = 0;
    for (const app::ScriptCommand& c : s.commands) {
      if (!(c.time >= last) || c.line <= lastLine) __builtin_trap();
      if (!inCanvas(c.from) || !inCanvas(c.to)) __builtin_trap();
      last = c.time;
      lastLine = c.line;
    }
  } else {
    if (!s.commands.empty() || s.error.rfind("fuzz.txt:" + std::to_string(s.errorLine) + ": ", 0) != 0)
      __builtin_trap();
    for (char ch : s.error)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) __builtin_trap();
  }
  return 0;
}
