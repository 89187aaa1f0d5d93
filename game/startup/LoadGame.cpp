/*
 * Drives the start-up scene: it schedules the menu and, where servers are set, sends two
 * independent requests whose answers adjust game-wide settings. Start raises the level-list flag,
 * and each request then runs as a routine that goes through Fetch to a static Apply function. Both
 * Apply functions write the same StaticStrings::ShowAllLevels, so when both answers come, the
 * order of arrival can decide its final value. The Apply functions take only the response and the
 * settings store, which may be null, and so never touch the scene object.
 */
#include "game/startup/LoadGame.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpWait.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/startup/AdsServerSettings.h"
#include "game/state/StaticStrings.h"

namespace {
/// The start-up check's go-ahead marker and the advert answer's marker.
constexpr const char* kGoAhead = "GoAfter";
constexpr const char* kAdvertMarker = "ShowAdsEach";
/// Players this far on see every level whatever the start-up check says.
constexpr int kShowAllFromLevel = 8;
}  // namespace

LoadGame::LoadGame() {
  Method("CallMenuScene", &LoadGame::CallMenuScene);
  Method("CallMenuScenedelay", &LoadGame::CallMenuScenedelay);
  Method("Call_CheckForZav3avoz", &LoadGame::Call_CheckForZav3avoz);
}

void LoadGame::Start() {
  // Set before either request goes out, because an answer may clear it; set later, it could
  // overwrite that answer.
  StaticStrings::ShowAllLevels = true;
  CallMenuScene();
  if (!ServerUrl.empty()) Call_CheckForZav3avoz();
  if (!AdsServer.empty()) StartRoutine(SendAndGetInfo(this, AdsServer + StaticStrings::GameName));
}

void LoadGame::CallMenuScene() { Invoke(&LoadGame::CallMenuScenedelay, 1); }

void LoadGame::CallMenuScenedelay() { scenes().LoadScene("MenuScene"); }

void LoadGame::Call_CheckForZav3avoz() {
  // Scaling to zero hides the button without deactivating it. The handle is empty if the object is
  // unset or destroyed, hence the test.
  if (engine::GameObject* b = TryAgainBtn.get()) b->transform().SetLocalScale({0, 0, 0});
  if (engine::GameObject* t = JustTxt.get())
    if (auto* label = t->GetComponentInChildren<engine::Text>(true)) label->SetText(StaticStrings::loadingText);
  StartRoutine(CheckForZav3avoz(this, ServerUrl + StaticStrings::GameName));
}

engine::Routine LoadGame::Fetch(std::string url, void (*apply)(const engine::HttpResponse&, engine::SettingsStore*)) {
  // Store and client are fetched before the wait, so the callback captures only two plain pointers
  // and needs nothing from this component.
  engine::SettingsStore* store = context().settings;
  engine::HttpClient* http = context().http;
  if (!http) {
    engine::HttpResponse none;
    // With no client, `apply` still runs, with a response carrying just this error text, and the
    // routine ends without waiting.
    none.error = "GET " + url + ": this run has no HTTP client";
    apply(none, store);
    co_return;
  }
  engine::HttpOptions options;
  options.timeoutSeconds = requestTimeoutSeconds;
  // The answer is taken in by the callback, so it still counts once this scene has gone.
  std::shared_ptr<engine::HttpRequest> request =
      http->Get(std::move(url), options, [apply, store](const engine::HttpResponse& r) { apply(r, store); });
  co_await engine::WaitForRequest(request);
}

engine::Routine LoadGame::CheckForZav3avoz(LoadGame* self, std::string url) {
  co_await self->Fetch(std::move(url), &LoadGame::ApplyStartupCheck);
  // Start has already scheduled the menu: an answer at 0.4 s asks for a load at 1.4 s, while the
  // first is due at 1 s.
  self->CallMenuScene();
}

engine::Routine LoadGame::SendAndGetInfo(LoadGame* self, std::string url) {
  co_await self->Fetch(std::move(url), &LoadGame::ApplyAdvertSettings);
  self->CallMenuScene();
}

void LoadGame::ApplyStartupCheck(const engine::HttpResponse& response, engine::SettingsStore* store) {
  if (!response.ok) {
    engine::Log::Warning("start-up check: " + response.error);
  } else if (response.body.find(kGoAhead) == std::string::npos) {
    StaticStrings::ShowAllLevels = false;
    return;
  } else if (store) {
    store->SetString(StaticStrings::GameName, "1");
    store->Flush();
  }
  // Reached after a failed request or a go-ahead. It matters when the advert answer came first and
  // cleared the flag: a stored highest level of 8 or more raises it again.
  if (store && store->GetInt(StaticStrings::PrefsMaxUnlockedLvl) >= kShowAllFromLevel) StaticStrings::ShowAllLevels = true;
}

// A failed request drops "UseServer" and shows all levels. Any successful answer, with or without
// the marker or readable JSON, ends by clearing the flag.
void LoadGame::ApplyAdvertSettings(const engine::HttpResponse& response, engine::SettingsStore* store) {
  if (!response.ok) {
    engine::Log::Warning("advert settings: " + response.error);
    if (store) {
      store->DeleteKey("UseServer");
      store->Flush();
    }
    StaticStrings::ShowAllLevels = true;
    return;
  }
  engine::Log::Debug(AdsServerSettings::LogLine(response.body));
  if (response.body.find(kAdvertMarker) != std::string::npos) {
    AdsServerSettings record;
    // Parsing comes first, so the settings are copied and the keys written only from an answer
    // that was read successfully.
    if (record.Parse(response.body, nullptr)) {
      record.CopyToSettings();
      if (store) {
        store->SetString("UseServer", record.UseServer());
        store->SetString("InstallAlreadyReported", "Yes");
        store->Flush();
      }
    } else {
      // Taken as a negative answer: nothing is copied. The parser's words would quote
      // the answer, so only its size is told.
      engine::Log::Warning("advert settings: the answer of " + std::to_string(response.body.size()) +
                           " bytes is not a JSON object; nothing is copied");
    }
  }
  StaticStrings::ShowAllLevels = false;
}
