/*
 * Fetches which app to promote and its picture, and runs the dialog's buttons. DownloadAdData
 * starts a routine that waits, sends the request and gives the response to TakeAnswer, which
 * parses it with ReadAnswer. Only an accepted answer replaces storeAppID and leads on to
 * RequestPicture. That identifier becomes part of both the picture address and the store address,
 * which is why its form is checked first.
 */
#include "game/ads/AdMobObjectController.h"

#include <cctype>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/Quote.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpWait.h"
#include "game/ui/OpenAddress.h"

namespace {
constexpr std::string_view kBegin = "API_DATA_BEGIN|";
constexpr std::string_view kEnd = "|API_DATA_END";

// Empty pieces are kept, so the result has one part more than there are separators: "1--2" gives
// "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

AdMobObjectController::AdMobObjectController() {
  Method("openAppStore", &AdMobObjectController::openAppStore);
  Method("closeAd", &AdMobObjectController::closeAd);
  Method("enableButtons", &AdMobObjectController::enableButtons);
  Method("destroy", &AdMobObjectController::destroy);
}

bool AdMobObjectController::IsPackageIdentifier(const std::string& id) {
  if (id.empty() || id.size() > 255) return false;
  // True at the start and after each dot, where a letter must follow. "com.foo_1" passes;
  // "com..foo", "1com.foo" and "com." fail, the last at the final return. A single segment without
  // a dot passes too.
  bool segmentStart = true;
  for (char ch : id) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '.') {
      if (segmentStart) return false;  // an empty segment
      segmentStart = true;
      continue;
    }
    // Bytes outside ASCII are refused before isalpha and isalnum, whose answer for them depends on
    // the locale. The cast to unsigned char is needed because a negative value is undefined for
    // those functions.
    if (c > 0x7f) return false;
    if (segmentStart && !std::isalpha(c)) return false;
    if (!std::isalnum(c) && c != '_') return false;
    segmentStart = false;
  }
  return !segmentStart;
}

AdMobObjectController::AnswerRead AdMobObjectController::ReadAnswer(const std::string& text, Answer& out,
                                                                     std::string& why) {
  const std::size_t marker = text.find(kBegin);
  if (marker == std::string::npos) {
    why = "no \"API_DATA_BEGIN|\" in the answer";
    return AnswerRead::NoMarker;
  }
  // The answer ends with "|API_DATA_END" and one more character (a line break): the
  // payload lies between, counted from where the marker stands.
  const std::size_t start = marker + kBegin.size();
  const std::size_t tail = kEnd.size() + 1;
  // With the marker at 0, `start` is 15 and `tail` is 14, so 30 characters is the least that holds
  // a one-character payload. A shorter text could make the unsigned length below wrap around.
  if (text.size() < start + tail + 1) {
    why = "the answer is too short for a payload";
    return AnswerRead::Refused;
  }
  const std::string payload = text.substr(start, text.size() - tail - start);
  std::vector<std::string> parts = Split(payload, ';');
  if (parts.size() < 2) {
    why = "the payload " + engine::Quote(payload) + " has no \";\"";
    return AnswerRead::Refused;
  }
  // For "com.a.b;1-3-2" this gives "1", "3", "2", and the numbers follow as 1, 3, 2. Parts after a
  // second ";" are ignored.
  out.frames = Split(parts[1], '-');
  std::vector<int> shown;
  for (const std::string& f : out.frames) {
    int n = 0;
    if (engine::ParseInteger(f, n) != engine::IntegerParse::Ok) {
      why = "the frame " + engine::Quote(f) + " is not a whole number";
      return AnswerRead::Refused;
    }
    shown.push_back(n);
  }
  // Assigned only when every frame has parsed, so a bad frame leaves the caller's numbers as they
  // were. A bad identifier is found later, when frames and numbers are already set.
  out.adsShowed = std::move(shown);
  if (!IsPackageIdentifier(parts[0])) {
    why = "the identifier " + engine::Quote(parts[0]) + " is not a package identifier";
    return AnswerRead::Refused;
  }
  out.storeAppID = parts[0];
  return AnswerRead::Ok;
}

