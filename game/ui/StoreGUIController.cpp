/*
 * Sells power-ups for coins and keeps the coin displays in step. The four purchase methods differ
 * only in the price and the effect they hand to Buy, which checks the coins, applies the effect,
 * announces the outcome and takes the price. updateCoinsTexts then saves the new amount and writes
 * it to the HUD and the store. GameManager holds the coins and the handles to both labels; Start
 * registers the store's label there.
 */
#include "game/ui/StoreGUIController.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/MenuLabels.h"
#include "game/ui/ToastController.h"

namespace {

// Works byte by byte. The parameter is unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The item's object must have children named exactly "Title" and "Price", since the labels are
// found by those names. An item whose handle gives null is skipped.
void SetItemLabels(const engine::Handle<engine::GameObject>& item, const std::string& title, const std::string& price) {
  engine::GameObject* go = item.get();
  if (!go) return;
  SetLabelOf(go->FindChild("Title"), title);
  SetLabelOf(go->FindChild("Price"), price);
}

}  // namespace

StoreGUIController::StoreGUIController() {
  Method("BuyStrawberry", &StoreGUIController::BuyStrawberry);
  Method("BuyLollipop", &StoreGUIController::BuyLollipop);
  Method("BuyShield", &StoreGUIController::BuyShield);
  Method("BuyHiddenBlocks", &StoreGUIController::BuyHiddenBlocks);
}

void StoreGUIController::Start() {
  GameManager& gm = GameManager::Instance();
  // updateCoinsTexts reaches the store's counter through this handle. ShowCounter uses Coins
  // directly, so it does not depend on Start having run.
  gm.storeCoinsObject = Coins;
  // The picture is replaced only when a sprite name is set; otherwise the image keeps the sprite
  // and the enabled state it had.
  if (engine::GameObject* bg = background.get(); bg && !gm.menusBackSprite.empty())
    if (auto* image = bg->GetComponent<engine::Image>()) {
      image->sprite = engine::SpriteLibrary::Of(scenes()).Get(gm.menusBackSprite);
      image->SetEnabled(true);
    }

  // The leading space lets this follow a number directly: a price of 50 with the word "Coins"
  // reads "50 coins".
  const std::string coins = " " + Lower(StaticStrings::StoreCoinsText);
  SetItemLabels(Strawberry, StaticStrings::StorePriceStrawberryText,
                std::to_string(StaticStrings::StorePriceStrawberry) + coins);
  SetItemLabels(Lollipop, StaticStrings::StorePriceLollipopText,
                std::to_string(StaticStrings::StorePriceLollipop) + coins);
  SetItemLabels(Shield, StaticStrings::StorePriceShieldText, std::to_string(StaticStrings::StorePriceShield) + coins);
  SetItemLabels(ShowHiddenBlocks, StaticStrings::StorePriceShowHiddenText,
                std::to_string(StaticStrings::StorePriceShowHidden) + coins);
  // Here the title carries the number of coins earned, with the word in its own capitals, and the
  // price label says what to do for them.
  SetItemLabels(WatchVideoCoins,
                std::to_string(StaticStrings::StorePriceCoinsRewardForWatchVideo) + " " + StaticStrings::StoreCoinsText,
                StaticStrings::StorePriceWatchVideo);
}

// The HUD is hidden while the store is open, so the counter shows the coins in hand each
// time the panel opens, not only after a purchase.
void StoreGUIController::OnEnable() { ShowCounter(); }

void StoreGUIController::ShowCounter() {
  SetLabelOf(Coins, StaticStrings::coinsText + " " + std::to_string(GameManager::Instance().coins));
}

// The common path of every purchase. Having exactly the price is enough: 50 coins buy an item at
// 50 and leave 0. With fewer, only the failure toast appears, and neither the effect runs nor the
// coins change. The effect may be handed a null player, so each one that uses the player must
// check for it.
template <typename Effect>
void StoreGUIController::Buy(int price, Effect effect) {
  GameManager& gm = GameManager::Instance();
  if (gm.coins < price) {
    Toast(StaticStrings::purchaseFailedText);
    return;
  }
  effect(gm.playerController.get());
  Toast(StaticStrings::purchaseCompleteText);
  // The price must come off before updateCoinsTexts, which saves and displays the amount as it
  // stands at that moment.
  gm.coins -= price;
  updateCoinsTexts();
}

void StoreGUIController::BuyStrawberry() {
  Buy(StaticStrings::StorePriceStrawberry, [](PlayerController* pc) {
    // Growing to size 2 would take a size-3 player's shooting away: he keeps size 3.
    if (pc && pc->GetLifesCount() < 3) pc->IncreaseLifeTo(2);
  });
}

void StoreGUIController::BuyLollipop() {
  Buy(StaticStrings::StorePriceLollipop, [](PlayerController* pc) {
    if (pc) pc->IncreaseLifeTo(3);
  });
}

void StoreGUIController::BuyShield() {
  Buy(StaticStrings::StorePriceShield, [](PlayerController* pc) {
    if (pc) pc->StartProtectedByStar(0);
  });
}

// This effect works on the scene and ignores the player. It runs before Buy returns, so the
// captured `this` is not kept beyond the call.
void StoreGUIController::BuyHiddenBlocks() {
  Buy(StaticStrings::StorePriceShowHidden, [this](PlayerController*) { RevealHiddenBlocks(gameObject().scene()); });
}

// Acts on the blocks carrying the tag at the time of the call; one added later keeps its own
// state. Each of the three children is optional, and repeating the call on the same block changes
// nothing more. The picture is shown by enabling its renderer, while the other two children are
// activated as objects.
void StoreGUIController::RevealHiddenBlocks(engine::Scene& scene) {
  std::vector<engine::GameObject*> blocks;
  scene.FindAllWithTag(Tags::Bonus_Block_Hidden, blocks);
  for (engine::GameObject* block : blocks) {
    if (engine::GameObject* edges = block->FindChild("Edges")) edges->SetActive(true);
    if (engine::GameObject* near = block->FindChild("NearDetectors")) near->SetActive(true);
    if (engine::GameObject* picture = block->FindChild("Bonus_Block_Object"))
      if (auto* sr = picture->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(true);
  }
}

void StoreGUIController::Toast(const std::string& text) {
  // Recorded before the toast is created, so the text is kept even when the template yields no
  // object.
  newestToast_ = text;
  // Without a toastParent the toast hangs under this controller's own object.
  engine::Transform* parent = toastParent ? &toastParent->transform() : &transform();
  engine::GameObject* toast = scenes().templates().Instantiate(gameObject().scene(), toastPrefab, {}, {}, parent);
  if (!toast) return;
  if (auto* t = toast->GetComponent<ToastController>()) t->SetText(text);
}

// Expects gm.coins to hold the new amount already. The HUD label puts the number on a second line
// under the caption, while the store's label keeps both on one line, in the same form as
// ShowCounter.
void StoreGUIController::updateCoinsTexts() {
  GameManager& gm = GameManager::Instance();
  gm.SaveCoins();
  SetLabelOf(gm.gameCoinsObject, StaticStrings::coinsText + "\n" + std::to_string(gm.coins));
  SetLabelOf(gm.storeCoinsObject, StaticStrings::coinsText + " " + std::to_string(gm.coins));
  // The HUD's own number and bar beside that caption: left alone they went on showing the
  // coins from before the purchase.
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateCoinsText(gm.coins, true);
}
