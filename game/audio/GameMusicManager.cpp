/*
 * Drives one music channel and fires off sound effects that live on their own short-lived objects.
 * Awake fills empty clip fields by name, and Start then picks the level's music from them, so that
 * order matters. Music requests write savedClip and pass through SwitchTo, the single place that
 * changes the channel's clip; star music leaves savedClip untouched, which is how a timed call can
 * bring the earlier music back. Effects share PlayClip, which never touches the channel, so muting
 * the music leaves them audible.
 */
#include "game/audio/GameMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"

using engine::AudioClip;

GameMusicManager::GameMusicManager() {
  Method("PlaySavedClip", &GameMusicManager::PlaySavedClip);
  Method("DisablePlayerProtected", &GameMusicManager::DisablePlayerProtected);
}

// Walks a table of names and member pointers, so one loop can fill differently named fields. A new
// clip needs both a field and a row here; without a row it stays null unless the scene builder
// sets it, and PlayClip silently skips a null clip.
void GameMusicManager::FindClips() {
  const engine::AudioSystem* audio = context().audio;
  if (!audio) return;
  struct Entry {
    const char* name;
    const AudioClip* GameMusicManager::*field;
  };
  // The clip files are named after the fields.
  static constexpr Entry kClips[] = {
      {"MainMusic", &GameMusicManager::MainMusic},
      {"CloudsMusic", &GameMusicManager::CloudsMusic},
      {"UndergroundMusic", &GameMusicManager::UndergroundMusic},
      {"WaterMusic", &GameMusicManager::WaterMusic},
      {"CastleMusic", &GameMusicManager::CastleMusic},
      {"BossMusic", &GameMusicManager::BossMusic},
      {"StarMusic", &GameMusicManager::StarMusic},
      {"coinClip", &GameMusicManager::coinClip},
      {"enemyStompClip", &GameMusicManager::enemyStompClip},
      {"jumpNormalClip", &GameMusicManager::jumpNormalClip},
      {"jumpWaterClip", &GameMusicManager::jumpWaterClip},
      {"hitBlockClip", &GameMusicManager::hitBlockClip},
      {"destroyBlockClip", &GameMusicManager::destroyBlockClip},
      {"mushroomAppearClip", &GameMusicManager::mushroomAppearClip},
      {"playerGrowupClip", &GameMusicManager::playerGrowupClip},
      {"shotClip", &GameMusicManager::shotClip},
      {"enemyDeadClip", &GameMusicManager::enemyDeadClip},
      {"playerDecreaseLifeClip", &GameMusicManager::playerDecreaseLifeClip},
      {"enterPipeClip", &GameMusicManager::enterPipeClip},
      {"iceBlockClip", &GameMusicManager::iceBlockClip},
      {"runningTimeClip", &GameMusicManager::runningTimeClip},
      {"trampoline1Clip", &GameMusicManager::trampoline1Clip},
      {"trampoline2Clip", &GameMusicManager::trampoline2Clip},
      {"slidingEnemyBounceClip", &GameMusicManager::slidingEnemyBounceClip},
      {"baloonClip", &GameMusicManager::baloonClip},
      {"enemyStoneClip", &GameMusicManager::enemyStoneClip},
      {"explosionClip", &GameMusicManager::explosionClip},
      {"fallingBlockClip", &GameMusicManager::fallingBlockClip},
      {"flyingFishClip", &GameMusicManager::flyingFishClip},
      {"ghostClip", &GameMusicManager::ghostClip},
      {"gameOverClip", &GameMusicManager::gameOverClip},
      {"__firespell", &GameMusicManager::__firespell},
      {"flagDownClip", &GameMusicManager::flagDownClip},
      {"levelClearClip", &GameMusicManager::levelClearClip},
      {"highscoreClip", &GameMusicManager::highscoreClip},
  };
  for (const Entry& e : kClips)
    if (!(this->*e.field)) this->*e.field = audio->Clip(e.name);
}

void GameMusicManager::Awake() { FindClips(); }

void GameMusicManager::Start() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  GameManager& gm = GameManager::Instance();
  gm.MusicManager = this;
  // Taken at the start, so MuteMusic(false) without an earlier mute gives back the source's own
  // volume.
  if (audioSource) savedVolume = audioSource->volume();
  // Every tenth level gets the castle music: level 30 leaves remainder 0 and takes CastleMusic,
  // level 31 leaves 1 and takes MainMusic.
  mainClip = gm.CurrentLevel % 10 == 0 ? CastleMusic : MainMusic;
}

// --- Music -------------------------------------------------------------------------

bool GameMusicManager::StarPlaying() const {
  // The null test on StarMusic matters: with no star clip, a channel with no clip would otherwise
  // compare equal to it.
  return audioSource && StarMusic && audioSource->clip == StarMusic && audioSource->isPlaying();
}

