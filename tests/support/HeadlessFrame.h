#pragma once
#include "engine/core/SceneManager.h"

namespace testutil {

/// One headless frame without an App: 1/60 s of game time, real time frames / 60, then
/// the scene switch that ends every frame.
inline void HeadlessFrame(engine::SceneManager& scenes) {
  scenes.Simulate(5, static_cast<double>(scenes.context().time.frameCount + 1) / 60.0);
  scenes.SwitchIfPending();
}

}  // namespace testutil
