/*
 * Pins down the frame in which a routine gets the answer to its HTTP request. Fetcher records the
 * body and the frame number once its wait ends, and the tests step the app by hand and read both.
 * Delivery comes at the end of a frame and the routine resumes in the next one, so two frames are
 * needed even for an answer that is already there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/app/App.h"
#include "engine/services/HttpWait.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;

namespace {

class Fetcher : public Component {
 public:
  // The url is taken by value because the coroutine keeps its parameters across the wait, while a
  // reference to the caller's temporary would dangle.
  static Routine Fetch(Fetcher* self, std::string url) {
    auto req = self->context().http->Get(url);
    co_await WaitForRequest(req);
    self->body = req->Response().ok ? req->Response().body : "error: " + req->Response().error;
    self->frameDone = self->time().frameCount;
  }
  std::string body;
  std::int64_t frameDone = -1;
};

TEST(HttpRoutine, ARoutineAwaitsAnAnswerDeliveredBetweenFrames) {
  // Keeps a proxy set in the environment from catching the request to the local server.
  setenv("no_proxy", "127.0.0.1", 1);
  testutil::LocalHttpServer server;
  AppOptions opt;
  opt.prefsDir = ::testing::TempDir() + "/http-routine-prefs";
  App app(opt);
  app.scenes().Register("S", [](Scene& s) { s.CreateObject("f").AddComponent<Fetcher>(); });
  app.scenes().LoadSceneNow("S");
  auto* f = app.scenes().FindObjectOfType<Fetcher>();
  ASSERT_NE(f, nullptr);
  f->StartRoutine(Fetcher::Fetch(f, server.Url("/hello")));
  ASSERT_TRUE(app.http().WaitIdle(20));
  EXPECT_TRUE(f->body.empty()) << "nothing is delivered outside the frame loop";
  app.Frame();  // delivered at the end of this frame
  EXPECT_TRUE(f->body.empty());
  app.Frame();  // the routine resumes in this frame's routine phase
  EXPECT_FALSE(f->body.empty());
  EXPECT_EQ(f->frameDone, 2);
}

TEST(HttpRoutine, AHeadlessFrameEndsWithTheAnswersOfItsRequestsUnlessToldNotTo) {
  testutil::LocalHttpServer server;
  for (bool settle : {true, false}) {
    AppOptions opt;
    opt.prefsDir = ::testing::TempDir() + "/http-settle-prefs";
    opt.settleHttp = settle;
    App app(opt);
    app.scenes().Register("S", [](Scene& s) { s.CreateObject("f").AddComponent<Fetcher>(); });
    app.scenes().LoadSceneNow("S");
    auto* f = app.scenes().FindObjectOfType<Fetcher>();
    ASSERT_NE(f, nullptr);
    f->StartRoutine(Fetcher::Fetch(f, server.Url("/slow?ms=500")));
    app.Frame();
    app.Frame();
    if (settle) {
      EXPECT_EQ(f->body, "slow") << "the first frame waited for the answer";
      EXPECT_EQ(f->frameDone, 2);
    } else {
      EXPECT_TRUE(f->body.empty()) << "frames go on while the server thinks";
      // Lets the request finish before the app of this round is destroyed.
      ASSERT_TRUE(app.http().WaitIdle(20));
    }
  }
}

}  // namespace
