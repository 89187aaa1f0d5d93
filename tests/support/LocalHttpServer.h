#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

/// A port on 127.0.0.1 that is bound but not listening while this lives: connections to
/// it are refused, as by a server that is down.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// A small HTTP server on 127.0.0.1 and a free port, for the HTTP client's and the
/// game's tests. It answers a bounded number of requests and shuts itself down after a
/// time limit, so a broken test cannot leave it running. Loopback only.
///
/// The game's servers: a test points a server setting at Url(PREFIX) and the game's
/// requests PREFIX/AppStore/Load.php?game=ID and PREFIX/index.php?PackageName=ID get
/// the answer served under PREFIX (404 for an unknown prefix). Served from the start:
///   /go        start-up answer with the go-ahead marker
///   /nogo      start-up answer without it
///   /ads       a good advert record (kGoodAdvertRecord)
///   /ads-bad   an answer with the advert marker that is not JSON
///   /garbage   bytes that are neither marker nor JSON
///   /fail      status 500
///   /close     headers, then the connection closes before the promised body
///   /slow      the good advert record after 1.5 s
/// Serve() adds or replaces an answer; Hits() counts requests under a prefix.
///
/// Any other server of the game (the house adverts' data and pictures): a request under
///   /files/PATH        gets what Serve("/files/PATH", ...) set (404 otherwise); every such
///                      request, path and query, is listed by Requested(), in order
///
/// The client's own tests:
///   /hello             "hello world"
///   /missing           404 with a body
///   /slow?ms=N         answers after N ms
///   /bytes?n=N         N bytes with a Content-Length
///   /stream?n=N        N bytes in chunks, no Content-Length
///   /trickle           one byte every 20 ms for up to 20 s; notes when the client leaves
///   /redirect?n=K      K redirects, then "arrived"
///   /to-file           a redirect to a file: address
///   /binary            bytes including NUL
class LocalHttpServer {
 public:
  static constexpr int kMaxRequests = 400;
  static constexpr auto kLifetime = std::chrono::seconds(120);

  /// An advert record as the advert-settings server sends it.
  static constexpr const char* kGoodAdvertRecord =
      R"({"Server":"ads.example.org","AdmobKey":"ca-app-pub-0000000000000042~1111111111","AdmobOrder":"1",)"
      R"("ApplovinOrder":"3","ShowAdsEach":"2","CountLevelComplete":"True","Reduce":"false",)"
      R"("StartReduceAfter":"5","ReduceFrequency":"2","ReduceAgainEach":"6","RewardedVideoCode":"2",)"
      R"("InterstitialCode":"3","AdmobRewardIdAndroid":"ca-app-pub-0000000000000042/2222222222"})";

  /// One canned answer of the game's servers.
  struct Answer {
    std::string body;
    int status = 200;
    int delayMs = 0;
    bool closeEarly = false;  ///< promise a body, then close the connection
  };

