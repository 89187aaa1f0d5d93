/*
 * Puts levels on the menu and starts them. An object is either a single button, set up by
 * InitButton, or a list entry covering kLevelsPerEntry levels, whose Start creates the next entry
 * so that the list grows as a chain. Both kinds read the stored progress and ask StartGame whether
 * a level has a map. Every start goes through StartLevel, which records the level in GameManager
 * and runs Probe; that routine repeats a web request until one succeeds and then loads the game
 * scene.
 */
#include "game/ui/LevelButton.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpWait.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/StartGame.h"

using engine::GameObject;

namespace {
int Stored(const std::string& key) {
  engine::SettingsStore* prefs = GameManager::Instance().prefs();
  // With no settings store every value reads as 0, which callers take as not unlocked and without
  // stars.
  return prefs ? prefs->GetInt(key) : 0;
}
float AnchoredX(GameObject& go) { return engine::RectTransform::Of(go).anchoredPosition().x; }
/// Time allowed for one probe request.
constexpr double kProbeTimeoutSeconds = 10;
}  // namespace

LevelButton::LevelButton() {
  Method("LoadLevel", &LevelButton::LoadLevel);
  Method("LoadLevel_Tam", &LevelButton::LoadLevel_Tam);
  Method("LoadNextLevel_Tam", &LevelButton::LoadNextLevel_Tam);
  Method("ScrolLevelBack", &LevelButton::ScrolLevelBack);
  Method("ScrolLevelForwad", &LevelButton::ScrolLevelForwad);
  Method("SetBtnVal", &LevelButton::SetBtnVal);
  Method("checkInternetConex", &LevelButton::checkInternetConex);
}

StartGame* LevelButton::Menu() const {
  GameObject* controller = scenes().Find("MenuController");
  // Looked up on each call and null where there is no such controller; callers then treat every
  // level as having a map.
  return controller ? controller->GetComponent<StartGame>() : nullptr;
}

// The name decides the kind: BuildNextEntry keeps this mark in the names it gives, while
// InitButton renames its object to "Level_" and the number.
bool LevelButton::IsListEntry() const { return gameObject().name().find("Tam_LevelButton") != std::string::npos; }

int LevelButton::EntryNumber() const {
  GameObject* child = gameObject().FindChild(ObjectNames::Text);
  auto* label = child ? child->GetComponent<engine::Text>() : nullptr;
  if (!label) return 0;
  const std::string& s = label->text();
  int n = 0;
  // The printed label is the data: it holds the first level of the entry. A missing label, or one
  // that is not a whole number, reads as 0.
  return engine::ParseInteger(s, n) == engine::IntegerParse::Ok ? n : 0;
}

void LevelButton::Start() {
  // Single buttons get their state from InitButton, and must not start a chain of list entries.
  if (!IsListEntry()) return;
  UnlockedLovels = Stored(StaticStrings::PrefsMaxUnlockedLvl);
  StaticStrings::ShowAllLevels = true;
  if (GameObject* soon = scenes().FindWithTag(Tags::ComingSoonLevels)) soon->transform().SetLocalScale({0, 0, 0});
  BuildNextEntry();
  Invoke(&LevelButton::SetBtnVal, 0);
  int n = EntryNumber();
  GameManager& gm = GameManager::Instance();
  // An entry labelled n covers n up to n + kLevelsPerEntry - 1, so only the entry holding the
  // current level sets the scroll target.
  if (gm.CurrentLevel >= n && gm.CurrentLevel < n + kLevelsPerEntry) {
    float x = AnchoredX(gameObject());
    engine::Log::Debug("=========> GameManager.Instance.CurrentLevel=" + std::to_string(gm.CurrentLevel) +
                       "| x=" + std::to_string(x));
    // The list moves opposite to the entry: one at x = 1200 asks for a list position of -700.
    if (StartGame* menu = Menu()) menu->NextLevelstpos = {500 - x, 0, 0};
  }
}

