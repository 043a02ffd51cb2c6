#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioDevice;
class Engine;
}  // namespace engine

namespace sdl {

struct WindowOptions {
  std::string title = "Knockout Champ";
  int width = 0;   // 0: the canvas's own 720 x 1280, or the largest 9:16 size the screen holds
  int height = 0;
  bool vsync = true;  // at most one frame per refresh of the display
  std::string speechDir;  // the announcer's recorded words; empty: the build's own folder
};

// The desktop window: draws the engine's scene, turns mouse, touch and keys into the engine's
// input, and plays sound. Only this folder includes SDL.
class Window {
 public:
  // Opens the window; null with `error` set when there is no display (or no SDL build).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  virtual ~Window() = default;

  // Moves pending SDL events into the engine's input queue. False once the window was closed.
  virtual bool pollEvents(engine::Engine& e) = 0;
  // Draws the frame (the engine's draw phase calls it through Engine::onDraw).
  virtual void draw(engine::Engine& e) = 0;
  // The sound device, or null when no audio device could be opened (silence, not a crash).
  virtual engine::AudioDevice* audio() = 0;
  // Saves what the window shows as a PNG file.
  virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
  // Sends the window to the background (the phone's back-to-home).
  virtual void minimise() = 0;
  // Puts a text on the desktop's clipboard.
  virtual void setClipboard(const std::string& text) = 0;
};

}  // namespace sdl
