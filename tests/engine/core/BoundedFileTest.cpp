/*
 * Checks that ReadBoundedFile returns a file's whole content or fails with an empty output and a
 * readable reason, for files over the limit and for paths that are not regular files.
 */
#include "engine/core/BoundedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempDir.h"

namespace {

TEST(BoundedFileTest, ReadsARegularFileUpToTheLimit) {
  testutil::TempDir dir;
  dir.Write("ten", "0123456789");
  std::string out, error;
  ASSERT_TRUE(engine::ReadBoundedFile(dir / "ten", 10, out, error)) << error;
  EXPECT_EQ(out, "0123456789");
  // The limit is inclusive: ten bytes pass at 10 and fail at 9. The output still holds the digits
  // of the successful read here, so the failure has to clear it.
  EXPECT_FALSE(engine::ReadBoundedFile(dir / "ten", 9, out, error));
  EXPECT_EQ(error, "it is larger than 9 bytes");
  EXPECT_TRUE(out.empty());
  dir.Write("big", std::string((1 << 20) + 1, 'x'));  // a whole number of MiB says so
  EXPECT_FALSE(engine::ReadBoundedFile(dir / "big", 1 << 20, out, error));
  EXPECT_EQ(error, "it is larger than 1 MiB");
}

TEST(BoundedFileTest, RefusesWhatIsNotARegularFileBeforeReadingIt) {
  testutil::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // reading would wait for a writer
  struct Case {
    std::string path, error;
  } cases[] = {
      {dir / "missing", "file not found"},
      {dir / "missing/below", "file not found"},
      {dir.Path().string(), "it is a folder, not a file"},
      {dir / "pipe", "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},  // endless: used to be read until the memory ran out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Starting with old content proves that a refusal empties the output and doesn't just leave it
    // alone.
    std::string out = "stale", error;
    EXPECT_FALSE(engine::ReadBoundedFile(c.path, 1 << 20, out, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
