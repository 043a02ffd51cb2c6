// boxing: the game in a window, or headless with its log on stdout.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"

#ifdef BOXING_HAS_WINDOW
#include "platform/engine/Engine.h"
#include "platform/sdl/Window.h"
#endif

namespace {

// A signal handler may write this type: volatile keeps each read real, and sig_atomic_t cannot be
// seen half written.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void installSignalHandlers() {
  // Zeroed, so sa_flags is 0: without SA_RESTART, a signal makes an interruptible blocking call
  // return early with EINTR instead of resuming.
  struct sigaction sa = {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

#ifdef BOXING_HAS_WINDOW
// Adapts an sdl::Window, which it owns, to the app::Frontend interface that the run is given;
// every call but attach is forwarded unchanged.
class WindowFrontend : public app::Frontend {
 public:
  explicit WindowFrontend(std::unique_ptr<sdl::Window> w) : w_(std::move(w)) {}
  void attach(engine::Engine& e) override {
    // The callback captures this, so the adapter has to outlive any drawing by the engine it is
    // attached to.
    e.onDraw = [this](engine::Engine& en) { w_->draw(en); };
    e.setAudioDevice(w_->audio());
  }
  bool pollEvents(engine::Engine& e) override { return w_->pollEvents(e); }
  bool saveScreenshot(const std::string& path, std::string& error) override {
    return w_->saveScreenshot(path, error);
  }
  void minimise() override { w_->minimise(); }
  void setClipboard(const std::string& text) override { w_->setClipboard(text); }

 private:
  std::unique_ptr<sdl::Window> w_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args, app::Environment::fromProcess());
  if (parsed.action == app::ParseResult::Action::Help) {
    std::cout << app::usage();
    return 0;
  }
  if (parsed.action == app::ParseResult::Action::Fail) {
    std::cerr << "boxing: " << parsed.message << '\n';
    return parsed.exitCode();
  }

  app::RunSetup setup;
  setup.options = parsed.options;
  setup.assetsDir = setup.options.assetsDir;
  if (setup.assetsDir.empty()) {
    // The kernel's link names the program itself, wherever it was started from or moved to;
    // argv[0] may be a bare name found on PATH.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, argv[0] is made absolute against the current folder.
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    setup.assetsDir = app::assetsBeside(self.string());
  }
  setup.stop = &g_stop;
  // A bad script ends with 2 before the assets are looked at, so a run with both wrong reports the
  // script.
  if (!setup.options.scriptPath.empty()) {
    setup.script = app::loadScript(setup.options.scriptPath);
    if (!setup.script.ok()) {
      std::cerr << "boxing: " << setup.script.error << '\n';
      return 2;
    }
  }
  if (!std::filesystem::is_directory(std::filesystem::path(setup.assetsDir) / "scenes")) {
    std::cerr << "boxing: no game files in " << setup.assetsDir << " (--assets DIR to give them)\n";
    return 1;
  }

  std::unique_ptr<app::Frontend> window;
  if (!setup.options.headless) {
    std::string why = "this build has no window support";
#ifdef BOXING_HAS_WINDOW
    sdl::WindowOptions wo;
    wo.vsync = !setup.options.fixedStep;  // the fixed clock draws as fast as it can
    // An installed game carries the recorded words with its assets; the build tree keeps its own.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(setup.assetsDir) / "speech", ec))
      wo.speechDir = (std::filesystem::path(setup.assetsDir) / "speech").string();
    if (auto w = sdl::Window::open(wo, why))
      window = std::make_unique<WindowFrontend>(std::move(w));
#endif
    if (!window) {
      std::cerr << "boxing: no window (" << why << "); running headless\n";
      // Nobody can close a window that did not open, so this fallback gets a limit unless one was
      // given: --seconds 10 stays 10. A run asked to be headless skips this block and gets no
      // limit here.
      if (!setup.options.seconds) {
        setup.options.seconds = 60;
        std::cerr << "boxing: stopping after 60 s of game time (--seconds N to change)\n";
      }
    }
  }
  // Borrowed, and null when there is no window; the frontend must stay alive until run returns.
  setup.window = window.get();

  // Comes after the window is opened, so these handlers replace any that SDL set, and SIGINT or
  // SIGTERM raises the flag setup.stop points to.
  installSignalHandlers();
  int code = app::run(setup, std::cout, std::cerr);
  window.reset();
  return code;
}
