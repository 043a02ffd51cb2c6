#pragma once

#include <functional>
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

  // False, with a log line, for an address that is refused or could not be handed on.
  bool open(const std::string& url);
  // https://host... or <storeScheme>://..., printable ASCII without spaces or quotes.
  static bool allowed(const std::string& url, const std::string& storeScheme);

  // The desktop's opener program, started without a shell and not waited for. `failedLater`
  // is told, from another thread, when the program ends in failure (no browser to open in).
  static Launch systemLauncher(Failed failedLater = {});

 private:
  std::string storeScheme_;
  Launch launch_;
  Say say_;
  Failed failed_;
};

}  // namespace android
