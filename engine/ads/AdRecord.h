#pragma once
#include <string>

namespace engine {

/// What an advert was: a full-screen interstitial, a rewarded video, or a house advert
/// (the game's own promotion of another game).
enum class AdKind { Interstitial, Rewarded, House };
/// How a shown (or attempted) advert ended.
enum class AdResult { Closed, Rewarded, Failed };

/// One advert the game showed or tried to show: the slot or service that served it
/// ("Admob", "Applovin", "Kestrel", ...) and the moment of the game it was asked for.
struct AdRecord {
  AdKind kind = AdKind::Interstitial;
  std::string network;
  std::string location;
  AdResult result = AdResult::Closed;
};

/// "interstitial", "rewarded", "house".
const char* AdKindName(AdKind kind);
/// "closed", "rewarded", "failed".
const char* AdResultName(AdResult result);

/// Where and as what an advert is shown: the game's moment ("GameOver") and, when the
/// game rotates several slots over one network, the slot it is shown for.
struct AdShowLabel {
  std::string location;
  std::string slot;
};

}  // namespace engine
