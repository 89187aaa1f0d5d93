#pragma once
#include <string>

namespace engine {
class DeploymentSettings;
}

/// The game's table of tunable settings, interface texts and stored-key names. Every
/// field has its default from the start of the process; nothing here is saved.
struct StaticStrings {
  // Level, player and interface settings.
  static inline int LevelsCount = 80;
  static inline int TimeForLevel = 400;
  static inline int PlayHurryUpSoundWhenTime = 50;
  static inline int ProtectLoops = 16;
  static inline int Leaser_DefaultVal = 3;
  static inline int Bombr_DefaultVal = 3;
  static inline int Flame_DefaultVal = 3;
  static inline bool ResetWeaponseAfterRestart = true;
  static inline bool UnlimitedWeapons = false;
  static inline bool UnlockAllLevels = false;
  static inline bool ShowAllLevels = false;
  static inline float LevelsMenuMaxScrollRight = 0;
  static inline bool EnableOnScreenControls = true;
  static inline float UI_Alpha = 0.5f;
  static inline int TargetFrameRate = 60;
  static inline bool EnableSkipLevelNextTime = false;
  static inline bool EnableRateDialog = true;
  static inline int ShowRateDialogEvery = 7;
  static inline bool showCookiesDialog = true;
  /// The application's package identifier (a deployment setting, see ApplyDeployment).
  static inline std::string GameName = "com.hillsidegames.platformer";

  // Store settings.
  static inline int StorePriceCoinsRewardForWatchVideo = 30;
  static inline int StorePriceStrawberry = 200;
  static inline int StorePriceLollipop = 300;
  static inline int StorePriceShield = 250;
  static inline int StorePriceShowHidden = 300;
  static inline std::string StoreCoinsText = "Coins";
  static inline std::string StorePriceWatchVideo = "Watch Video";
  static inline std::string StorePriceStrawberryText = "Strawberry";
  static inline std::string StorePriceLollipopText = "Lollipop";
  static inline std::string StorePriceShieldText = "Shield";
  static inline std::string StorePriceShowHiddenText = "Show hidden blocks";

  // Advertising settings (most are written by the remote configuration).
  static inline bool EnableGoogleRewardedVideo_id1 = false;
  static inline bool EnableVungleRewardedVideo_id2 = false;
  static inline bool EnableKestrelRewardedVideo_id3 = false;
  static inline bool EnableVungleANdAdmobRewardedVideo_id4 = false;
  static inline bool EnableVungleANdApplovinRewardedVideo_id5 = false;
  static inline bool EnableVungleANdKestrelRewardedVideo_id6 = true;
  static inline bool ForceReplaceInterstApplovinWithVungle_id1 = false;
  static inline bool ForceReplaceInterstApplovinWithKestrel_id2 = false;
  static inline bool ForceInterstApplovinAndVungleBoth_id3 = false;
  static inline bool ForceInterstKestrelAndVungleBoth_id4 = true;
  static inline int ShowAdsEachDeath = 1;
  static inline int ShowAdsEachDeathCounter = 1;
  static inline int TotaleAdsShow = 0;
  static inline std::string AdmobRewardUnitIdAndroid;
  static inline std::string AdmobRewardUnitIdIos;
  static inline std::string Server;  // absent until the remote configuration sets it
  static inline bool ServerPresent = false;
  static inline std::string AdmobKey;
  static inline int AdmobOrder = 0;
  static inline int ApplovinOrder = 2;
  static inline int ShowAdsEach = 1;
  static inline bool CountLevelComplete = false;
  static inline bool Reduce = false;
  static inline int StartReduceAfter = 4;
  static inline int ReduceFrequency = 1;
  static inline int ReduceAgainEach = 4;

