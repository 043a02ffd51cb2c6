#pragma once
// Gives the window tests a display: the one in DISPLAY, else a private Xvfb started for this
// test program and stopped at its end. Without either, the tests that need one skip.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

extern char** environ;

namespace sdl_test {

inline std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// A private X server of the given screen, on a display number it picks itself (no race with
// other servers on the machine); its number is empty when it could not start.
struct Xvfb {
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  pid_t pid = 0;
  std::string display;
  Xvfb(const std::string& program, const char* screen) {
    int fds[2];
    if (program.empty() || pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {program.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                          screen,          "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(fds[1]);
    if (rc != 0) {
      pid = 0;
      close(fds[0]);
      return;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~Xvfb() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The CI picks the software renderer; so do we, for pixels that do not depend on a GPU.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return;
    std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) return;
    server_ = std::make_unique<Xvfb>(xvfb, "800x1400x24");
    if (server_->display.empty()) {
      server_.reset();
      return;
    }
    setenv("DISPLAY", server_->display.c_str(), 1);
  }
  void TearDown() override { server_.reset(); }

 private:
  std::unique_ptr<Xvfb> server_;
};

inline bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

}  // namespace sdl_test