void LevelButton::BuildNextEntry() {
  std::vector<GameObject*> tagged;
  scenes().FindAllWithTag(Tags::TamLevelBtns, tagged);
  // The number of tagged entries decides whether the chain goes on and also becomes the suffix of
  // the new entry's name.
  int k = static_cast<int>(tagged.size());
  GameObject* list = scenes().FindWithTag(Tags::TamLevelsParent);
  if (k < StaticStrings::LevelsCount && Tam_buttonPrefab && list) {
    GameObject& next = Tam_buttonPrefab(*list);
    next.SetName("Tam_LevelButton_" + std::to_string(k));
    // One screen width less an eleventh further on (in the interface's units).
    const float screen = context().referenceSize.x;
    auto& rt = engine::RectTransform::Of(next);
    auto& own = engine::RectTransform::Of(gameObject());
    // At a width of 1920 the eleventh is rounded down to 174, so each entry stands 1746 to the
    // right of the one before.
    rt.SetAnchoredPosition({own.anchoredPosition().x + (screen - std::floor(screen / 11)), own.anchoredPosition().y});
    if (GameObject* t = next.FindChild(ObjectNames::Text))
      if (auto* label = t->GetComponent<engine::Text>()) label->SetText(std::to_string(EntryNumber() + kLevelsPerEntry));
    return;
  }
  // The chain ends here, so this entry marks the far end: at x = 5000 the list may scroll to
  // -5000, the limit ScrolLevelForwad uses.
  StaticStrings::LevelsMenuMaxScrollRight = -AnchoredX(gameObject());
  if (StartGame* menu = Menu()) menu->ScrollMenuToCurrentLevel = true;
}

void LevelButton::SetBtnVal() {
  int n = EntryNumber();
  if (GameObject* pointer = gameObject().FindChild(ObjectNames::Pointer_)) {
    // In an entry that starts at 11, a highest unlocked level of 13 puts the pointer over
    // Marker_2. Only its x changes.
    bool here = UnlockedLovels >= n && UnlockedLovels < n + kLevelsPerEntry;
    pointer->transform().SetLocalScale(here ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0});
    // Over the marker of the highest unlocked level.
    if (here)
      if (GameObject* marker = gameObject().FindChild("Marker_" + std::to_string(UnlockedLovels - n))) {
        auto& prt = engine::RectTransform::Of(*pointer);
        prt.SetAnchoredPosition({AnchoredX(*marker), prt.anchoredPosition().y});
      }
  }
  StartGame* menu = Menu();
  // The entry as a whole is judged by its first level; the markers below are judged one by one.
  if (UnlockedLovels < n || (menu && !menu->LevelHasMap(n)))
    locked = true;
  else if (GameObject* lock = gameObject().FindChild(ObjectNames::locked))
    lock->transform().SetLocalScale({0, 0, 0});
  // The markers: open, starred or locked, as on the world pages.
  for (int i = 0; i < kLevelsPerEntry; ++i) {
    GameObject* marker = gameObject().FindChild("Marker_" + std::to_string(i));
    if (!marker) continue;
    int m = n + i;
    // Where the last entry runs past the end, its spare markers vanish: with 24 levels and a first
    // level of 21, Marker_4 would be level 25.
    if (m > StaticStrings::LevelsCount) {
      marker->transform().SetLocalScale({0, 0, 0});
      continue;
    }
    // Level 1 needs no stored unlock. A missing map closes a level even when UnlockAllLevels is
    // set.
    bool open = (m < 2 || Stored(GameManager::LevelKey(StaticStrings::PrefsUnlockedLevels, m)) != 0 ||
                 StaticStrings::UnlockAllLevels) &&
                (!menu || menu->LevelHasMap(m));
    if (auto* image = marker->GetComponent<engine::Image>()) {
      int s = open ? std::clamp(Stored(GameManager::LevelKey(StaticStrings::PrefsStars, m)), 0, 3) : 0;
      // Two stars pick starsSprites[1]; an open level without stars keeps the picture it already
      // has.
      image->sprite = !open ? lockedSprite : s > 0 ? starsSprites[static_cast<std::size_t>(s - 1)] : image->sprite;
    }
  }
}

