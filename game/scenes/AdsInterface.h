#pragma once

namespace engine {
class Scene;
}

/// The advert controller's own object ("AdsController": the interstitial schedule, the
/// rewarded video and the debug panel with its console line) and the rewarded video's
/// status overlay ("Canvas_3"). Both are kept across scene loads: a level scene builds
/// them every time and the copies go. The debug panel and the status panel show when
/// the deployment setting adsDebugPanel is 1.
void BuildAdsObjects(engine::Scene& scene);
