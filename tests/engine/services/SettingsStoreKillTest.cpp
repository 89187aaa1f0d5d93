// A process killed at any moment keeps every frame it finished before, in a readable file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;

constexpr int kMaxFrames = 20000;  // the writer stops by itself if never killed

[[noreturn]] void WriterChild(const std::string& folder, int reportFd) {
  engine::Log::SetEcho(false);
  SettingsStore store(folder);
  const std::string padding(200, 'p');  // a larger file widens the window for a torn write
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    store.SetInt("k" + std::to_string(frame), frame);
    store.SetString("s" + std::to_string(frame), padding);
    store.EndFrame();
    if (::write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
  }
  _exit(0);
}

/// Reads frame numbers from the pipe; returns the last one, or `last` when none came in
/// `timeoutMs`.
int ReadReports(int fd, int last, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, timeoutMs) > 0) {
    int frame = 0;
    const ssize_t n = ::read(fd, &frame, sizeof frame);
    if (n != sizeof frame) break;  // closed
    last = frame;
    timeoutMs = 0;  // drain what is there, then return
  }
  return last;
}

TEST(SettingsStoreKillTest, AKillAtAnyMomentKeepsEveryFinishedFrame) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testutil::TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      WriterChild(dir.Path().string(), fds[1]);
    }
    ::close(fds[1]);

    // Let it run a seeded number of frames, then kill it a seeded moment later.
    const int killAfterFrame = std::uniform_int_distribution<int>(3, 120)(rng);
    const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    int last = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (last < killAfterFrame && std::chrono::steady_clock::now() < deadline) {
      const int before = last;
      // A loaded machine can hold a synced write for seconds: only a long silence means
      // the writer is stuck.
      last = ReadReports(fds[0], last, 10000);
      if (last == before) break;  // no progress for ten seconds
    }
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    last = ReadReports(fds[0], last, 0);  // reports written before the kill
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;
    ASSERT_GE(last, killAfterFrame) << "the writer made no progress";

    // The file is whole JSON and holds frames 0..n, n being the last reported frame or
    // the one after it (killed between the rename and the report).
    nlohmann::json doc;
    ASSERT_NO_THROW(doc = nlohmann::json::parse(dir.Read("prefs.json")));
    ASSERT_TRUE(doc.is_object());
    const int frames = static_cast<int>(doc.size() / 2);
    EXPECT_EQ(doc.size() % 2, 0u);
    EXPECT_GE(frames, last + 1);
    EXPECT_LE(frames, last + 2);
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(doc.value("k" + std::to_string(f), -1), f);
      EXPECT_TRUE(doc.contains("s" + std::to_string(f)));
    }

    // A new session opens it cleanly, leftovers of the torn write notwithstanding.
    engine::Log::SetEcho(false);
    engine::Log::ClearRecord();
    SettingsStore reopened(dir.Path().string());
    engine::Log::SetEcho(true);
    EXPECT_EQ(reopened.GetInt("k" + std::to_string(last)), last);
    EXPECT_TRUE(engine::Log::Record().empty()) << ::testing::PrintToString(engine::Log::Record());
    EXPECT_FALSE(dir.Exists("prefs.json.corrupt-1"));
    EXPECT_FALSE(dir.Exists("prefs.json.tmp"));
  }
}

}  // namespace
