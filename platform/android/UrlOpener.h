#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace android {

// The one way an address leaves the program: only https and the store's own scheme, handed to
// the system's opener as an argument vector (never through a shell, so no text of the address
// can become a command).
class UrlOpener {
 public:
  // Starts a program with these arguments; false when it could not be started.
  using Launch = std::function<bool(const std::vector<std::string>& argv)>;
  using Say = std::function<void(const std::string&)>;
  // Told once for each address that passed but could not be handed on.
  using Failed = std::function<void()>;

  UrlOpener(std::string storeScheme, Launch launch, Say say, Failed failed = {});

  // False, with a log line, for an address that is refused or could not be handed on, and for
  // one already opened less than kRepeatSeconds ago (a flood of taps is one browser).
  bool open(const std::string& url);
  // https://host... or <storeScheme>://..., printable ASCII without spaces or quotes, and no
  // user name or password before the host.
  static bool allowed(const std::string& url, const std::string& storeScheme);

  static constexpr double kRepeatSeconds = 1;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The desktop's opener program, started without a shell and not waited for. `failedLater`
  // is told, from another thread, when the program ends in failure (no browser to open in).
  static Launch systemLauncher(Failed failedLater = {});

 private:
  std::string storeScheme_;
  Launch launch_;
  Say say_;
  Failed failed_;
  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  std::map<std::string, std::chrono::steady_clock::time_point> opened_;  // within the last second
};

}  // namespace android
