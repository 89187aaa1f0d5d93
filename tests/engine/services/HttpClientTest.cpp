/*
 * Runs HttpClient against a local server on the loopback address and checks what a caller sees:
 * answers, errors, limits, order and cancelling. Nearly every test takes the same steps: Get
 * starts a transfer, WaitIdle blocks until the transfers have ended, and DeliverCompleted then
 * runs the callbacks and makes Done() true. Callbacks run inside DeliverCompleted, so they can
 * write to plain local variables without a lock. Where a test depends on how far a transfer has
 * got, it polls the server's counters instead of sleeping for a guessed time.
 */
#include "engine/services/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <stdlib.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;

/// Waits (bounded) until `cond` holds; a liveness check, not a speed measure.
template <class Cond>
bool Eventually(Cond cond, double seconds = 10) {
  // The steady clock is used because a change of the system time must not stretch or cut the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

using testutil::RefusingPort;

class HttpClientTest : public ::testing::Test {
 protected:
  // Keeps a proxy configured in the environment from taking the requests meant for the local
  // server. It is set before any client exists, since changing the environment while other threads
  // read it is not safe.
  static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

  /// One GET, waited for and delivered.
  HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
    // The order matters: without WaitIdle there may be nothing to deliver yet, and without
    // DeliverCompleted the request would not be Done. The response is returned by value, so it
    // outlives the request.
    auto req = client.Get(url, options);
    EXPECT_TRUE(client.WaitIdle(20));
    client.DeliverCompleted();
    EXPECT_TRUE(req->Done());
    return req->Response();
  }

  // Declared before the client, so it is destroyed after it: the client can end its transfers
  // while the server still exists.
  testutil::LocalHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, AFinishedRequestIsHandedOverOnlyInDeliverCompleted) {
  int calls = 0;
  HttpResponse seen;
  auto req = client.Get(server.Url("/hello"), {}, [&](const HttpResponse& r) {
    ++calls;
    seen = r;
  });
  EXPECT_EQ(client.Pending(), 1u);
  ASSERT_TRUE(client.WaitIdle(20));
  EXPECT_FALSE(req->Done());  // finished on the worker, not yet delivered
  EXPECT_EQ(calls, 0);
  // Pending counts requests until they are handed over, not until their transfer ends, so it is
  // still 1 here.
  EXPECT_EQ(client.Pending(), 1u);

  client.DeliverCompleted();
  ASSERT_TRUE(req->Done());
  EXPECT_EQ(calls, 1);
  const HttpResponse& r = req->Response();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello world");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(seen.body, r.body);
  EXPECT_EQ(client.Pending(), 0u);

  // A second delivery finds nothing left, so the callback does not run again.
  client.DeliverCompleted();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DeliveryInStartOrderFollowsTheRequestsNotTheAnswers) {
  // The slow request starts first but ends about 400 ms after the quick one, so the two orders
  // give opposite lists. Each round delivers everything, which lets the next one reuse the client.
  for (auto [order, expected] : {std::pair{HttpClient::Order::Finished, std::vector<std::string>{"hello world", "slow"}},
                                 std::pair{HttpClient::Order::Started, std::vector<std::string>{"slow", "hello world"}}}) {
    std::vector<std::string> seen;
    client.Get(server.Url("/slow?ms=400"), {}, [&](const HttpResponse& r) { seen.push_back(r.body); });
    client.Get(server.Url("/hello"), {}, [&](const HttpResponse& r) { seen.push_back(r.body); });
    ASSERT_TRUE(client.WaitIdle(20));
    client.DeliverCompleted(order);
    EXPECT_EQ(seen, expected);
  }
}