void GameMusicManager::SwitchTo(const AudioClip* clip) {
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void GameMusicManager::PlayGuarded(const AudioClip* clip) {
  // Saved before the star test, so music asked for during the star is what PlaySavedClip starts
  // when the star ends.
  savedClip = clip;
  if (StarPlaying()) return;
  SwitchTo(clip);
}

void GameMusicManager::PlayMainMusic() { PlayGuarded(MainMusic); }
void GameMusicManager::PlayCastleMusic() { PlayGuarded(CastleMusic); }
void GameMusicManager::PlayCloudsMusic() { PlayGuarded(CloudsMusic); }
void GameMusicManager::PlayUndergroundMusic() { PlayGuarded(UndergroundMusic); }
void GameMusicManager::PlayWaterMusic() { PlayGuarded(WaterMusic); }
void GameMusicManager::PlayMainClip() { PlayGuarded(mainClip); }

// Cuts through the star music. Saving the boss clip as well means a star timer still pending comes
// back to the boss music, not the level's.
void GameMusicManager::PlayBossMusic() {
  savedClip = BossMusic;
  SwitchTo(BossMusic);
}

void GameMusicManager::PlayAudioClip(const AudioClip* clip) {
  savedClip = clip;
  SwitchTo(clip);
}

void GameMusicManager::PlayStarMusic() {
  SwitchTo(StarMusic);
  // A second star restarts the count: the first star's end must not cut it short.
  CancelInvoke(&GameMusicManager::PlaySavedClip);
  CancelInvoke(&GameMusicManager::DisablePlayerProtected);
  // The length is 0 without a star clip: both calls then come due without a wait and the
  // protection does not stay on.
  float length = StarMusic ? StarMusic->length : 0.0f;
  // savedClip is left alone above, so this returns to the music saved before the star or asked for
  // during it.
  Invoke(&GameMusicManager::PlaySavedClip, length);
  Invoke(&GameMusicManager::DisablePlayerProtected, length);
}

void GameMusicManager::PlaySavedClip() {
  // After a death or a finished level the star running out must not bring the level music back.
  if (PlayerController* p = GameManager::Instance().playerController.get())
    if (p->GetDead() || p->isLevelFinished()) return;
  SwitchTo(savedClip);
}

void GameMusicManager::DisablePlayerProtected() {
  if (PlayerController* p = GameManager::Instance().playerController.get()) p->DisableProtectedByStar();
}

void GameMusicManager::MuteMusic(bool mute) {
  if (!audioSource) return;
  if (mute) {
    // A second mute must not take the silence as the volume to come back to.
    if (audioSource->volume() > 0) savedVolume = audioSource->volume();
    audioSource->SetVolume(0);
  } else {
    // With volume 0.7, two mutes and one unmute give 0.7 again, as the second mute saw 0 and saved
    // nothing.
    audioSource->SetVolume(savedVolume);
  }
}

// --- Effects -----------------------------------------------------------------------

void GameMusicManager::PlayClip(const AudioClip* clip) {
  if (!clip) return;
  engine::GameObject& go = gameObject().scene().CreateObject("Temporary AudioSource");
  auto& source = go.AddComponent<engine::AudioSource>();
  // Not positional: our sources have no spatial blend; every effect sounds at full level.
  source.playOnAwake = false;
  source.clip = clip;
  source.Play();
  // Destruction is timed by the clip's length, so each effect cleans up after itself and no list
  // of running effects is needed.
  scenes().Destroy(&go, clip->length);
}

// The operations below differ only in their clip; calling one twice gives two overlapping sounds,
// not a restart.
void GameMusicManager::PlayCoinSound() { PlayClip(coinClip); }
void GameMusicManager::PlayEnemyStompSound() { PlayClip(enemyStompClip); }
void GameMusicManager::PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
void GameMusicManager::PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
void GameMusicManager::PlayHitBlockSound() { PlayClip(hitBlockClip); }
void GameMusicManager::PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
void GameMusicManager::PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
void GameMusicManager::PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
void GameMusicManager::PlayShotSound() { PlayClip(shotClip); }
void GameMusicManager::PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
void GameMusicManager::PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
void GameMusicManager::PlayEnterPipeSound() { PlayClip(enterPipeClip); }
void GameMusicManager::PlayIceBlockSound() { PlayClip(iceBlockClip); }
void GameMusicManager::PlayRunningTimeSound() { PlayClip(runningTimeClip); }
void GameMusicManager::PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
void GameMusicManager::PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
void GameMusicManager::PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
void GameMusicManager::PlayBaloonSound() { PlayClip(baloonClip); }
void GameMusicManager::PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
void GameMusicManager::PlayExplosionSound() { PlayClip(explosionClip); }
void GameMusicManager::PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
void GameMusicManager::PlayFlyingFishSound() { PlayClip(flyingFishClip); }
void GameMusicManager::PlayGhostSound() { PlayClip(ghostClip); }
void GameMusicManager::PlayGameOverSound() { PlayClip(gameOverClip); }
void GameMusicManager::Play__firespellSound() { PlayClip(__firespell); }
void GameMusicManager::PlayFlagDownSound() { PlayClip(flagDownClip); }
void GameMusicManager::PlayLevelClearSound() { PlayClip(levelClearClip); }
void GameMusicManager::PlayHighscoreSound() { PlayClip(highscoreClip); }
