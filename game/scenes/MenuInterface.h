#pragma once

namespace engine {
class Scene;
}
class StartGame;

/// Lays out the menu scene's interface under one canvas (1280 x 741 units) and hands
/// every part to `menu`: the main menu (title, play and levels buttons, sound, rate and
/// privacy buttons, frame-rate label), the world pages, the scrolling list of levels at
/// the bottom, the privacy panel, the cookies notice, the loading panel and the fade-in.
void BuildMenuInterface(engine::Scene& scene, StartGame& menu);