  // Cookies notice.
  static inline std::string cookiesDialogTitle = "Cookies";
  static inline std::string cookiesDialogMessage =
      "We use device IDs to personalize content and ads to offer functionality and analyze social media "
      "movement. Such identifiers and other information from your device we provide to social, advertising "
      "and analytical partners.";
  /// The advertising partners' privacy policy (a deployment setting).
  static inline std::string cookiesPolicyUrl = "https://policies.google.com/technologies/partner-sites";
  static inline std::string cookiesReadMoreButton = "Read more";
  static inline std::string cookiesOkButton = "OK";

  // Interface texts.
  static inline std::string getReadyText = "Get Ready!\nLevel";
  static inline std::string loadingText = "Loading...";
  static inline std::string pauseText = "PAUSED";
  static inline std::string timeoutText = "TIMEOUT";
  static inline std::string gameOverText = "YOU DIED !";
  static inline std::string levelCompleteText = "LEVEL COMPLETE";
  static inline std::string gameFinishedText = "GAME FINISHED";
  static inline std::string scoreLevelCompleteText = "Score:";
  static inline std::string highscoreText = "HIGHSCORE:";
  static inline std::string newHighscoreText = "NEW HIGHSCORE!!!";
  static inline std::string hurryUpText = "Hurry Up!!!";
  static inline std::string coinsText = "Coins:";
  static inline std::string purchaseCompleteText = "Purchase complete!";
  static inline std::string purchaseFailedText = "Not enought coins!";
  static inline std::string RateDialogText = "Do you like this game?\nPlease rate it 5 stars :-)";
  static inline std::string RateDialogOkText = "OK";
  static inline std::string RateDialogLaterText = "Later";
  static inline std::string RateDialogNeverText = "Never";

  // Names of stored keys.
  static inline std::string PrefsCoins = "COINS";
  static inline std::string PrefsPoints = "POINTS";
  static inline std::string PrefsStars = "STARS";
  static inline std::string PrefsUnlockedLevels = "UNLOCKED_LEVELS";
  static inline std::string PrefsPlayerState = "PLAYER_STATE";
  static inline std::string PrefsMaxUnlockedLvl = "MAX_UNLOCKED_LVL";
  static inline std::string PrefsPlayerSoundEnabled = "SOUND_ENABLED";
  static inline std::string PrefsRateDialog = "RATE_DIALOG_SHOW_COUNT";
  static inline std::string PrefsRateWasDone = "RATE_WAS_DONE";
  static inline std::string PrefsCookiesDialogDisplayed = "COOKIES_DISPLAYED";

  // Names of deployment settings the game reads.
  static constexpr const char* kStartupServer = "startupServer";
  static constexpr const char* kAdsServer = "adsServer";
  static constexpr const char* kServerTimeoutMs = "serverTimeoutMs";
  /// The two connectivity probe addresses asked before a level starts (empty: no probe).
  static constexpr const char* kProbeUrl1 = "probeUrl1";
  static constexpr const char* kProbeUrl2 = "probeUrl2";
  /// The store's web page for an identifier; "market://" addresses open it when set.
  static constexpr const char* kStoreWebPage = "storeWebPage";
  // Advert identifiers, all empty by default: none is compiled in.
  static constexpr const char* kAdmobInterUnitIdAndroid = "admobInterUnitIdAndroid";
  static constexpr const char* kAdmobIOSID = "admobIosId";
  static constexpr const char* kVungleAndroidId = "vungleAndroidId";
  static constexpr const char* kVungleIosId = "vungleIosId";
  static constexpr const char* kKestrelAndroidGameId = "kestrelAndroidGameId";
  static constexpr const char* kKestrelIosGameId = "kestrelIosGameId";
  static constexpr const char* kOneSignalId = "oneSignalId";
  /// 1: the advert controller's debug panel and the rewarded video's status panel show.
  static constexpr const char* kAdsDebugPanel = "adsDebugPanel";

  /// Declares the game's deployment settings (package identifier, addresses, ad unit
  /// ids) with their compiled-in defaults.
  static void DeclareDeploymentSettings(engine::DeploymentSettings& d);
  /// Takes the deployment values into the table (GameName, policy page, ad unit ids).
  static void ApplyDeployment(const engine::DeploymentSettings& d);
};
