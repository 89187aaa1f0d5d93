/*
 * Forms the game's store address and opens addresses through the platform, first swapping a store
 * address for its web form when the deployment settings give one.
 */
#include "game/ui/OpenAddress.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/services/DeploymentSettings.h"
#include "game/state/StaticStrings.h"

namespace {
constexpr std::string_view kStorePrefix = "market://details?id=";
}

std::string StorePageAddress() { return std::string(kStorePrefix) + StaticStrings::GameName; }

bool OpenAddress(engine::Context& context, const std::string& address) {
  std::string target = address;
  if (target.starts_with(kStorePrefix) && context.deployment && context.deployment->Has(StaticStrings::kStoreWebPage)) {
    std::string web = context.deployment->GetString(StaticStrings::kStoreWebPage);
    // Only the prefix is replaced: whatever follows it in the address is appended to the
    // configured page unchanged. An empty setting keeps the store address.
    if (!web.empty()) target = web + target.substr(kStorePrefix.size());
  }
  if (!context.platform || !context.platform->OpenUrl(target)) {
    engine::Log::Warning("cannot open " + target);
    return false;
  }
  return true;
}
