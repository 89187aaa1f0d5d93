#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/HttpRequest.h"

namespace engine {

/// HTTP GET on one worker thread. Transfers run side by side on that thread; their
/// results wait until the main thread calls DeliverCompleted() between frames, so game
/// code only ever sees finished requests, in the order they finished.
/// Only http and https addresses; up to 5 redirects are followed, never from an https
/// address to a plain http one. The answers of all requests not yet handed over are held
/// together under one limit (`maxBytesInFlight`): a request whose answer would pass it fails.
class HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBytesInFlight = 32u << 20;
  /// Nothing runs until the first Get: it loads libcurl and starts the worker.
  explicit HttpClient(std::size_t maxBytesInFlight = kDefaultMaxBytesInFlight);
  /// Stops the worker: running transfers are aborted, no callback is called.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET. `onDone` runs on the main thread inside DeliverCompleted(); a bad
  /// address or option fails the request there too, never at once.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {},
                                   std::function<void(const HttpResponse&)> onDone = {});

  enum class Order { Finished, Started };
  /// Main thread, between frames: marks finished requests Done and calls their
  /// callbacks, in the order they finished (or, with Order::Started, in the order they
  /// were started: what a run that waited for all of them needs to be repeatable).
  /// Requests finishing meanwhile wait for the next call.
  void DeliverCompleted(Order order = Order::Finished);

  /// Requests started and not yet delivered (cancelled ones excluded).
  std::size_t Pending() const;

  /// Waits until the worker has nothing left to transfer (results may still wait for
  /// DeliverCompleted). False if that took longer than `maxSeconds`.
  bool WaitIdle(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace detail {
/// The protocols a redirect from `url` may lead to: an https address stays on https.
const char* RedirectProtocols(const std::string& url);
}  // namespace detail

}  // namespace engine
