#pragma once

namespace engine {
class Scene;
class TemplateRegistry;
}
class GameMenusController;
class LoadGame;

/// Lays out the level scene's interface under one canvas (1280 x 741 units): the HUD,
/// the hurry-up banner, the get-ready, loading, pause, time-out, level-finished and store
/// panels, the rate dialog and the on-screen controls holder, and hands every part to
/// `menus`. Call it right after the menus controller is created, inside the scene build.
void BuildGameInterface(engine::Scene& scene, GameMenusController& menus);

/// The interface's own templates: "Toast", the store's answer to a purchase.
void RegisterInterfaceTemplates(engine::TemplateRegistry& t);

/// The start-up scene's loading screen: the loading picture, the title, the status
/// label `JustTxt` and the retry button `TryAgainBtn` (hidden), handed to `load`.
void BuildStartInterface(engine::Scene& scene, LoadGame& load);
