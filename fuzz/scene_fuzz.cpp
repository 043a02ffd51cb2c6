// Scene text in, objects or a scene error out. Anything else (a crash, another exception, a
// sanitizer report, a stack overflow) is a finding. Includes and templates the text names are
// read from the game's own assets, so the real component types and files are in play.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/GameEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"

namespace {

// The catalogue as the engine first read it, to put back before each input.
struct Loader : fuzzing::GameEngine {
  Loader() { pristine = e.assets(); }
  engine::AssetCatalog pristine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One engine for the run (reading its catalogues costs more than most inputs), its catalogue
  // put back before each input: a file's textures, materials and templates stay there, and one
  // input must not change how the next is read.
  static Loader loader;
  loader.e.assets() = loader.pristine;
  try {
    engine::BuiltScene built = engine::SceneLoader(loader.e).buildSceneText(
        std::string(reinterpret_cast<const char*>(data), size), "scenes/Fuzz.json");
  } catch (const engine::SceneError&) {
  }
  return 0;
}
