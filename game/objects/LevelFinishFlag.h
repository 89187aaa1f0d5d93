#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

/// On the finish flag: places the flag's marker on the HUD's progress bar and shows how
/// far the player has come as a percentage. Both markers take world positions (the
/// player places his own), so the percentage is the player's x as a share of the flag's.
/// The markers, tagged "finalmap" and "playermap", and the label tagged "completed" are
/// looked up by tag until they exist.
class LevelFinishFlag : public engine::Component {
 public:
  void Update() override;

  /// The percentage shown, 0 to 100; -1 while there is none (no bar, or no flag x yet).
  int progress() const { return progress_; }

 private:
  void FitTrack(float flagX);
  engine::Handle<engine::RectTransform> finalmap, playermap;
  engine::Handle<engine::Text> Completed;
  int progress_ = -1;
  float fittedFor_ = 0;
};
