#pragma once
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testutil {

/// A small HTTP server on 127.0.0.1 and a free port, for the HTTP client's tests.
/// It answers a bounded number of requests and shuts itself down after a time limit,
/// so a broken test cannot leave it running.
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

  LocalHttpServer() {
    ::signal(SIGPIPE, SIG_IGN);  // writing to a client that left must not end the test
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

  void Routes() {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
      if (++requests <= kMaxRequests) return httplib::Server::HandlerResponse::Unhandled;
      res.status = 503;
      Stop();
      return httplib::Server::HandlerResponse::Handled;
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
  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::thread watchdog_;
};

}  // namespace testutil
