// A sound or animation catalogue in, clips or a refusal out: the first byte's low bit picks
// the catalogue, the rest is the file's text. Anything but clips or a SceneError (a crash,
// another exception, a sanitizer report, a stack overflow, an allocation past the limit) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Catalogues.h"
#include "platform/engine/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 1)
      engine::readAnimationCatalogue(text, "animations/fuzz.json");
    else
      engine::readSoundCatalogue(text, "audio/clips.json");
  } catch (const engine::SceneError&) {
  }
  return 0;
}