void LevelButton::InitButton(int level, engine::Vec2 position) {
  lvl = level;
  // Found by this name (the runner's click, tests).
  gameObject().SetName("Level_" + std::to_string(lvl));
  GameObject* caption = textObject.get();
  text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  engine::RectTransform::Of(gameObject()).SetAnchoredPosition(position);
  int u = Stored(GameManager::LevelKey(StaticStrings::PrefsUnlockedLevels, lvl));
  int s = Stored(GameManager::LevelKey(StaticStrings::PrefsStars, lvl));
  StartGame* menu = Menu();
  bool hasMap = !menu || menu->LevelHasMap(lvl);
  // The same rule as for the markers of a list entry, so a level is open in both views or in
  // neither.
  if ((lvl < 2 || u != 0 || StaticStrings::UnlockAllLevels) && hasMap) {
    // Every tenth level shows a castle in place of its number; the number is still written to the
    // hidden caption.
    if (lvl % 10 == 0) {
      if (caption) caption->SetActive(false);
      if (GameObject* castle = castleImage.get()) castle->SetActive(true);
    }
    if (text) text->SetText(std::to_string(lvl));
    locked = false;
    GameObject* starsObject = stars.get();
    // A stored value outside 1 to 3 shows the nearest picture.
    if (starsObject && s != 0) {
      if (auto* image = starsObject->GetComponent<engine::Image>())
        image->sprite = starsSprites[static_cast<std::size_t>(std::clamp(s, 1, 3) - 1)];
    } else if (starsObject) {
      starsObject->SetActive(false);
    }
  } else {
    if (caption) caption->SetActive(false);
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = lockedSprite;
    locked = true;
    if (GameObject* starsObject = stars.get()) starsObject->SetActive(false);
  }
}

void LevelButton::LoadLevel() {
  GameObject* lock = gameObject().FindChild(ObjectNames::locked);
  // Two signs of a closed level are checked: the flag, and a lock picture that still has some
  // width. SetBtnVal shrinks the picture to nothing on an open entry, so a click before that has
  // no effect while the lock shows.
  if (locked || (lock && lock->transform().localScale().x != 0)) return;
  StartLevel(lvl);
}

void LevelButton::LoadLevel_Tam() {
  GameObject* lock = gameObject().FindChild(ObjectNames::locked);
  if (locked || (lock && lock->transform().localScale().x != 0)) return;
  // A list entry starts its first level, the one printed on it.
  StartLevel(EntryNumber());
}

void LevelButton::LoadNextLevel_Tam() {
  int m = Stored(StaticStrings::PrefsMaxUnlockedLvl);
  // The highest unlocked level that has a map: the menu never starts a level without one.
  StartGame* menu = Menu();
  // A stored 0 becomes 1, and a stored 30 with 24 levels becomes 24. The inner max keeps the upper
  // bound at 1 or more, since std::clamp is undefined when its bounds are crossed.
  m = std::clamp(m, 1, std::max(1, StaticStrings::LevelsCount));
  while (m > 1 && menu && !menu->LevelHasMap(m)) --m;
  // The search stops at level 1 without testing it, so it is tested here.
  if (menu && !menu->LevelHasMap(m)) {
    engine::Log::Warning("no level with a map to play");
    return;
  }
  StartLevel(m);
}

void LevelButton::StartLevel(int level) {
  StartGame* menu = Menu();
  if (menu && !menu->LevelHasMap(level)) return;
  if (menu)
    if (auto* music = menu->gameObject().GetComponent<engine::AudioSource>()) music->Stop();
  GameManager& gm = GameManager::Instance();
  if (GameObject* loading = gm.loadingGUIMenu.get()) loading->SetActive(true);
  // Set before the probe begins, because with no address to ask the game scene is requested
  // without any wait.
  gm.CurrentLevel = level;
  if (const engine::DeploymentSettings* d = context().deployment) {
    // A key that is not configured gives an empty address. Without deployment settings both fields
    // keep their present values.
    BingUrl = d->Has(StaticStrings::kProbeUrl1) ? d->GetString(StaticStrings::kProbeUrl1) : "";
    googleUrl = d->Has(StaticStrings::kProbeUrl2) ? d->GetString(StaticStrings::kProbeUrl2) : "";
  }
  if (menu) menu->SetProbing(this);
  checkInternetConex(BingUrl.empty() ? googleUrl : BingUrl);
}

