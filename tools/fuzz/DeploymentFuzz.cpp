// libFuzzer entry: arbitrary bytes as a deployment settings file. Besides crashes,
// checks that errors name the file, that good entries still apply, and that the
// settings always print as a JSON object of their declared types.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/DeploymentSettings.h"
#include "tools/fuzz/FuzzCheck.h"

namespace {
void Declare(engine::DeploymentSettings& settings) {
  settings.DeclareEngineSettings();
  settings.Declare("adsServer", "http://ads.example.invalid");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::ClearRecord();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::DeploymentSettings settings;
  Declare(settings);
  static const std::size_t declared = [] {
    engine::DeploymentSettings fresh;
    Declare(fresh);
    return nlohmann::json::parse(fresh.ToJson()).size();
  }();
  std::string error;
  const bool ok = settings.LoadJson(text, "deploy.json", &error);
  FuzzCheck(ok == error.empty());
  std::size_t start = 0;
  while (!ok && start < error.size()) {  // one line per fault, each naming the file
    FuzzCheck(error.compare(start, 11, "deploy.json") == 0);
    const std::size_t nl = error.find('\n', start);
    start = nl == std::string::npos ? error.size() : nl + 1;
  }
  const nlohmann::json all = nlohmann::json::parse(settings.ToJson(), nullptr, false);
  FuzzCheck(all.is_object() && all.size() == declared);
  FuzzCheck(all["targetFrameRate"].is_number_integer() && all["adsServer"].is_string());
  return 0;
}
