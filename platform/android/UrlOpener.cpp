/*
 * Vets an address, drops quick repeats and passes the rest to a launcher. open() runs allowed()
 * first, then prunes and searches opened_, and records the address only after the launch
 * succeeded, so a failed one can be tried again at once. systemLauncher() makes a launcher that
 * spawns the program and waits for it on a detached thread. Nothing locks opened_, so open() must
 * not run on two threads at once.
 */
#include "platform/android/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace android {

namespace {

// Only s is folded, so prefix must come in lower case.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

UrlOpener::UrlOpener(std::string storeScheme, Launch launch, Say say, Failed failed)
    : storeScheme_(std::move(storeScheme)),
      launch_(std::move(launch)),
      say_(std::move(say)),
      failed_(std::move(failed)) {}

bool UrlOpener::allowed(const std::string& url, const std::string& storeScheme) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (!storeScheme.empty() && startsWithNoCase(url, storeScheme + "://"))
    rest = storeScheme.size() + 3;
  else
    return false;
  // An address with nothing after the scheme stops here, which also keeps url[rest] below in
  // range.
  if (url.size() == rest || url.size() > 2048) return false;
  // A leading '-' would read as an option to the opener program.
  if (url[rest] == '/' || url[rest] == '-') return false;
  // "https://user:pw@host" hands the opener credentials, and "https://store.com@evil" is evil.
  const size_t authorityEnd = url.find_first_of("/?#", rest);
  if (url.find('@', rest) < authorityEnd) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
        c == '`')
      return false;
  }
  return true;
}

bool UrlOpener::open(const std::string& url) {
  if (!allowed(url, storeScheme_)) {
    if (say_) say_("url refused: not an https or store address");
    return false;
  }
  const auto now = clock_();
  const auto repeat = std::chrono::duration<double>(kRepeatSeconds);
  // A refused repeat does not renew its entry: opened at 0.0 s and tapped at 0.6 s, an address
  // opens again from 1.0 s.
  for (auto it = opened_.begin(); it != opened_.end();)
    it = now - it->second >= repeat ? opened_.erase(it) : std::next(it);
  if (opened_.count(url)) {
    if (say_) say_("url not opened again: opened less than a second ago");
    return false;
  }
  if (!launch_ || !launch_({"xdg-open", url})) {
    if (say_) say_("url not opened: no program to open it");
    if (failed_) failed_();
    return false;
  }
  opened_[url] = now;
  // The query can carry account ids, which stay out of the log.
  size_t q = url.find('?');
  if (say_) say_("open url: " + (q == std::string::npos ? url : url.substr(0, q) + "?..."));
  return true;
}

UrlOpener::Launch UrlOpener::systemLauncher(Failed failedLater) {
  return [failedLater](const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call; the list must end in a
    // null.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped on the side: the game does not wait for the browser, and hears of it only when
    // the opener gave up.
    std::thread([pid, failedLater] {
      int status = 0;
      if (waitpid(pid, &status, 0) != pid) return;
      const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok && failedLater) failedLater();
    }).detach();
    return true;
  };
}

}  // namespace android