  LocalHttpServer() {
    ::signal(SIGPIPE, SIG_IGN);  // writing to a client that left must not end the test
    ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy setting must not reroute loopback requests
    Serve("/go", {"OK GoAfter 1"});
    Serve("/nogo", {"OK wait"});
    Serve("/ads", {kGoodAdvertRecord});
    Serve("/ads-bad", {"ShowAdsEach=2;AdmobKey=ca-app-pub-0000000000000042~1111111111"});
    Serve("/garbage", {"\x89\x01\xfe<html>oops"});
    Serve("/fail", {"internal error", 500});
    Serve("/close", {"", 200, 0, true});
    Serve("/slow", {kGoodAdvertRecord, 200, 1500});
    Routes();
    server_.set_keep_alive_timeout(1);  // idle connections must not hold up shutdown
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      cv_.wait_for(lock, kLifetime, [this] { return stopping_.load(); });
      stopping_ = true;
      server_.stop();
    });
    // stop() is ignored until the accept loop runs, so wait for it (bounded).
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    Stop();
    watchdog_.join();
    listener_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }

  /// Answers the game's requests under `prefix` ("/name") with `answer`.
  void Serve(const std::string& prefix, Answer answer) {
    std::lock_guard lock(answersMutex_);
    answers_[prefix] = std::move(answer);
  }
  /// Requests received under `prefix`.
  int Hits(const std::string& prefix) const {
    std::lock_guard lock(answersMutex_);
    auto it = hits_.find(prefix);
    return it == hits_.end() ? 0 : it->second;
  }
  /// The last identifier asked for (the game= or PackageName= value).
  std::vector<std::string> Requested() const {
    std::lock_guard lock(answersMutex_);
    return requested_;
  }
  std::string LastIdentifier() const {
    std::lock_guard lock(answersMutex_);
    return lastIdentifier_;
  }

  std::atomic<int> requests{0};
  std::atomic<int> tricklesStarted{0};
  std::atomic<int> clientsLeft{0};
  std::atomic<std::size_t> streamed{0};

 private:
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
  }
  static int Param(const httplib::Request& req, const char* name, int def) {
    return req.has_param(name) ? std::stoi(req.get_param_value(name)) : def;
  }
  /// Sleeps up to `ms`, returning early when the server shuts down.
  void Nap(int ms) {
    for (int waited = 0; waited < ms && !stopping_; waited += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  void GameRoute(const httplib::Request& req, httplib::Response& res) {
    Answer a;
    {
      std::lock_guard lock(answersMutex_);
      const std::string prefix = req.matches[1];
      ++hits_[prefix];
      lastIdentifier_ = req.has_param("game") ? req.get_param_value("game") : req.get_param_value("PackageName");
      auto it = answers_.find(prefix);
      if (it == answers_.end()) {
        res.status = 404;
        res.set_content("no answer under " + prefix, "text/plain");
        return;
      }
      a = it->second;
    }
    Nap(a.delayMs);
    res.status = a.status;
    if (a.closeEarly) {
      // The headers promise 100 bytes; the provider gives up at once and the server hangs up.
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.set_content(a.body, "text/plain");
  }

  void Routes() {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
      if (++requests <= kMaxRequests) return httplib::Server::HandlerResponse::Unhandled;
      res.status = 503;
      Stop();
      return httplib::Server::HandlerResponse::Handled;
    });
    server_.Get(R"((/[^/]+)/(?:AppStore/Load\.php|index\.php))",
                [this](const httplib::Request& req, httplib::Response& res) { GameRoute(req, res); });
    server_.Get(R"(/files/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        std::lock_guard lock(answersMutex_);
        requested_.push_back(req.target);
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
          res.status = 404;
          res.set_content("nothing under " + req.path, "text/plain");
          return;
        }
        a = it->second;
      }
      res.status = a.status;
      res.set_content(a.body, "application/octet-stream");
    });
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      Nap(Param(req, "ms", 1000));
      res.set_content("slow", "text/plain");
    });
    server_.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(static_cast<std::size_t>(Param(req, "n", 0)), 'b'), "application/octet-stream");
    });
    server_.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
      const auto total = static_cast<std::size_t>(Param(req, "n", 0));
      res.set_chunked_content_provider("application/octet-stream", [this, total](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= total || stopping_) {
          sink.done();
          return true;
        }
        const std::string chunk(std::min<std::size_t>(16384, total - offset), 's');
        if (!sink.write(chunk.data(), chunk.size())) return false;
        streamed += chunk.size();
        return true;
      });
    });
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      ++tricklesStarted;
      // Not text: a compressed stream would hold the single bytes back.
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 1000 || stopping_) {
          sink.done();
          return true;
        }
        Nap(20);
        if (!sink.write("t", 1)) {
          ++clientsLeft;
          return false;
        }
        return true;
      });
    });
    server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
      const int n = Param(req, "n", 0);
      if (n > 0)
        res.set_redirect("/redirect?n=" + std::to_string(n - 1));
      else
        res.set_content("arrived", "text/plain");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///dev/null");
    });
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x89PNG\0\0\x01\xff", 8), "image/png");
    });
  }

  httplib::Server server_;
  int port_ = 0;
  mutable std::mutex answersMutex_;
  std::map<std::string, Answer> answers_;  // guarded
  std::map<std::string, int> hits_;        // guarded
  std::vector<std::string> requested_;     // guarded: targets under /files/
  std::string lastIdentifier_;             // guarded
  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::thread watchdog_;
};

}  // namespace testutil
