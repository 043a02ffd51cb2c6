#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Work handed to the engine's thread from other threads (the outside clients' events). The
// engine runs it at the start of its next frame, before any behaviour, so what it does to the
// store and the delayed calls happens where the rest of the game runs.
class MainThreadQueue {
 public:
  MainThreadQueue() : owner_(std::this_thread::get_id()) {}

  // Any thread.
  void post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  bool onOwnerThread() const { return std::this_thread::get_id() == owner_; }

  // The engine's thread: runs what was posted until now, in posting order. Work posted while
  // this runs waits for the next call.
  template <class Guard>
  void run(Guard&& guard) {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(queue_);
    }
    for (auto& w : now) guard(w);
  }

 private:
  std::thread::id owner_;
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
