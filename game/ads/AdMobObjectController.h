#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/state/Enums.h"

namespace engine {
class GameObject;
class HttpRequest;
struct HttpResponse;
}  // namespace engine

/// The house-advert dialog's controller: a picture of another of our games and a
/// button to its store page. It can fetch what to promote from the house-advert server
/// (DownloadAdData); nothing in the game starts that or opens the dialog yet, so the
/// dialog shows what is laid out in it.
class AdMobObjectController : public engine::Component {
 public:
  AdMobObjectController();

  std::vector<std::string> frames;
  std::vector<int> adsShowed;
  engine::Handle<engine::GameObject> admobAdsObject;
  engine::Handle<engine::GameObject> adView;
  engine::Handle<engine::GameObject> loadingPanel;
  /// The house-advert server's request address and the picture server's base address
  /// (deployment settings; empty: no request).
  std::string APIUrl;
  std::string ImageServer;

  void Init() {}
  void Start() override {}
  void ShowAd(Enums::AdLocation) {}
  void Update() override;

  /// The timed download of what to promote, then of its picture.
  void DownloadAdData();
  void openAppStore();
  void closeAd();
  void enableButtons(bool on) { canPushButtons = on; }
  void destroy();

  /// What the dialog's opener sets: open, and the listener volume to give back on close.
  void SetVisible(bool visible, float volumeToRestore) {
    isVisible = visible;
    volume = volumeToRestore;
  }
  bool visible() const { return isVisible; }
  bool buttonsReact() const { return canPushButtons; }
  const std::string& promotedApp() const { return storeAppID; }
  /// The picture's address as last asked for ("" for an orientation without pictures).
  const std::string& pictureUrl() const { return pictureUrl_; }
  /// The picture's bytes once they have arrived (drawing them in adView is still to come).
  const engine::HttpRequest* picture() const { return www_image.get(); }

  /// A package identifier fit to go into an address: dot-separated segments of letters,
  /// digits and '_', each starting with a letter.
  static bool IsPackageIdentifier(const std::string& id);

  /// What an answer of the house-advert server carries.
  struct Answer {
    std::string storeAppID;
    std::vector<std::string> frames;
    std::vector<int> adsShowed;
  };
  enum class AnswerRead { NoMarker, Refused, Ok };
  /// Reads the framing "API_DATA_BEGIN|" payload "|API_DATA_END" and one more character;
  /// the payload is "identifier;1-3-2". `why` says what was wrong. `out.frames` is set
  /// once the payload has its two parts, even when a later check refuses it.
  static AnswerRead ReadAnswer(const std::string& text, Answer& out, std::string& why);

 private:
  static engine::Routine Download(AdMobObjectController* self);
  void TakeAnswer(const engine::HttpResponse& response);
  void RequestPicture();
  void CloseSteps();

  std::string AndroidCallerID = "android";
  std::string IOSCallerID = "ios";
  std::string WPCallerID = "wp";
  std::shared_ptr<engine::HttpRequest> www_image;
  bool canPushButtons = true;
  std::string storeAppID;
  bool isVisible = false;
  float volume = 1;
  std::string pictureUrl_;
};
