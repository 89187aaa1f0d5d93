#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdRecord.h"

namespace engine {

/// A placement-based ad service (the Kestrel network): the service keeps its own
/// placements loaded; the game asks whether one is ready and shows it. The result of a
/// show comes back through the callback.
class AdPlacements {
 public:
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

  virtual ~AdPlacements() = default;
  virtual bool IsReady(const std::string& placement) = 0;
  /// Shows `placement` if it is ready; `onResult` (optional) hears how it ended, and is
  /// called with Failed at once when the placement is not ready.
  virtual void Show(const std::string& placement, const AdShowLabel& label,
                    std::function<void(ShowResult)> onResult = {}) = 0;
};

}  // namespace engine
