/*
 * Runs the probe in separate processes, so that state left over in one process cannot make two
 * runs agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string RunProbe(const std::string& args) {
  std::string cmd = std::string(GAME_BINARY_DIR) + "/tests/determinism_probe " + args;
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "popen failed";
  std::array<char, 256> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int rc = pclose(p);
  if (rc != 0) out += " exit " + std::to_string(rc);
  return out;
}

TEST(Determinism, TwoProcessesWithTheSameSeedEndInTheSameState) {
  std::string a = RunProbe("600 7");
  std::string b = RunProbe("600 7");
  // Without this, two runs that failed alike would pass as equal; "popen failed", for one, has 12
  // characters.
  ASSERT_EQ(a.size(), 17u) << a;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, RunProbe("600 8")) << "the seed must matter, or the hash sees nothing";
}

}  // namespace
