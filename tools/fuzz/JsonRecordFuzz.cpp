// libFuzzer entry: arbitrary bytes as a JSON record (the remote configuration). Besides
// crashes, checks the streaming reader against a document read of the same text.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/services/JsonRecord.h"
#include "tools/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const char* names[] = {"Server", "ShowAdsEach", "a", ""};
  std::string values[] = {"keep0", "keep1", "keep2", "keep3"};
  std::string error = "stale";
  const bool ok = engine::FillJsonRecord(
      text, {{names[0], &values[0]}, {names[1], &values[1]}, {names[2], &values[2]}, {names[3], &values[3]}}, &error);
  FuzzCheck(ok == error.empty());

  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  FuzzCheck(ok == (!doc.is_discarded() && doc.is_object()));
  for (int i = 0; i < 4; ++i) {
    std::string expected = "keep" + std::to_string(i);
    if (ok) {
      const auto it = doc.find(names[i]);
      if (it != doc.end() && it->is_string()) expected = it->get<std::string>();
      else if (it != doc.end() && (it->is_number() || it->is_boolean())) expected = it->dump();
    }
    FuzzCheck(values[i] == expected);
  }
  return 0;
}