void AdMobObjectController::DownloadAdData() { StartRoutine(Download(this)); }

engine::Routine AdMobObjectController::Download(AdMobObjectController* self) {
  const std::string os = "android";
  const std::string callingApp = self->AndroidCallerID;
  co_await engine::WaitSeconds(2);
  engine::HttpClient* http = self->context().http;
  if (self->APIUrl.empty() || !http) co_return;
  // "os=" is appended directly, so APIUrl must already end where a query parameter can begin.
  std::shared_ptr<engine::HttpRequest> request = http->Get(self->APIUrl + "os=" + os + "&calling_app=" + callingApp);
  co_await engine::WaitForRequest(request);
  if (request->Done()) self->TakeAnswer(request->Response());
}

void AdMobObjectController::TakeAnswer(const engine::HttpResponse& response) {
  if (!response.ok) {
    engine::Log::Warning("house adverts: " + response.error);
    return;
  }
  Answer answer;
  // Starting from the current lists means that whatever ReadAnswer leaves untouched is written
  // back unchanged below.
  answer.frames = frames;
  answer.adsShowed = adsShowed;
  std::string why;
  AnswerRead read = ReadAnswer(response.body, answer, why);
  if (read == AnswerRead::NoMarker) return;  // not an answer of the house-advert server: nothing changes
  frames = answer.frames;
  adsShowed = answer.adsShowed;
  // A refused answer may still have changed the lists above, but the promoted app and its picture
  // stay as they are.
  if (read == AnswerRead::Refused) {
    engine::Log::Warning("house adverts: answer refused: " + why);
    return;
  }
  storeAppID = answer.storeAppID;
  RequestPicture();
}

void AdMobObjectController::RequestPicture() {
  std::string folder;
  // Without a platform the landscape folder is used.
  switch (context().platform ? context().platform->ScreenOrientation() : engine::Platform::Orientation::LandscapeLeft) {
    case engine::Platform::Orientation::LandscapeLeft: folder = "ServerPlay/Android_PNG/Landscape/"; break;
    case engine::Platform::Orientation::Portrait: folder = "ServerPlay/Android_PNG/Portrait/"; break;
    default: break;  // no pictures for the other ways of holding the screen
  }
  if (folder.empty() || ImageServer.empty()) {
    // Forgets the earlier picture, so the dialog does not keep one made for another orientation.
    pictureUrl_.clear();
    www_image.reset();
    return;
  }
  std::string base = ImageServer;
  if (base.back() != '/') base += '/';
  pictureUrl_ = base + folder + storeAppID + ".png";
  if (engine::HttpClient* http = context().http) www_image = http->Get(pictureUrl_);
}

void AdMobObjectController::openAppStore() {
  if (!canPushButtons) return;
  engine::Log::Debug("Open store!!");
  OpenAddress(context(), "market://details?id=" + storeAppID);
}

// Shared by the close button and the Escape key. The panel, platform and audio are each optional,
// and the volume is the one handed to SetVisible, or 1 if that was never called.
void AdMobObjectController::CloseSteps() {
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(false);
  if (engine::Platform* p = context().platform) p->SetImmersive(true);
  isVisible = false;
  if (engine::AudioSystem* audio = context().audio) audio->SetListenerVolume(volume);
}

void AdMobObjectController::closeAd() {
  if (canPushButtons) CloseSteps();
}

void AdMobObjectController::Update() {
  // Keeps Escape from resetting the volume and immersive mode when the dialog is closed. Unlike
  // closeAd, Escape works even while the buttons are disabled.
  if (!isVisible) return;
  const engine::Input* input = context().input;
  if (input && input->GetKeyDown(engine::Key::Escape)) CloseSteps();
}

void AdMobObjectController::destroy() {
  // An unset handle, or one whose object is already gone, makes this a no-op.
  if (engine::GameObject* go = admobAdsObject.get()) scenes().DestroyImmediate(go);
}
