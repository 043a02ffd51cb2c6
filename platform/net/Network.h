#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace net {

// What is downloaded decides how large it may be.
enum class Body { Document, Image };

struct Settings {
  double connectTimeoutSeconds = 3;
  // Two fetches one after the other (address, then backup) still end well inside the splash's
  // twelve seconds.
  double totalTimeoutSeconds = 5;
  size_t documentLimit = size_t{1} << 20;
  size_t imageLimit = size_t{4} << 20;
  int maxRedirects = 3;
  bool offline = false;  // reachability says no; downloads still run if asked
};

// One download. The worker thread fills it; the main thread reads it once done() holds.
class Download {
 public:
  explicit Download(std::string url) : url_(std::move(url)) {}
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Finished without error; only meaningful once done().
  bool ok() const { return done() && error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }
  const std::string& url() const { return url_; }

  // Written by the worker before done() turns true.
  void finish(std::string body, std::string error);

 private:
  std::string url_;
  std::string body_;
  std::string error_;
  std::atomic<bool> done_{false};
};
using DownloadRef = std::shared_ptr<const Download>;

// Downloads over http and https on one worker thread, and reachability. One may be installed as
// the process's current network; without one every download fails at once and nothing is
// reachable.
class Network {
 public:
  explicit Network(Settings s = {});
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  static Network* current();
  const Settings& settings() const { return settings_; }

  // Starts a download. An address that is refused (empty, another scheme, credentials) comes
  // back already failed.
  DownloadRef fetch(const std::string& url, Body kind);
  // A route to outside, or one of `configured` on this machine; false when offline.
  bool reachable(const std::vector<std::string>& configured) const;
  // Waits until no download is under way. Each ends by its time-out, so this ends too.
  void waitIdle();

 private:
  struct Worker;
  Settings settings_;
  std::unique_ptr<Worker> worker_;
  Network* previous_ = nullptr;
};

// On the current network, or failed at once when none is installed.
DownloadRef fetch(const std::string& url, Body kind);
bool reachable(const std::vector<std::string>& configured);

// co_await net::wait(d): the routine resumes in the first frame after the download ended.
inline engine::detail::WaitAwaiter wait(DownloadRef d) {
  return engine::waitUntil([d = std::move(d)] { return d->done(); });
}

// An address from outside checked for opening: its scheme must be one of `schemes`, it must
// carry no credentials and no control characters or spaces; what is not already percent-encoded
// in its path and query is encoded. None, with `why`, when refused.
std::optional<std::string> checkedLink(const std::string& url,
                                       std::initializer_list<std::string_view> schemes,
                                       std::string& why);

// Whether the host of `url` is this machine ("localhost", 127.x.x.x, ::1).
bool isLocalAddress(const std::string& url);

}  // namespace net
