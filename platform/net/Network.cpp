/*
 * Runs downloads on one worker thread through a curl multi handle, and checks addresses before
 * they are fetched or opened. A fetch first passes the address check; a refused one comes back
 * already failed, an accepted one is queued under the worker's mutex, and the worker is woken to
 * start it. The worker collects the body, then publishes body and error through the download's
 * atomic flag, which the caller polls. The free functions go through the network installed last
 * and fail at once when there is none.
 */
#include "platform/net/Network.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace net {

namespace {

// The network constructed last and not yet destroyed. Each one remembers its predecessor, so
// nested networks must be destroyed in reverse order for the restored pointer to be a live one.
Network* g_current = nullptr;

std::once_flag g_curlInit;

struct UrlParts {
  std::string scheme, host, user, password;
};

// Parses with curl's own parser, so what is checked is what curl will fetch.
bool parseUrl(const std::string& url, unsigned flags, UrlParts& parts, std::string* normalised,
              std::string& why) {
  CURLU* u = curl_url();
  if (!u) {
    why = "out of memory";
    return false;
  }
  // With flags 0, as both callers pass, curl refuses an address without a scheme and any scheme it
  // does not support itself.
  CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), flags);
  if (rc != CURLUE_OK) {
    why = std::string("not an address: ") + curl_url_strerror(rc);
    curl_url_cleanup(u);
    return false;
  }
  // A part the address lacks comes back as an empty string, so callers test for empty and never
  // see a curl error here. The string belongs to curl and is copied before it is freed.
  auto part = [u](CURLUPart p) {
    char* s = nullptr;
    std::string out;
    if (curl_url_get(u, p, &s, 0) == CURLUE_OK && s) out = s;
    curl_free(s);
    return out;
  };
  parts.scheme = part(CURLUPART_SCHEME);
  parts.host = part(CURLUPART_HOST);
  parts.user = part(CURLUPART_USER);
  parts.password = part(CURLUPART_PASSWORD);
  if (normalised) *normalised = part(CURLUPART_URL);
  curl_url_cleanup(u);
  return true;
}

bool hasSpaceOrControl(const std::string& s) {
  // The parameter is unsigned so that bytes of UTF-8 text pass: as a signed char, 0xC3 would be
  // -61 and count as a control character.
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Refuses what this game never fetches: other schemes and addresses that carry credentials.
bool fetchable(const std::string& url, std::string& why) {
  // Judges only the address as given. Where a redirect may lead is limited by the options set in
  // Worker::start.
  if (url.empty()) {
    why = "empty address";
    return false;
  }
  if (hasSpaceOrControl(url)) {
    why = "address holds spaces or control characters";
    return false;
  }
  UrlParts p;
  if (!parseUrl(url, 0, p, nullptr, why)) return false;
  std::string scheme = lower(p.scheme);
  if (scheme != "http" && scheme != "https") {
    why = "scheme '" + p.scheme + "' is not downloaded";
    return false;
  }
  if (!p.user.empty() || !p.password.empty()) {
    why = "address carries credentials";
    return false;
  }
  if (p.host.empty()) {
    why = "address has no host";
    return false;
  }
  return true;
}

// Whether the kernel has a route for a packet to outside. A datagram socket's connect sends
// nothing; it only picks the route. The addresses are documentation ranges, never a real host.
bool routeToOutside() {
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s >= 0) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(9);
    inet_pton(AF_INET, "198.51.100.1", &a.sin_addr);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    if (ok) return true;
  }
  s = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s >= 0) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(9);
    inet_pton(AF_INET6, "2001:db8::1", &a.sin6_addr);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    if (ok) return true;
  }
  return false;
}

}  // namespace

void Download::finish(std::string body, std::string error) {
  body_ = std::move(body);
  error_ = std::move(error);
  // Must stay the last write: the release store pairs with the acquire load in done(), so a thread
  // that sees true also sees the complete body and error.
  done_.store(true, std::memory_order_release);
}

// ---------------------------------------------------------------- the worker

struct Network::Worker {
  struct Request {
    std::shared_ptr<Download> download;
    size_t limit = 0;
    std::string body;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
  };

