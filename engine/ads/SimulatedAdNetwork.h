#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdServices.h"

namespace engine {

struct Context;
class DeploymentSettings;

/// The ad networks of a desktop build: every network answers, with test adverts. A
/// load answers after the fill delay (real time) and fills or not by the fill rate; a
/// shown advert covers the screen with a card that names the network, the kind and the
/// location, counts down, and then offers a close button named "AdClose" (the back key,
/// Escape, closes it too). A rewarded
/// video rewards when its countdown ends. While a card is up the game's time scale and
/// listener volume are held at 0; closing puts back what they were when it opened.
///
/// Fill and failures are spread evenly, not drawn at random: with a fill rate of 50 the
/// 2nd, 4th, 6th... loads fill, so runs repeat exactly. Loads are counted apart for each
/// kind of advert of each network (a network's interstitials, its rewarded video, its
/// placements).
class SimulatedAdNetwork : public AdServices {
 public:
  /// Deployment settings read at each load and show.
  static constexpr const char* kFillPercent = "adsFillPercent";  ///< loads that fill, 0..100
  static constexpr const char* kFillDelayMs = "adsFillDelayMs";  ///< how long a load takes
  static constexpr const char* kFailPercent = "adsFailPercent";  ///< shows that fail, 0..100
  static constexpr const char* kCountdownSeconds = "adsCountdownSeconds";  ///< before "AdClose" shows

  struct Config {
    int fillPercent = 0;
    int fillDelayMs = 1500;
    int failPercent = 0;
    int countdownSeconds = 5;
  };
  /// Declares the four settings: a window fills every load, a headless run none (so
  /// scripts and replays are not interrupted unless they ask for adverts).
  static void DeclareSettings(DeploymentSettings& d, bool headless);

  explicit SimulatedAdNetwork(Context& ctx);
  ~SimulatedAdNetwork() override;

  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view network, const std::string& unitId) override;
  RewardedVideoAd& RewardedVideo(std::string_view network) override;
  AdPlacements& Placements(std::string_view network, const std::string& gameId) override;
  bool Showing() const override;

  /// Tests: a fixed configuration, the deployment settings no longer read.
  void SetConfig(const Config& config);
  Config config() const;

  /// Called every frame by the network's kept object: answers loads that are due,
  /// counts the card down and holds the game paused under it.
  void Step();
  /// Closes the card as its "AdClose" button does (only once it may close).
  bool CloseAdvert();

  // Used by the network's adverts.
  struct Pending;
  struct Card;
  /// Answers `done(filled)` after the fill delay; `stream` names what is counted apart.
  void QueueLoad(std::string stream, std::weak_ptr<void> owner, std::function<void(bool filled)> done);
  /// True when the next show is to fail (by the failure rate).
  bool NextShowFails();
  /// Covers the screen with the card; false (nothing shown) while another card is up.
  bool OpenCard(AdKind kind, const std::string& network, const AdShowLabel& label, const std::string& unit,
                std::function<void()> onCountdownEnd, std::function<void(bool rewarded)> onClosed);

 private:
  void EnsureDriver();
  void BuildCard();
  void UpdateCountdown();
  Context& ctx_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  bool hasOverride_ = false;
  Config override_;
  long long shows_ = 0;
  std::map<std::string, long long, std::less<>> loads_;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::unique_ptr<Card> card_;
  std::map<std::string, std::unique_ptr<RewardedVideoAd>, std::less<>> rewarded_;
  std::map<std::string, std::unique_ptr<AdPlacements>, std::less<>> placements_;
  struct DriverRef;
  std::unique_ptr<DriverRef> driver_;
};

}  // namespace engine
