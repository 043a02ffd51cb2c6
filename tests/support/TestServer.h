#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

// An HTTP server on 127.0.0.1 for the download tests. Routes are set by the test; every loop in
// it is bounded: it answers at most `maxRequests` requests, a trickling body stops after its
// time, and the whole server stops itself after `lifeSeconds` even if the test never does.
class TestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit TestServer(double lifeSeconds = 30, int maxRequests = 200) : maxRequests_(maxRequests) {
    // One request a connection: a kept-alive connection would hold one of the server's threads.
    server_.set_keep_alive_max_count(1);
    server_.Get(".*", [this](const httplib::Request& q, httplib::Response& r) { route(q, r); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this, lifeSeconds] {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::duration<double>(lifeSeconds), [this] { return over_; });
      lock.unlock();
      server_.stop();
    });
    for (int i = 0; i < 2000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    stop();
    watchdog_.join();
    listener_.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    wake_.notify_all();
    server_.stop();
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

  void on(const std::string& path, Handler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(h);
  }
  void serve(const std::string& path, std::string body, std::string type = "application/xml",
             int status = 200) {
    on(path, [body = std::move(body), type = std::move(type), status](const httplib::Request&,
                                                                      httplib::Response& r) {
      r.status = status;
      r.set_content(body, type.c_str());
    });
  }
  void redirect(const std::string& path, const std::string& location) {
    on(path, [location](const httplib::Request&, httplib::Response& r) {
      r.status = 302;
      r.set_header("Location", location);
    });
  }
  // A body of `bytes` sent in pieces, without a length announced up front.
  void huge(const std::string& path, size_t bytes) {
    on(path, [bytes](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider(
          "application/xml", [bytes](size_t offset, httplib::DataSink& sink) {
            if (offset >= bytes) {
              sink.done();
              return true;
            }
            std::string piece(std::min<size_t>(64 * 1024, bytes - offset), 'x');
            return sink.write(piece.data(), piece.size());
          });
    });
  }
  // One byte every 50 ms for `seconds`, then the end: a body that outlasts a short time-out.
  void slow(const std::string& path, double seconds) {
    on(path, [seconds](const httplib::Request&, httplib::Response& r) {
      auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      r.set_chunked_content_provider("application/xml", [until](size_t, httplib::DataSink& sink) {
        if (std::chrono::steady_clock::now() >= until) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write("<", 1);
      });
    });
  }
  // Announces `announced` bytes, sends `sent` of them and hangs up.
  void cut(const std::string& path, size_t announced, size_t sent) {
    on(path, [announced, sent](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(announced, "application/xml",
                             [sent](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset >= sent) return false;
                               std::string piece(sent - offset, 'x');
                               return sink.write(piece.data(), piece.size());
                             });
    });
  }

 private:
  void route(const httplib::Request& q, httplib::Response& r) {
    Handler h;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hits_[q.path];
      if (++requests_ > maxRequests_) {
        r.status = 503;
        over_ = true;
        wake_.notify_all();
        return;
      }
      auto it = routes_.find(q.path);
      if (it != routes_.end()) h = it->second;
    }
    if (h)
      h(q, r);
    else
      r.status = 404;
  }

  httplib::Server server_;
  int port_ = -1;
  int maxRequests_;
  int requests_ = 0;
  bool over_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> hits_;
  std::thread listener_;
  std::thread watchdog_;
};

}  // namespace testing_support