void LevelButton::ScrolLevelBack() {
  GameObject* list = scenes().FindWithTag(Tags::TamLevelsParent);
  StartGame* menu = Menu();
  if (!list || !menu) return;
  float x = AnchoredX(*list);
  // Each press moves the list 400 to the right, from -700 to -300 for example; a list already
  // right of 0 returns to 0.
  menu->NextLevelstpos = {x > 0 ? 0 : x + 400, 0, 0};
}

void LevelButton::ScrolLevelForwad() {
  GameObject* list = scenes().FindWithTag(Tags::TamLevelsParent);
  StartGame* menu = Menu();
  if (!list || !menu) return;
  ScrollMenuTo = StaticStrings::LevelsMenuMaxScrollRight;
  float x = AnchoredX(*list);
  // The mirror of ScrolLevelBack: -700 becomes -1100, and a list already beyond the limit is
  // brought back to it.
  menu->NextLevelstpos = {x < ScrollMenuTo ? ScrollMenuTo : x - 400, 0, 0};
}

double LevelButton::RetryDelay(int failures) {
  double d = kFirstRetrySeconds;
  // The first failure waits kFirstRetrySeconds, the second twice that, the third four times.
  // Doubling stops once the longest wait is reached, so a long run of failures cannot overflow the
  // value.
  for (int i = 1; i < failures && d < kLongestRetrySeconds; ++i) d *= 2;
  return std::min(d, kLongestRetrySeconds);
}

void LevelButton::checkInternetConex(std::string url) {
  // At most one probe runs per button; a second one left running would also load the scene when it
  // succeeded.
  StopProbe();
  probe_ = StartRoutine(Probe(this, std::move(url)));
}

void LevelButton::StopProbe() {
  if (probe_ != 0) StopRoutine(probe_);
  probe_ = 0;
}

// The address is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle by the time it resumes.
engine::Routine LevelButton::Probe(LevelButton* self, std::string url) {
  // No probe address: nothing to ask, the level loads at once.
  int failures = 0;
  while (!url.empty()) {
    engine::HttpClient* http = self->context().http;
    bool ok = false;
    // Having no client counts as a failed request, so the routine goes on waiting and trying.
    if (http) {
      engine::HttpOptions options;
      options.timeoutSeconds = kProbeTimeoutSeconds;
      // Caps the answer at 1 MiB; only its success is used, not its content.
      options.maxBytes = 1u << 20;
      std::shared_ptr<engine::HttpRequest> request = http->Get(url, options);
      co_await engine::WaitForRequest(request);
      ok = request->Done() && request->Response().ok;
    }
    if (ok) break;
    engine::Log::Debug("NO INTERNET re..");
    engine::Log::Debug("Ping on : " + url);
    if (GameObject* loading = GameManager::Instance().loadingGUIMenu.get())
      if (GameObject* message = loading->FindChild(ObjectNames::InternetConnection))
        if (message->transform().localScale().x < 1) message->transform().SetLocalScale({1, 1, 1});
    ++failures;
    // Real time: the wait goes on whatever the time scale.
    co_await engine::WaitRealSeconds(RetryDelay(failures));
    // The other address next time, when there is one.
    const std::string& other = url == self->BingUrl ? self->googleUrl : self->BingUrl;
    if (!other.empty()) url = other;
  }
  // Cleared before the routine ends, so a later StopProbe does not try to stop one that has
  // already finished.
  self->probe_ = 0;
  self->scenes().LoadScene("GameScene");
}
