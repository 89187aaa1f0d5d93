/*
 * Runs the hand-over from the loaded level scene to play as a chain of scheduled calls: Start
 * queues Begin, Begin queues hide, and hide requeues itself until the player is there. The shared
 * state lives in GameManager, through which the menus, player and music are reached.
 */
#include "game/ui/AnimateStartGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/ui/GameMenusController.h"

AnimateStartGame::AnimateStartGame() {
  Method("Begin", &AnimateStartGame::Begin);
  Method("hide", &AnimateStartGame::hide);
}

void AnimateStartGame::Start() {
  Invoke(&AnimateStartGame::Begin, 0);
  if (engine::GameObject* t = text.get())
    if (auto* label = t->GetComponentInChildren<engine::Text>(true))
      label->SetText(StaticStrings::getReadyText + " " + std::to_string(GameManager::Instance().CurrentLevel));
}

void AnimateStartGame::Begin() {
  if (engine::GameObject* l = loadingCanvas.get()) l->SetActive(false);
  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get()) menus->ShowControlsGUI();
  Invoke(&AnimateStartGame::hide, 0.5f);
}

bool AnimateStartGame::PlayerRegistered() const {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  // GameManager can still hold another scene's player, so a non-null handle is not enough; the
  // scenes are compared by address.
  return pc && &pc->gameObject().scene() == &gameObject().scene();
}

void AnimateStartGame::hide() {
  if (!PlayerRegistered()) {
    Invoke(&AnimateStartGame::hide, 0);  // due at once: runs in the next frame's scheduled calls
    return;
  }
  GameManager& gm = GameManager::Instance();
  gameObject().SetActive(false);
  time().timeScale = 1;
  // From here the pause keys work: GameMenusController ignores them while this is false.
  gm.gameStarted = true;
  // Needs no null check, as PlayerRegistered has just passed.
  PlayerController* pc = gm.playerController.get();
  pc->startTimer();
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->ShowProgressBar();
  // A boss already in view keeps its music.
  if (GameMusicManager* music = gm.MusicManager.get(); music && !gm.bossFight) {
    // The checkpoint is tested first: level 20 gets castle music (20 % 10 == 0), but its
    // checkpoint clip once one was reached.
    if (gm.checkpointReached) music->PlayAudioClip(gm.audioClipCheckpoint);
    else if (gm.CurrentLevel % 10 == 0) music->PlayCastleMusic();
    else music->PlayMainMusic();
  }
  pc->SetWeaponsVar();
}