  explicit Worker(const Settings& s) : settings(s) {
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("cannot start the download engine");
    // Started last, since loop() uses the multi handle and the other members at once.
    thread = std::thread([this] { loop(); });
  }
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    // Cuts the worker's poll short so that it sees the flag now. The multi handle may be freed
    // only after the join, because the worker uses it until its last line.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void add(std::shared_ptr<Download> d, size_t limit) {
    auto r = std::make_unique<Request>();
    r->download = std::move(d);
    r->limit = limit;
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(r));
      // Counted under the same lock as the push, before the worker can take the request, so
      // waitIdle() cannot see zero while one is queued.
      ++underWay;
    }
    curl_multi_wakeup(multi);
  }

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    size_t n = size * count;
    // Catches bodies whose length the server did not announce; an announced one that is too long
    // is stopped by CURLOPT_MAXFILESIZE_LARGE. A body of exactly the limit is accepted. The flag
    // lets finished() report the size rather than curl's write error.
    if (r->body.size() + n > r->limit) {
      r->overLimit = true;
      return 0;  // curl ends the transfer with a write error
    }
    r->body.append(data, n);
    return n;
  }

  void start(std::unique_ptr<Request> r) {
    CURL* e = curl_easy_init();
    if (!e) {
      ended(*r, {}, "out of memory");
      return;
    }
    // Curl takes whole milliseconds: 5 seconds become 5000. Anything below one millisecond becomes
    // 0, which for the total time means no time-out at all, and waitIdle() counts on there being
    // one.
    auto ms = [](double s) { return static_cast<long>(s * 1000); };
    curl_easy_setopt(e, CURLOPT_URL, r->download->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms(settings.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms(settings.totalTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->limit));
    // Makes a status of 400 or above an error, so a server's error page is never handed over as
    // the body.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for time-outs, which does not work in a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // This machine's own addresses never go through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "boxing");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onData);
    // Curl keeps raw pointers into the request from here on. They stay valid when it moves into
    // `running`, because only the unique_ptr moves; the request must outlive the easy handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    r->easy = e;
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      ended(*r, {}, "cannot start the download");
      return;
    }
    running.push_back(std::move(r));
  }

  void ended(Request& r, std::string body, std::string error) {
    // Finished before the count drops, so once waitIdle() returns, done() holds for the downloads
    // it waited for. The mutex must not be held by the caller, as it is taken below.
    r.download->finish(std::move(body), std::move(error));
    {
      std::lock_guard<std::mutex> lock(mutex);
      --underWay;
    }
    idle.notify_all();
  }

  void waitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return underWay == 0; });
  }

  void finished(CURL* e, CURLcode code) {
    auto it = std::find_if(running.begin(), running.end(),
                           [e](const std::unique_ptr<Request>& r) { return r->easy == e; });
    if (it == running.end()) return;
    std::unique_ptr<Request> r = std::move(*it);
    running.erase(it);
    // The message that reported this transfer is invalid after this call; the handle and result
    // code were passed by value for that reason.
    curl_multi_remove_handle(multi, e);
    std::string error;
    if (r->overLimit) {
      error = "body larger than " + std::to_string(r->limit) + " bytes";
    } else if (code == CURLE_FILESIZE_EXCEEDED) {
      error = "body larger than " + std::to_string(r->limit) + " bytes";
    } else if (code != CURLE_OK) {
      // The buffer has the more specific text but may be empty, in which case the general text for
      // the code is used. It is read before the handle and the request go away.
      error = r->errorText[0] ? std::string(r->errorText) : curl_easy_strerror(code);
    }
    curl_easy_cleanup(e);
    // A transfer can fail halfway; what had arrived is dropped, so a failed download has an empty
    // body.
    if (!error.empty()) r->body.clear();
    ended(*r, std::move(r->body), std::move(error));
  }

  void loop() {
    for (;;) {
      std::deque<std::unique_ptr<Request>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Leaves before taking the queue, so requests still waiting stay in `incoming` for the
        // clean-up after the loop.
        if (stopping) break;
        fresh.swap(incoming);
      }
      // Started outside the lock: start() may call ended(), which locks the same mutex.
      for (auto& r : fresh) start(std::move(r));
      int still = 0;
      curl_multi_perform(multi, &still);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) finished(m->easy_handle, m->data.result);
      // Sleeps until a socket is ready, a wake-up comes or 200 ms pass. A wake-up sent before this
      // call is not lost; it makes the poll return at once.
      curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Whatever is still on its way fails: nobody is left to wait for it.
    for (auto& r : running) {
      curl_multi_remove_handle(multi, r->easy);
      curl_easy_cleanup(r->easy);
      ended(*r, {}, "stopped");
    }
    running.clear();
    std::deque<std::unique_ptr<Request>> left;
    {
      std::lock_guard<std::mutex> lock(mutex);
      left.swap(incoming);
    }
    for (auto& r : left) ended(*r, {}, "stopped");
  }

  Settings settings;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::condition_variable idle;
  int underWay = 0;  // under mutex: added and not yet ended
  bool stopping = false;
  std::deque<std::unique_ptr<Request>> incoming;  // under mutex
  std::vector<std::unique_ptr<Request>> running;  // the worker's own
  std::thread thread;
};

