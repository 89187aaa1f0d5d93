#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

/// The level's one sound component: the music channel (its own AudioSource) and a named
/// operation for every effect. Effects are one-shots on temporary objects, so any number
/// overlap and none interrupts the music. The channel remembers in `savedClip` the music
/// that should be playing, so the star music and a checkpoint restart can return to it.
///
/// Clips left unset by the scene builder are taken from the Context's AudioSystem by the
/// field's name ("MainMusic", "coinClip", ...) when the component awakes.
class GameMusicManager : public engine::Component {
 public:
  GameMusicManager();

  // Music.
  const engine::AudioClip *MainMusic = nullptr, *CloudsMusic = nullptr, *UndergroundMusic = nullptr,
                          *WaterMusic = nullptr, *CastleMusic = nullptr, *BossMusic = nullptr, *StarMusic = nullptr;
  // Effects.
  const engine::AudioClip *coinClip = nullptr, *enemyStompClip = nullptr, *jumpNormalClip = nullptr,
                          *jumpWaterClip = nullptr, *hitBlockClip = nullptr, *destroyBlockClip = nullptr,
                          *mushroomAppearClip = nullptr, *playerGrowupClip = nullptr, *shotClip = nullptr,
                          *enemyDeadClip = nullptr, *playerDecreaseLifeClip = nullptr, *enterPipeClip = nullptr,
                          *iceBlockClip = nullptr, *runningTimeClip = nullptr, *trampoline1Clip = nullptr,
                          *trampoline2Clip = nullptr, *slidingEnemyBounceClip = nullptr, *baloonClip = nullptr,
                          *enemyStoneClip = nullptr, *explosionClip = nullptr, *fallingBlockClip = nullptr,
                          *flyingFishClip = nullptr, *ghostClip = nullptr, *gameOverClip = nullptr,
                          *__firespell = nullptr, *flagDownClip = nullptr, *levelClearClip = nullptr,
                          *highscoreClip = nullptr;

  engine::AudioSource* audioSource = nullptr;     ///< the music channel, taken at start
  const engine::AudioClip* savedClip = nullptr;   ///< the music that should be playing
  float savedVolume = 1;                          ///< restored by MuteMusic(false)
  const engine::AudioClip* mainClip = nullptr;    ///< the level's own music

  void Awake() override;
  void Start() override;

  // Music on the channel. The first six keep the star music playing: they only change
  // savedClip while it sounds, and the new music follows when the star ends.
  void PlayMainMusic();
  void PlayCastleMusic();
  void PlayCloudsMusic();
  void PlayUndergroundMusic();
  void PlayWaterMusic();
  void PlayMainClip();
  void PlayBossMusic();
  void PlayAudioClip(const engine::AudioClip* clip);
  const engine::AudioClip* GetAudioClip() const { return savedClip; }
  /// The invincibility music: lasts exactly its clip's length, then the saved music
  /// returns and the player's star protection ends.
  void PlayStarMusic();
  void PlaySavedClip();
  void DisablePlayerProtected();
  void MuteMusic(bool mute);

  /// Plays any clip once as an effect on a "Temporary AudioSource" object that is
  /// destroyed after the clip's length.
  void PlayClip(const engine::AudioClip* clip);

  // Effects.
  void PlayCoinSound();
  void PlayEnemyStompSound();
  void PlayJumpNormalSound();
  void PlayJumpWaterSound();
  void PlayHitBlockSound();
  void PlayBlockDestroySound();
  void PlayMushroomAppearSound();
  void PlayPlayerGrowupSound();
  void PlayShotSound();
  void PlayEnemyDeadSound();
  void PlayPlayerDecreaseSound();
  void PlayEnterPipeSound();
  void PlayIceBlockSound();
  void PlayRunningTimeSound();
  void PlayTrampoline1Sound();
  void PlayTrampoline2Sound();
  void PlaySlidingEnemyBounceSound();
  void PlayBaloonSound();
  void PlayEnemyStoneSound();
  void PlayExplosionSound();
  void PlayFallingBlockSound();
  void PlayFlyingFishSound();
  void PlayGhostSound();
  void PlayGameOverSound();
  void Play__firespellSound();
  void PlayFlagDownSound();
  void PlayLevelClearSound();
  void PlayHighscoreSound();

 private:
  /// savedClip = clip; the channel switches to it unless the star music is playing.
  void PlayGuarded(const engine::AudioClip* clip);
  void SwitchTo(const engine::AudioClip* clip);
  bool StarPlaying() const;
  void FindClips();
};
