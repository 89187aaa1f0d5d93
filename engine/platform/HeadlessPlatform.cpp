/*
 * Checks an address with IsOpenableUrl, then either logs the refusal or appends it to the record.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessPlatform::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("cannot open \"" + url + "\": not a web or store address");
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace engine
