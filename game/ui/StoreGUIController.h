#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Scene;
}

/// The level's coin store: four power-ups bought with the coins in hand (a strawberry
/// grows the player to size 2, a lollipop to size 3, a shield gives star protection,
/// "Show hidden blocks" reveals every hidden bonus block of the level) and a fifth card
/// that only names the coins a video would give. Opened from the HUD with time stopped
/// and closed through GameMenusController::ResumeGame. Each purchase answers with a toast.
class StoreGUIController : public engine::Component {
 public:
  StoreGUIController();

  engine::Handle<engine::GameObject> background;  ///< carries the panel's picture
  std::string toastPrefab = "Toast";              ///< the toast template (carries ToastController)
  engine::Handle<engine::GameObject> Coins;       ///< the store's coin counter
  engine::Handle<engine::GameObject> Strawberry, Lollipop, Shield, ShowHiddenBlocks, WatchVideoCoins;
  engine::Handle<engine::GameObject> toastParent;  ///< where toasts appear (the panel)

  void Start() override;
  void OnEnable() override;

  void BuyStrawberry();
  void BuyLollipop();
  void BuyShield();
  void BuyHiddenBlocks();

  /// Every hidden bonus block of the scene: its edges, its near detectors and its
  /// picture shown.
  static void RevealHiddenBlocks(engine::Scene& scene);

  /// The text of the newest toast this store made (it stays after the toast is gone);
  /// "" before the first.
  const std::string& newestToast() const { return newestToast_; }

 private:
  /// Spends `price` coins on `effect`, or answers that there are not enough.
  template <typename Effect>
  void Buy(int price, Effect effect);
  void Toast(const std::string& text);
  void updateCoinsTexts();
  void ShowCounter();
  std::string newestToast_;
};