// ---------------------------------------------------------------- Network

Network::Network(Settings s) : settings_(s) {
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_ = std::make_unique<Worker>(settings_);
  previous_ = g_current;
  g_current = this;
}

Network::~Network() {
  // Joins the worker first, so every download still open ends with "stopped" before the rest is
  // torn down.
  worker_.reset();
  if (g_current == this) g_current = previous_;
}

Network* Network::current() { return g_current; }

DownloadRef Network::fetch(const std::string& url, Body kind) {
  auto d = std::make_shared<Download>(url);
  std::string why;
  if (!fetchable(url, why)) {
    d->finish({}, why);
    return d;
  }
  // The worker shares ownership of the download, so the caller may drop its reference while the
  // transfer runs.
  worker_->add(d, kind == Body::Image ? settings_.imageLimit : settings_.documentLimit);
  return d;
}

bool Network::reachable(const std::vector<std::string>& configured) const {
  // Offline wins even over addresses on this machine. Otherwise one local entry is enough, without
  // any route to outside.
  if (settings_.offline) return false;
  for (const std::string& u : configured)
    if (isLocalAddress(u)) return true;
  return routeToOutside();
}

void Network::waitIdle() { worker_->waitIdle(); }

DownloadRef fetch(const std::string& url, Body kind) {
  if (Network* n = Network::current()) return n->fetch(url, kind);
  auto d = std::make_shared<Download>(url);
  d->finish({}, "no network");
  return d;
}

bool reachable(const std::vector<std::string>& configured) {
  Network* n = Network::current();
  return n && n->reachable(configured);
}

// ---------------------------------------------------------------- addresses

bool isLocalAddress(const std::string& url) {
  if (url.empty()) return false;
  std::string why;
  UrlParts p;
  if (!parseUrl(url, 0, p, nullptr, why)) return false;
  std::string host = lower(p.host);
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  in_addr a{};
  if (inet_pton(AF_INET, host.c_str(), &a) == 1) return (ntohl(a.s_addr) >> 24) == 127;
  return false;
}

std::optional<std::string> checkedLink(const std::string& url,
                                       std::initializer_list<std::string_view> schemes,
                                       std::string& why) {
  if (url.empty()) {
    why = "empty link";
    return std::nullopt;
  }
  if (hasSpaceOrControl(url)) {
    why = "link holds spaces or control characters";
    return std::nullopt;
  }
  size_t colon = url.find(':');
  auto schemeChar = [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  };
  if (colon == std::string::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0])) ||
      !std::all_of(url.begin(), url.begin() + static_cast<long>(colon), schemeChar)) {
    why = "link has no scheme";
    return std::nullopt;
  }
  // Compared in lower case, so the entries of `schemes` must be lower case too. The result carries
  // the lowered scheme, while the rest keeps its case.
  std::string scheme = lower(url.substr(0, colon));
  if (std::none_of(schemes.begin(), schemes.end(),
                   [&](std::string_view s) { return scheme == s; })) {
    why = "scheme '" + url.substr(0, colon) + "' is not opened";
    return std::nullopt;
  }
  if (url.compare(colon, 3, "://") != 0 || url.size() == colon + 3) {
    why = "link has no host";
    return std::nullopt;
  }
  const size_t hostStart = colon + 3;
  const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
  if (url.find('@', hostStart) < hostEnd) {
    why = "link carries credentials";
    return std::nullopt;
  }
  // Everything outside the characters an address may hold is percent-encoded, and so is a '%'
  // that does not start an escape, so the opener receives one well-formed address.
  static constexpr std::string_view kAllowed =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
  auto hex = [](unsigned char c) { return std::isxdigit(c) != 0; };
  std::string out = scheme;
  // Starts at the colon, as the scheme is already in `out`. "%20" is kept as it is, "%zz" becomes
  // "%25zz", and the UTF-8 bytes C3 A9 become "%C3%A9".
  for (size_t i = colon; i < url.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (kAllowed.find(static_cast<char>(c)) != std::string_view::npos ||
        (c == '%' && i + 2 < url.size() && hex(url[i + 1]) && hex(url[i + 2]))) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace net