// The status is 0 when no answer arrived, as with a timeout, a refused connection or an address
// turned down beforehand. Once headers have come it keeps their value, so an oversized body fails
// with status 200 and a redirect that is not followed with 302. Six redirects are too many, and a
// redirect to a file address is refused like a direct one.
TEST_F(HttpClientTest, FailuresGiveAReadableErrorNamingTheAddress) {
  RefusingPort refusing;
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/hello";
  struct Case {
    std::string url;
    HttpOptions options;
    long status;
    const char* says;
  } cases[] = {
      {server.Url("/missing"), {}, 404, "status 404"},
      {server.Url("/slow?ms=5000"), {.timeoutSeconds = 0.3}, 0, "timed out after 0.3 s"},
      {server.Url("/bytes?n=65536"), {.maxBytes = 1024}, 200, "larger than the limit of 1024 bytes"},
      {server.Url("/stream?n=65536"), {.maxBytes = 1024}, 200, "larger than the limit of 1024 bytes"},
      {server.Url("/redirect?n=6"), {}, 302, "redirect"},
      {server.Url("/to-file"), {}, 302, "file"},
      {refusedUrl, {}, 0, "connect"},
      {"ftp://127.0.0.1/file", {}, 0, "only http:// and https://"},
      {"file:///dev/null", {}, 0, "only http:// and https://"},
      {"127.0.0.1/hello", {}, 0, "only http:// and https://"},
      {server.Url("/hello"), {.timeoutSeconds = 0}, 0, "time limit"},
      {server.Url("/hello"), {.timeoutSeconds = -1}, 0, "time limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpResponse r = Fetch(c.url, c.options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    // rfind with position 0 looks at the start of the text alone, so this is a prefix test.
    EXPECT_EQ(r.error.rfind("GET " + c.url + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  EXPECT_EQ(Fetch(server.Url("/missing")).body, "no such page");  // an error page is kept
}

// Both limits are inclusive: 1024 bytes pass a limit of 1024 and 1025 do not, and five redirects
// are followed while the test above shows six failing. A limit of 0 still accepts an empty body.
// An oversized answer leaves an empty body, not its first 1024 bytes. The binary text is built
// with an explicit length of 8, as its zero bytes would otherwise end it early.
TEST_F(HttpClientTest, SizeLimitAndRedirectBoundaries) {
  struct Case {
    std::string path;
    std::size_t maxBytes;
    bool ok;
    std::string body;
  } cases[] = {
      {"/bytes?n=1024", 1024, true, std::string(1024, 'b')},
      {"/bytes?n=1025", 1024, false, ""},
      {"/stream?n=1024", 1024, true, std::string(1024, 's')},
      {"/stream?n=1025", 1024, false, ""},
      {"/bytes?n=0", 0, true, ""},
      {"/redirect?n=5", 1024, true, "arrived"},
      {"/binary", 1024, true, std::string("\x89PNG\0\0\x01\xff", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResponse r = Fetch(server.Url(c.path), {.maxBytes = c.maxBytes});
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.body, c.body);
  }
}

TEST_F(HttpClientTest, ALongAnswerIsCutOffOnceItPassesTheLimit) {
  // 64 MiB offered against a limit of 32 KiB. The check at the end allows up to 32 MiB sent,
  // because the server can push data into socket buffers before it notices that the client has
  // gone.
  constexpr std::size_t total = 64u << 20;
  const HttpResponse r = Fetch(server.Url("/stream?n=" + std::to_string(total)), {.maxBytes = 32u << 10});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  // The server stops sending soon after the client hangs up, long before the end.
  EXPECT_LT(server.streamed.load(), total / 2);
}

// The address with the unsupported scheme needs no transfer, so it finishes first although it was
// started last. The others follow by their delays: none, 250 ms and 600 ms.
TEST_F(HttpClientTest, CallbacksRunInTheOrderRequestsFinished) {
  std::vector<std::string> order;
  // The name is captured by value because the inner lambda outlives the call to note; the list is
  // captured by reference so that all four callbacks append to the same one.
  auto note = [&order](const char* name) { return [&order, name](const HttpResponse&) { order.push_back(name); }; };
  client.Get(server.Url("/slow?ms=600"), {}, note("slowest"));
  client.Get(server.Url("/hello"), {}, note("quick"));
  client.Get(server.Url("/slow?ms=250"), {}, note("slow"));
  client.Get("gopher://127.0.0.1/", {}, note("refused at once"));
  ASSERT_TRUE(client.WaitIdle(20));
  EXPECT_TRUE(order.empty());
  client.DeliverCompleted();
  EXPECT_EQ(order, (std::vector<std::string>{"refused at once", "quick", "slow", "slowest"}));
}

TEST_F(HttpClientTest, ARequestStartedFromACallbackIsDeliveredLater) {
  std::vector<std::string> bodies;
  std::shared_ptr<engine::HttpRequest> second;
  client.Get(server.Url("/hello"), {}, [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    // Starting a request from inside a callback must work while DeliverCompleted is still going
    // through its results. The new request waits for a later delivery, so a chain of callbacks
    // cannot keep one call running for ever.
    second = client.Get(server.Url("/redirect?n=1"), {}, [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  ASSERT_TRUE(client.WaitIdle(20));
  client.DeliverCompleted();
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->Done());
  ASSERT_TRUE(client.WaitIdle(20));
  client.DeliverCompleted();
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello world", "arrived"}));
}

TEST_F(HttpClientTest, ACancelledRequestStopsItsTransferAndNeverCallsBack) {
  int calls = 0;
  // The 60 s limit is far beyond the waits used here, so it is Cancel that ends this transfer and
  // not a timeout.
  auto running = client.Get(server.Url("/trickle"), {.timeoutSeconds = 60}, [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(Eventually([&] { return server.tricklesStarted.load() == 1; }));
  auto finished = client.Get(server.Url("/hello"), {}, [&](const HttpResponse&) { ++calls; });
  // Both requests must have reached the server before the first is cancelled, so that the case
  // tested is a running transfer.
  ASSERT_TRUE(Eventually([&] { return client.Pending() == 2 && server.requests.load() == 2; }));
  running->Cancel();
  ASSERT_TRUE(client.WaitIdle(20));
  // Cancelling also works in the gap between the end of a transfer and its delivery: the answer is
  // dropped and no longer counts as pending.
  finished->Cancel();  // finished on the worker but not yet delivered
  EXPECT_EQ(client.Pending(), 0u);
  // The server sees one client leave, which shows that the connection was really closed and the
  // result not merely ignored.
  EXPECT_TRUE(Eventually([&] { return server.clientsLeft.load() == 1; }));
  client.DeliverCompleted();
  EXPECT_EQ(calls, 0);
  // A cancelled request never becomes Done, so code that waits for Done() has to check Cancelled()
  // as well.
  EXPECT_FALSE(running->Done());
  EXPECT_FALSE(finished->Done());
  EXPECT_TRUE(running->Cancelled());
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsRunningTransfers) {
  int calls = 0;
  std::shared_ptr<engine::HttpRequest> req;
  {
    // The inner block destroys this client while the trickle is still running. Its callbacks are
    // dropped, not run, and the request handle remains usable afterwards.
    HttpClient shortLived;
    req = shortLived.Get(server.Url("/trickle"), {.timeoutSeconds = 60}, [&](const HttpResponse&) { ++calls; });
    shortLived.Get(server.Url("/hello"));
    ASSERT_TRUE(Eventually([&] { return server.tricklesStarted.load() == 1; }));
  }
  EXPECT_TRUE(Eventually([&] { return server.clientsLeft.load() == 1; }));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(req->Done());
}

TEST_F(HttpClientTest, ManyRequestsAreEachDeliveredOnce) {
  constexpr int kCount = 40;
  // One counter per request, so that a lost delivery and a double one cannot cancel out as they
  // could in a single total.
  std::vector<int> hits(kCount, 0);
  // Odd numbers ask for /hello and even ones for a body of i bytes, so request 0 also covers an
  // empty answer.
  for (int i = 0; i < kCount; ++i)
    client.Get(server.Url(i % 2 ? "/hello" : "/bytes?n=" + std::to_string(i)), {}, [&hits, i](const HttpResponse& r) {
      EXPECT_TRUE(r.ok) << r.error;
      ++hits[i];
    });
  ASSERT_TRUE(client.WaitIdle(20));
  client.DeliverCompleted();
  EXPECT_EQ(hits, std::vector<int>(kCount, 1));
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, AServerThatNeverAcceptsFailsAtTheConnectTimeout) {
  // A socket whose queue of waiting connections is full: the handshake gets no answer.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one here, and getsockname reads it back for
  // the address below.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, because connect would otherwise hang the test itself once the queue is full.
    // These sockets stay open until after the fetch; closing them earlier could make room in the
    // queue.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(s);
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse r = Fetch(url, {.timeoutSeconds = 30, .connectTimeoutSeconds = 0.3});
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no connection within 0.3 s"), std::string::npos) << r.error;
  // The bound lies well above 0.3 s to allow for a busy machine, yet well below 30 s, so it still
  // tells the two limits apart.
  EXPECT_LT(took, 10.0) << "the connect limit, not the whole transfer's 30 s";
  for (int s : fillers) ::close(s);
  ::close(listener);
}

TEST(HttpClientBudget, AnswersInFlightTogetherStayUnderTheClientsLimit) {
  // This test does not use the fixture, so it has to set the variable itself.
  setenv("no_proxy", "127.0.0.1", 1);
  testutil::LocalHttpServer server;
  // Two answers of 40000 bytes make 80000 and fit; a third would make 120000 and pass the limit.
  HttpClient client(100000);  // bytes held at once, over every request not yet handed over
  std::vector<std::shared_ptr<engine::HttpRequest>> reqs;
  for (int i = 0; i < 4; ++i) reqs.push_back(client.Get(server.Url("/bytes?n=40000")));
  ASSERT_TRUE(client.WaitIdle(20));
  client.DeliverCompleted();
  int ok = 0;
  for (const auto& r : reqs) {
    ASSERT_TRUE(r->Done());
    if (r->Response().ok) ++ok;
    else EXPECT_NE(r->Response().error.find("answers waiting together pass the limit of 100000 bytes"),
                   std::string::npos) << r->Response().error;
  }
  // Which requests fail, and how many, depends on how the transfers overlap, so a range is checked
  // and not an exact count.
  EXPECT_GE(ok, 1);
  EXPECT_LE(ok, 2) << "no more than two answers fit at once";
  // Handed-over answers no longer count: the next ones fit again.
  reqs.clear();
  auto again = client.Get(server.Url("/bytes?n=40000"));
  ASSERT_TRUE(client.WaitIdle(20));
  client.DeliverCompleted();
  EXPECT_TRUE(again->Response().ok) << again->Response().error;
}

TEST(HttpClientRedirects, AnHttpsAddressIsNeverFollowedToPlainHttp) {
  EXPECT_STREQ(engine::detail::RedirectProtocols("https://ads.example.invalid/a"), "https");
  EXPECT_STREQ(engine::detail::RedirectProtocols("HTTPS://ads.example.invalid/a"), "https");
  EXPECT_STREQ(engine::detail::RedirectProtocols("http://ads.example.invalid/a"), "http,https");
}

}  // namespace
