#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ads {

// The thread the desktop clients deliver their events on, as the real clients do. `deliver`
// waits until the event was handed out, so a headless run stays the same frame for frame
// (an event caused in one frame reaches the engine at the start of the next) while the
// listeners still run off the engine's thread.
class EventThread {
 public:
  EventThread() : thread_([this] { loop(); }) {}
  ~EventThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  void deliver(std::function<void()> event) {
    if (std::this_thread::get_id() == thread_.get_id()) {
      event();  // a listener causing the next event
      return;
    }
    std::unique_lock lock(mutex_);
    const unsigned long long mine = ++posted_;
    queue_.push_back(std::move(event));
    wake_.notify_all();
    done_.wait(lock, [&] { return delivered_ >= mine; });
  }
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto e = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      e();
      lock.lock();
      ++delivered_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> queue_;
  unsigned long long posted_ = 0, delivered_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ads
