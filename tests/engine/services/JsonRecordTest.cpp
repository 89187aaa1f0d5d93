/*
 * Checks how FillJsonRecord copies the members of a JSON object into strings that the caller names
 * by key. The tests preset the targets with marker words, make the call, then compare, so an
 * untouched target can be told from a filled one. Values that have no plain text form are skipped
 * without failing the record, while text that is not one whole JSON object fails it and leaves the
 * targets alone.
 */
#include "engine/services/JsonRecord.h"

#include <gtest/gtest.h>

namespace {

using engine::FillJsonRecord;

TEST(JsonRecordTest, FillsFieldsByNameAndWritesNumbersAndBooleansAsText) {
  std::string server = "old", order = "old", reduce = "old", ratio = "old", missing = "keep", nul = "keep",
              nested = "keep", list = "keep", big = "old";
  // Starts non-empty, so the later check proves that a successful call clears it.
  std::string error = "stale";
  ASSERT_TRUE(FillJsonRecord(
      R"({"Server":"ads.example.invalid","AdmobOrder":2,"Reduce":true,"Ratio":1.5,"Nothing":null,
          "Nested":{"a":1},"List":[1],"Big":18446744073709551615,"Extra":"ignored"})",
      {{"Server", &server}, {"AdmobOrder", &order}, {"Reduce", &reduce}, {"Ratio", &ratio},
       {"Missing", &missing}, {"Nothing", &nul}, {"Nested", &nested}, {"List", &list}, {"Big", &big}},
      &error))
      << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(server, "ads.example.invalid");
  EXPECT_EQ(order, "2");
  EXPECT_EQ(reduce, "true");
  EXPECT_EQ(ratio, "1.5");
  // This is 2^64 - 1: going through a signed integer or a double would change its digits.
  EXPECT_EQ(big, "18446744073709551615");
  EXPECT_EQ(missing, "keep");
  EXPECT_EQ(nul, "keep");
  EXPECT_EQ(nested, "keep");
  EXPECT_EQ(list, "keep");
}

TEST(JsonRecordTest, StringsKeepTheirExactText) {
  std::string a, b;
  ASSERT_TRUE(FillJsonRecord(R"({"a":"x\"y\\z\u00e9\n","b":""})", {{"a", &a}, {"b", &b}}, nullptr));
  EXPECT_EQ(a, "x\"y\\z\xc3\xa9\n");
  EXPECT_EQ(b, "");
}

TEST(JsonRecordTest, TextThatIsNotAJsonObjectIsRefusedAndTouchesNothing) {
  const char* cases[] = {"", "ShowAdsEach", "<html>ShowAdsEach</html>", R"({"ShowAdsEach":)", R"([{"ShowAdsEach":"2"}])",
                         R"("ShowAdsEach")", "12", "null", "{\"ShowAdsEach\":\"\xff\"}", R"({"ShowAdsEach":"2"} trailing)"};
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    std::string field = "keep", error;
    EXPECT_FALSE(FillJsonRecord(json, {{"ShowAdsEach", &field}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(field, "keep");
    // The failure path must also work when the caller passes no error string.
    EXPECT_FALSE(FillJsonRecord(json, {{"ShowAdsEach", &field}}, nullptr));
  }
  std::string error;
  FillJsonRecord("[1]", {}, &error);
  EXPECT_NE(error.find("array"), std::string::npos) << error;
}

TEST(JsonRecordTest, DeepNestingNeitherCrashesNorStopsTheRecord) {
  // The value of "a" is valid JSON but 100000 arrays deep, so it is skipped and "b" after it must
  // still be reached.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string a = "keep", b;
  EXPECT_TRUE(FillJsonRecord(R"({"a":)" + deep + R"(,"b":"x"})", {{"a", &a}, {"b", &b}}, nullptr));
  EXPECT_EQ(a, "keep");
  EXPECT_EQ(b, "x");
  std::string error;
  EXPECT_FALSE(FillJsonRecord(R"({"a":)" + std::string(100000, '['), {{"a", &a}}, &error));
}

}  // namespace
