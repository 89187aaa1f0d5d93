/*
 * Fetches http and https addresses with libcurl on one worker thread and hands the answers to the
 * main thread. Get puts a request in a mutex-guarded queue and wakes the worker; Run moves the
 * queue into curl transfers, turns finished ones into responses through Outcome and appends them
 * to a finished list; DeliverCompleted empties that list and calls the callbacks. An atomic byte
 * count follows answer bytes from OnData until delivery or discard. libcurl and the worker start
 * with the first Get, and the destructor joins the worker before it frees the multi handle.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// Poll interval while transfers run: the longest a cancelled transfer keeps going.
constexpr int kActivePollMs = 50;
constexpr int kIdlePollMs = 1000;
constexpr long kMaxRedirects = 5;
// Transfers beyond this per server wait for a free connection (their time limit runs).
constexpr long kMaxConnectionsPerHost = 6;
constexpr double kMaxTimeoutSeconds = 24 * 3600.0;

/// libcurl's functions, from the library loaded by the first request: runs that make
/// none (headless ones) never load it or the libraries it pulls in.
struct CurlApi {
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_setopt) multi_setopt = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
};

/// Loads the table and initialises libcurl once; null (and the reason) when it is not there.
const CurlApi* LoadCurl(std::string& why) {
  static SharedLibrary lib("libcurl.so.4");
  static CurlApi api;
  // A function-local static runs this once, even with several threads calling, and keeps the
  // result: a failed load is not tried again.
  static const bool ok = [] {
    const bool bound = lib.Open() &&
           lib.Bind(api.easy_cleanup, "curl_easy_cleanup") &&
           lib.Bind(api.easy_getinfo, "curl_easy_getinfo") &&
           lib.Bind(api.easy_init, "curl_easy_init") &&
           lib.Bind(api.easy_setopt, "curl_easy_setopt") &&
           lib.Bind(api.easy_strerror, "curl_easy_strerror") &&
           lib.Bind(api.global_init, "curl_global_init") &&
           lib.Bind(api.multi_add_handle, "curl_multi_add_handle") &&
           lib.Bind(api.multi_cleanup, "curl_multi_cleanup") &&
           lib.Bind(api.multi_info_read, "curl_multi_info_read") &&
           lib.Bind(api.multi_init, "curl_multi_init") &&
           lib.Bind(api.multi_perform, "curl_multi_perform") &&
           lib.Bind(api.multi_poll, "curl_multi_poll") &&
           lib.Bind(api.multi_remove_handle, "curl_multi_remove_handle") &&
           lib.Bind(api.multi_setopt, "curl_multi_setopt") &&
           lib.Bind(api.multi_wakeup, "curl_multi_wakeup");
    return bound && api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }();
  if (!ok) why = lib.error().empty() ? "libcurl cannot be initialised" : lib.error();
  return ok ? &api : nullptr;
}

/// The table; only called once the client has started, which loaded it.
const CurlApi& Curl() {
  std::string unused;
  return *LoadCurl(unused);
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

/// Why a request cannot even start, or empty.
std::string CheckRequest(const std::string& url, const HttpOptions& options) {
  // StartTransfer passes c_str(), so curl would see only the part before the NUL.
  if (url.find('\0') != std::string::npos) return "the address contains a NUL byte";
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return "only http:// and https:// addresses are supported";
  // NaN compares false with <= 0, so isfinite has to catch it.
  if (!std::isfinite(options.timeoutSeconds) || options.timeoutSeconds <= 0)
    return "the time limit must be a positive number of seconds";
  if (!std::isfinite(options.connectTimeoutSeconds) || options.connectTimeoutSeconds <= 0)
    return "the connect time limit must be a positive number of seconds";
  return {};
}

std::string FormatSeconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}

}  // namespace

/// One transfer in flight; owned and touched only by the worker thread.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  // curl keeps raw pointers to this object (write, progress, error buffer, private), so it must
  // stay at one address until this handle is cleaned up; Run therefore holds it through a
  // unique_ptr.
  CURL* easy = nullptr;
  const std::atomic<bool>* stop = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::atomic<std::size_t>* held = nullptr;  // the client's bytes held, over all requests
  std::size_t maxHeld = 0;
  bool overBudget = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Runs inside multi_perform for each piece of the answer. Returning less than n makes curl fail
  // the transfer with a write error; the flag lets Outcome name the real reason.
  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // The test keeps body.size() <= maxBytes, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes stored, a piece of 2 is taken and a piece of 3 aborts.
    if (n > t->maxBytes - t->body.size()) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    // Only the worker adds; the main thread only gives back, so the test cannot race upward.
    if (n > t->maxHeld - std::min(t->maxHeld, t->held->load())) {
      t->overBudget = true;
      return 0;
    }
    t->held->fetch_add(n);
    t->body.append(data, n);
    return n;
  }
  // A non-zero return makes curl abort the transfer; this is how Cancel() and the destructor reach
  // a transfer in the middle of multi_perform.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    return (t->request->Cancelled() || t->stop->load(std::memory_order_relaxed)) ? 1 : 0;
  }
};

struct Finished {
  std::shared_ptr<HttpRequest> request;
  HttpResponse response;  // its body is counted in the client's bytes held until handed over
};

struct HttpClient::Impl {
  mutable std::mutex mutex;
  std::condition_variable idle;
  std::deque<std::shared_ptr<HttpRequest>> queue;  // guarded
  std::vector<Finished> finished;                  // guarded, in finishing order
  std::size_t inFlight = 0;                        // guarded: taken from the queue, not finished
  std::uint64_t handedOut = 0;                     // guarded: requests handed out
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> held{0};  // answer bytes not yet handed over
  std::size_t maxHeld = 0;
  CURLM* multi = nullptr;
  std::thread worker;
  std::string brokenReason;  // set once, at the first request, when the worker cannot run
  bool started = false;      // the first request loads libcurl and starts the worker

  std::vector<Finished> delivering;  // main thread, reused between frames

  void Start();
  void Run();
  void Wake() {
    if (multi) Curl().multi_wakeup(multi);
  }
};

namespace {

CURL* StartTransfer(Transfer& t) {
  CURL* e = Curl().easy_init();
  if (!e) return nullptr;
  const HttpOptions& o = t.request->Options();
  const double seconds = std::min(o.timeoutSeconds, kMaxTimeoutSeconds);
  // At least 1, since curl takes 0 as no limit: 0.0004 s rounds to 0 ms and becomes 1.
  const long ms = std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
  Curl().easy_setopt(e, CURLOPT_URL, t.request->Url().c_str());
  Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, detail::RedirectProtocols(t.request->Url()));
  Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  // Kept within the whole limit: with a 2 s timeout the default 5 s connect limit becomes 2000 ms.
  const double connect = std::min(o.connectTimeoutSeconds, seconds);
  Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(std::lround(connect * 1000.0))));
  Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the limit then counts decoded bytes
  // Stops an answer early when the server announces its size. OnData still has to count, for
  // answers without an announced length and for maxBytes 0, which curl reads as no limit.
  Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(o.maxBytes, INT64_MAX)));
  Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  Curl().easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  Curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
  t.maxBytes = o.maxBytes;
  t.easy = e;
  return e;
}

// Turns a finished transfer into a response, moving the body out of t when the response keeps it.
// The case order matters: aborts made by OnData arrive as a generic write error, so the flags are
// tested before rc.
HttpResponse Outcome(Transfer& t, CURLcode rc) {
  HttpResponse r;
  Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  std::string why;
  long requestBytes = 0;  // 0: the request was never sent, so no connection was made
  Curl().easy_getinfo(t.easy, CURLINFO_REQUEST_SIZE, &requestBytes);
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    why = "the answer is larger than the limit of " + std::to_string(t.maxBytes) + " bytes";
  } else if (t.overBudget) {
    why = "the answers waiting together pass the limit of " + std::to_string(t.maxHeld) + " bytes";
  } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && std::string_view(detail::RedirectProtocols(t.request->Url())) == "https") {
    why = "the server redirected to an address that is not https; refused";
  } else if (rc == CURLE_OPERATION_TIMEDOUT && requestBytes == 0) {
    why = "no connection within " + FormatSeconds(std::min(t.request->Options().connectTimeoutSeconds,
                                                          t.request->Options().timeoutSeconds)) + " s";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    why = "timed out after " + FormatSeconds(t.request->Options().timeoutSeconds) + " s";
  } else if (rc != CURLE_OK) {
    why = t.errorBuffer[0] ? t.errorBuffer : Curl().easy_strerror(rc);
  } else if (r.status < 200 || r.status > 299) {
    why = "the server answered with status " + std::to_string(r.status);
  }
  if (why.empty()) {
    r.ok = true;
    r.body = std::move(t.body);
  } else {
    r.error = "GET " + t.request->Url() + ": " + why;
    // Among failures, only a status outside 200 to 299 comes with CURLE_OK, so a 404 page is kept
    // while the partial body of a broken transfer stays in t and is dropped.
    if (!t.tooLarge && rc == CURLE_OK) r.body = std::move(t.body);  // an error page may help
  }
  return r;
}

}  // namespace

void HttpClient::Impl::Run() {
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::shared_ptr<HttpRequest>> incoming;
  std::vector<Finished> done;

  while (!stop.load()) {
    {
      std::lock_guard lock(mutex);
      incoming.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
      queue.clear();
      // Counted in the same lock that empties the queue; otherwise WaitIdle could find the queue
      // empty and inFlight at 0 and report idle too early.
      inFlight += incoming.size();
    }
    std::size_t dropped = 0;
    for (auto& req : incoming) {
      if (req->Cancelled()) {
        ++dropped;
        continue;
      }
      auto t = std::make_unique<Transfer>();
      t->request = std::move(req);
      t->stop = &stop;
      t->held = &held;
      t->maxHeld = maxHeld;
      if (!StartTransfer(*t) || Curl().multi_add_handle(multi, t->easy) != CURLM_OK) {
        if (t->easy) Curl().easy_cleanup(t->easy);
        HttpResponse r;
        r.error = "GET " + t->request->Url() + ": the transfer could not be set up";
        done.push_back({std::move(t->request), std::move(r)});
        continue;
      }
      transfers.push_back(std::move(t));
    }
    incoming.clear();

    int running = 0;
    Curl().multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      char* priv = nullptr;
      Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      auto* t = reinterpret_cast<Transfer*>(priv);
      // Copied now because msg is invalid once its handle is removed from the multi handle.
      const CURLcode rc = msg->data.result;
      auto it = std::find_if(transfers.begin(), transfers.end(), [t](const auto& p) { return p.get() == t; });
      if (it == transfers.end()) continue;
      // Outcome may move the body away, so its size is taken first. If 1000 bytes arrived and the
      // response keeps them, held stays as it is until delivery; if the response keeps none, 1000
      // are given back now.
      const std::size_t counted = t->body.size();
      if (!t->request->Cancelled()) {
        // The request is copied, not moved: the braces evaluate left to right and Outcome still
        // reads t->request.
        done.push_back({t->request, Outcome(*t, rc)});
        held -= counted - done.back().response.body.size();  // what the response does not keep
      } else {
        held -= counted;
        ++dropped;
      }
      // The handle leaves the multi handle before its cleanup, and the Transfer is freed last,
      // since curl points into it until then.
      Curl().multi_remove_handle(multi, t->easy);
      Curl().easy_cleanup(t->easy);
      transfers.erase(it);
    }
    // Cancelled transfers that curl has not noticed yet.
    for (auto it = transfers.begin(); it != transfers.end();) {
      if ((*it)->request->Cancelled()) {
        Curl().multi_remove_handle(multi, (*it)->easy);
        Curl().easy_cleanup((*it)->easy);
        held -= (*it)->body.size();
        it = transfers.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }

    bool nowIdle = false;
    {
      // Publishing results and lowering inFlight under one lock keeps Pending from missing a
      // request or counting it twice. Three in flight with one done and one dropped leaves 1.
      std::lock_guard lock(mutex);
      inFlight -= done.size() + dropped;
      for (auto& f : done) finished.push_back(std::move(f));
      nowIdle = queue.empty() && inFlight == 0;
    }
    done.clear();
    if (nowIdle) idle.notify_all();

    // Returns on socket activity, on Wake or after the time limit. A Wake that comes before the
    // poll begins makes it return at once, so a request queued just after the lock above is not
    // delayed.
    Curl().multi_poll(multi, nullptr, 0, transfers.empty() ? kIdlePollMs : kActivePollMs, nullptr);
  }

  for (auto& t : transfers) {
    Curl().multi_remove_handle(multi, t->easy);
    Curl().easy_cleanup(t->easy);
  }
  {
    std::lock_guard lock(mutex);
    inFlight = 0;
    queue.clear();
  }
  idle.notify_all();
}

HttpClient::HttpClient(std::size_t maxBytesInFlight) : impl_(std::make_unique<Impl>()) {
  impl_->maxHeld = maxBytesInFlight;
}

const char* detail::RedirectProtocols(const std::string& url) {
  // Leaving https for http would hand the answer to anyone on the way.
  return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

// Runs on the thread that calls Get. started is set before any step can fail, so a failure is
// final: brokenReason stays set and each later Get fails with it.
void HttpClient::Impl::Start() {
  if (started) return;
  started = true;
  if (!LoadCurl(brokenReason)) {
    brokenReason = "the HTTP library is missing (" + brokenReason + ")";
    return;
  }
  multi = Curl().multi_init();
  if (!multi) {
    brokenReason = "the HTTP engine could not be started";
    return;
  }
  Curl().multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  try {
    worker = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    brokenReason = std::string("the HTTP worker thread could not be started: ") + e.what();
  }
}

// stop is set before the wake-up so that Run sees it when the poll returns, and the join precedes
// multi_cleanup because the worker uses multi until it ends. Without a Get there is neither worker
// nor multi.
HttpClient::~HttpClient() {
  impl_->stop.store(true);
  impl_->Wake();
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->multi) Curl().multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options,
                                             std::function<void(const HttpResponse&)> onDone) {
  std::shared_ptr<HttpRequest> req(new HttpRequest(std::move(url), options, std::move(onDone)));
  impl_->Start();
  std::string why = impl_->brokenReason.empty() ? CheckRequest(req->Url(), options) : impl_->brokenReason;
  {
    std::lock_guard lock(impl_->mutex);
    // Refused requests are numbered too, so Order::Started places them among the others.
    req->order_ = ++impl_->handedOut;
    if (!why.empty()) {
      HttpResponse r;
      r.error = "GET " + req->Url() + ": " + why;
      impl_->finished.push_back({req, std::move(r)});
      return req;
    }
    impl_->queue.push_back(req);
  }
  impl_->Wake();
  return req;
}

void HttpClient::DeliverCompleted(Order order) {
  auto& batch = impl_->delivering;
  if (!batch.empty()) return;  // called again from inside a callback
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->finished.empty()) return;
    // Swapping lets callbacks run without the lock, so they may call Get or Pending, and hands the
    // cleared vector's storage back to finished.
    batch.swap(impl_->finished);
  }
  // Requests 1, 2 and 3 that finished as 3, 1, 2 are delivered as 1, 2, 3.
  if (order == Order::Started)
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Finished& a, const Finished& b) { return a.request->order_ < b.request->order_; });
  // Clears the batch even when a callback throws; left non-empty, it would make each later call
  // return at the check on top.
  struct ClearAfter {
    std::vector<Finished>& v;
    ~ClearAfter() { v.clear(); }
  } clearAfter{batch};
  for (auto& f : batch) {
    HttpRequest& req = *f.request;
    // Comes before the Cancelled check, so that a request cancelled after finishing gives its
    // bytes back too.
    impl_->held -= f.response.body.size();  // handed over, or dropped
    if (req.Cancelled()) continue;
    req.response_ = std::move(f.response);
    req.done_ = true;
    // The response and done_ are already set, so the callback sees a finished request. Moving the
    // function out frees its captures after this iteration, even if they hold the request itself.
    auto onDone = std::move(req.onDone_);
    req.onDone_ = nullptr;
    if (onDone) onDone(req.response_);
  }
}

// Belongs on the main thread, because delivering is not guarded by the mutex. During a callback
// the rest of the batch still counts, while the request being delivered is already Done.
std::size_t HttpClient::Pending() const {
  std::lock_guard lock(impl_->mutex);
  std::size_t n = impl_->inFlight;
  for (const auto& r : impl_->queue) n += r->Cancelled() ? 0 : 1;
  for (const auto& f : impl_->finished) n += f.request->Cancelled() ? 0 : 1;
  for (const auto& f : impl_->delivering) n += (f.request->Cancelled() || f.request->Done()) ? 0 : 1;
  return n;
}

bool HttpClient::WaitIdle(double maxSeconds) {
  std::unique_lock lock(impl_->mutex);
  // NaN and infinity become 0, which tests the condition without waiting; the clamp keeps huge
  // values from overflowing the clock arithmetic.
  const double seconds = std::isfinite(maxSeconds) ? std::clamp(maxSeconds, 0.0, kMaxTimeoutSeconds) : 0.0;
  const auto limit = std::chrono::duration<double>(seconds);
  return impl_->idle.wait_for(lock, limit, [this] { return impl_->queue.empty() && impl_->inFlight == 0; });
}

}  // namespace engine
