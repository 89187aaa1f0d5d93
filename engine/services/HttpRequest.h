#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpClient;

/// Limits of one GET.
struct HttpOptions {
  double timeoutSeconds = 10;       ///< whole transfer, connection included
  std::size_t maxBytes = 8u << 20;  ///< a longer answer is aborted as soon as it passes this
  double connectTimeoutSeconds = 5;  ///< reaching the server (at most timeoutSeconds)
};

/// The outcome of one GET. `ok` means the transfer worked and the status is 2xx;
/// otherwise `error` says what went wrong, in words, with the address.
struct HttpResponse {
  bool ok = false;
  long status = 0;    ///< HTTP status, 0 when no answer arrived
  std::string body;   ///< the answer's bytes (text or a picture)
  std::string error;  ///< empty when ok
};

/// One GET handed out by HttpClient. Main thread only, except Cancel(), which may be
/// called from anywhere.
class HttpRequest {
 public:
  /// True once HttpClient::DeliverCompleted has handed over the response; never true
  /// for a cancelled request.
  bool Done() const { return done_; }
  /// The response; meaningful only once Done().
  const HttpResponse& Response() const { return response_; }
  /// Stops the transfer promptly; its callback is never called.
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  const std::string& Url() const { return url_; }
  const HttpOptions& Options() const { return options_; }

  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

 private:
  friend class HttpClient;
  HttpRequest(std::string url, HttpOptions options, std::function<void(const HttpResponse&)> onDone)
      : url_(std::move(url)), options_(options), onDone_(std::move(onDone)) {}

  const std::string url_;
  const HttpOptions options_;
  std::uint64_t order_ = 0;  // set by HttpClient::Get: the n-th request started
  std::function<void(const HttpResponse&)> onDone_;  // main thread
  HttpResponse response_;                            // main thread, set at delivery
  bool done_ = false;                                // main thread
  std::atomic<bool> cancelled_{false};
};

}  // namespace engine
