// Stands in until the SDL front end is built.
#include "platform/sdl/Window.h"

namespace sdl {

std::unique_ptr<Window> Window::open(const WindowOptions&, std::string& error) {
  error = "this build has no window support";
  return nullptr;
}

}  // namespace sdl
