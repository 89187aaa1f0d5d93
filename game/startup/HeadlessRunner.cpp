/*
 * Plays a parsed script against the app and then turns the live game state into one line of JSON.
 * Commands queue input, call the app directly or run frames. Queued input waits for the next
 * frame, so several commands in a row can land in the same one. Frames go through Step, which
 * counts them but does not test the limit, so callers ask OutOfTime first. Fingers put down by
 * `touch` are remembered between commands, because `untouch` gives only the control's name.
 */
#include "game/startup/HeadlessRunner.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/ads/AdServices.h"
#include "engine/app/App.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/services/SettingsStore.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/PhysicsLayers.h"
#include "game/objects/LevelFinishFlag.h"
#include "game/objects/MovingPlatforms.h"
#include "game/player/PlayerController.h"
#include "game/startup/AdsServerSettings.h"
#include "game/startup/InputRecorder.h"
#include "game/state/GameBindings.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/OptionsGUIController.h"
#include "game/ui/SpeedrunTimer.h"
#include "game/ui/StoreGUIController.h"

// The limit becomes a whole number of frames, so a run is measured in frames and not by a clock:
// 600 seconds give 36000. A limit under half a frame, such as 0.005 seconds (0.3 frames), rounds
// to 0 and then no frame runs.
HeadlessRunner::HeadlessRunner(engine::App& app, InputScript script, double maxSeconds, bool hasScript)
    : app_(app),
      script_(std::move(script)),
      maxFrames_(static_cast<long long>(std::llround(maxSeconds * 60))),
      hasScript_(hasScript) {}

// A quit asked for by the game ends the run just as the limit does. With a limit of 3 frames,
// steps are allowed at counts 0, 1 and 2.
bool HeadlessRunner::OutOfTime() const { return frames_ >= maxFrames_ || app_.quitting(); }

// Counts one frame whatever its length in ticks, so long and short `step` frames use up the limit
// at the same rate.
void HeadlessRunner::Step() {
  app_.Frame();
  ++frames_;
}

namespace {
/// Enemies alive in the level: started or not, bosses included, projectiles not.
int LivingEnemies() {
  int n = 0;
  GameManager& gm = GameManager::Instance();
  engine::GameObject* player = gm.player.get();
  // The scene is reached through the player, so without one there is nothing to walk and the count
  // is 0.
  if (!player) return 0;
  for (const auto& o : player->scene().objects()) {
    // Objects waiting to be destroyed are still in the list and would be counted as alive. The
    // layer is tested because a projectile may carry an enemy controller too.
    if (!o || o->isDestroyPending() || o->layer() == layers::Projectile) continue;
    if (const auto* e = o->GetComponent<EnemyControllerBase>(); e && !e->isDead()) ++n;
  }
  return n;
}

/// The map layer of the platform the player stands on, or "" when on none.
std::string PlatformUnderPlayer() {
  engine::GameObject* player = GameManager::Instance().player.get();
  if (!player) return "";
  for (const auto& o : player->scene().objects()) {
    if (!o || o->isDestroyPending()) continue;
    // The first surface in object order that has the player's feet wins, so standing on two at
    // once still gives one name.
    if (const auto* s = o->GetComponent<PlatformSurface>(); s && s->feetOn()) return s->layerName;
  }
  return "";
}

/// The panel of the level's interface on screen ("none" outside a level).
std::string PanelShown() {
  const GameMenusController* menus = GameManager::Instance().gameMenusController.get();
  return menus ? menus->CurrentPanel() : "none";
}
}  // namespace

// Asked before each frame of an `until`. Without a player controller the events about the player
// stay false, so the wait lasts its full time; so does a name not handled here.
bool HeadlessRunner::EventReached(const InputScript::Command& until) const {
  const std::string& event = until.name;
  if (event == "scene") return app_.scenes().active().name() == until.scene;
  PlayerController* pc = GameManager::Instance().playerController.get();
  if (event == "finished") return pc && pc->isLevelFinished();
  if (event == "complete") return pc && pc->countUpEnded();
  if (event == "dead") return pc && pc->GetDead();
  if (event == "panel") {
    // A panel that stops or ends play; the get-ready panel is part of every start.
    std::string panel = PanelShown();
    // "none" has to be ruled out as well, or `until panel` would end at once outside a level.
    return panel != "none" && panel != "getready";
  }
  return false;
}

void HeadlessRunner::Run() {
  using Kind = InputScript::Command::Kind;
  engine::Input& input = app_.input();
  auto frames = [&](double seconds) {
    // Rounds to the nearest frame: 0.5 seconds are 30 frames, 0.01 (0.6 of a frame) is one, 0.008
    // (0.48) is none.
    long long n = std::llround(seconds * 60);
    for (long long i = 0; i < n && !OutOfTime(); ++i) Step();
  };
  for (const auto& c : script_.commands) {
    // Once time is up the remaining commands are dropped, releases of held keys included.
    if (OutOfTime()) break;
    switch (c.kind) {
      case Kind::Wait: frames(c.seconds); break;
      // No frame runs here, so `press Right` followed by `press Bomb` reaches the game in the same
      // frame.
      case Kind::Press: input.QueueKey(c.key, true); break;
      case Kind::Release: input.QueueKey(c.key, false); break;
      case Kind::Tap:
        // A tap holds up the script while the key is down: `tap Right 0.5` runs 30 frames before
        // the release is queued, and that release waits for the frame after them.
        input.QueueKey(c.key, true);
        frames(c.seconds);
        input.QueueKey(c.key, false);
        break;
      case Kind::Click:
        // The click is made directly and not queued as input, so the recorder has to be told of it
        // by name.
        if (recorder_) recorder_->Click(c.name);
        engine::ClickButtonByName(app_.scenes(), c.name);
        break;
      case Kind::Pointer: {
        // The size is read for each command, so the fractions follow the window as it is now: 0.5
        // 0.25 in 1280 by 720 is pixel 640, 180.
        engine::Vec2 window = app_.platform().ScreenSize();
        input.QueuePointer({c.phase, c.pointer, {c.at.x * window.x, c.at.y * window.y}});
        break;
      }
      case Kind::Until: {
        long long n = std::llround(c.seconds * 60);
        // The event is tested before the first step, so one already reached costs no frame.
        // Running out of time is no error: `until dead 2` gives up after 120 frames and the script
        // goes on.
        for (long long i = 0; i < n && !OutOfTime() && !EventReached(c); ++i) Step();
        break;
      }
      case Kind::Touch: Touch(c); break;
      case Kind::Untouch: Untouch(c); break;
      case Kind::Step:
        for (int i = 0; i < c.count && !OutOfTime(); ++i) {
          // The length is set again before every frame of the command, since it holds for the next
          // frame only: `step 5 3` is three frames of 5 ticks.
          app_.SetNextFrameTicks(c.ticks);
          Step();
        }
        break;
      // Changes the paused state without running a frame; a `wait` or `step` after it makes time
      // pass in the background.
      case Kind::Background: app_.SetPaused(true); break;
      case Kind::Foreground: app_.SetPaused(false); break;
      case Kind::Physical: Physical(c); break;
    }
  }
  // No script differs from an empty one: without a script the run goes on to the limit or a quit,
  // while an empty script runs just the single frame below.
  if (!hasScript_) {
    while (!OutOfTime()) Step();
    return;
  }
  // Queued key changes still apply in one last frame.
  if (!OutOfTime()) Step();
}

// Builds the SDL event a real key or button would cause and hands it to the event mapper, so the
// mapping from physical key to game key takes part in the run. `press` skips that step by naming
// the game key itself.
void HeadlessRunner::Physical(const InputScript::Command& c) {
  // Zeroed first, so fields not set below, such as the key's repeat count, read as 0.
  SDL_Event e{};
  if (c.pad) {
    e.type = c.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(c.code);
  } else {
    e.type = c.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = c.code;
  }
  // The mapper needs somewhere to report window events; nothing here reads them.
  engine::WindowEvents ignored;
  physical_.Handle(e, app_.input(), ignored);
}

// Puts a finger down at an offset from the centre of a named control, or moves the finger already
// there. A control that cannot be touched gives a warning with the script's line number, and the
// script goes on.
void HeadlessRunner::Touch(const InputScript::Command& c) {
  engine::SceneManager& scenes = app_.scenes();
  engine::GameObject* go = scenes.Find(c.name);
  // A control under an inactive parent is treated like one that does not exist.
  auto* rt = go && go->activeInHierarchy() ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt || rt->hidden()) {
    engine::Log::Warning("input line " + std::to_string(c.line) + ": touch: no control named \"" + c.name +
                         "\" is on screen");
    return;
  }
  // Laid out for the window as it is now, as the pointer events will be hit-tested.
  engine::UiSystem::Of(scenes).SetViewport(app_.platform().ScreenSize());
  engine::Rect r = rt->rect();
  // The offset is in the control's own units and is added before the conversion to the screen:
  // with x 0, width 100 and offset 20 the local x is 70.
  engine::Vec2 at = rt->LocalToScreen({r.x + r.w / 2 + c.at.x, r.y + r.h / 2 + c.at.y});
  using Phase = engine::Input::PointerPhase;
  for (Finger& f : fingers_)
    if (f.control == c.name) {
      // The new place is stored too, because `untouch` releases the finger where it last was.
      f.at = at;
      app_.input().QueuePointer({Phase::Move, f.id, at});
      return;
    }
  // Takes the lowest id that no touched control has and that is not down already. Id 0 is left out
  // because it is the mouse.
  for (int id = 1; id <= 10; ++id) {
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == id;
    if (used || app_.input().PointerDown(id)) continue;  // held by a pointer command
    fingers_.push_back({c.name, id, at});
    app_.input().QueuePointer({Phase::Press, id, at});
    return;
  }
  engine::Log::Warning("input line " + std::to_string(c.line) + ": touch: ten fingers are down already");
}

void HeadlessRunner::Untouch(const InputScript::Command& c) {
  for (auto f = fingers_.begin(); f != fingers_.end(); ++f)
    if (f->control == c.name) {
      app_.input().QueuePointer({engine::Input::PointerPhase::Release, f->id, f->at});
      // Erasing invalidates the iterator, so the id and place are used before it and the loop is
      // left right after.
      fingers_.erase(f);
      return;
    }
  engine::Log::Warning("input line " + std::to_string(c.line) + ": untouch: \"" + c.name + "\" is not touched");
}

// Reads the game as it stands at the call, so it belongs after Run. Objects that may be absent are
// checked one by one, and their keys get a neutral value instead.
std::string HeadlessRunner::SummaryJson() const {
  using nlohmann::json;
  GameManager& gm = GameManager::Instance();
  engine::Context& ctx = app_.context();
  json j;
  j["scene"] = app_.scenes().active().name();
  j["level"] = gm.CurrentLevel;
  j["frames"] = frames_;
  j["timeScale"] = ctx.time.timeScale;
  // Filled with defaults first, so these keys are present even when there is no player.
  json player = {{"x", 0.0}, {"y", 0.0}, {"vx", 0.0}, {"vy", 0.0}, {"lifes", 0}, {"dead", false},
                 {"finished", false}, {"swimming", false}, {"feetContact", 0}, {"protected", false},
                 {"size", 0}, {"platform", PlatformUnderPlayer()}};
  if (engine::GameObject* p = gm.player.get()) {
    engine::Vec3 pos = p->transform().position();
    player["x"] = pos.x;
    player["y"] = pos.y;
    if (auto* rb = p->GetComponent<engine::Rigidbody2D>()) {
      player["vx"] = rb->velocity().x;
      player["vy"] = rb->velocity().y;
    }
  }
  // The controller is looked up apart from the player object above, so either half can be filled
  // without the other.
  if (PlayerController* pc = gm.playerController.get()) {
    player["lifes"] = pc->GetLifesCount();
    player["size"] = pc->GetLifesCount();
    player["dead"] = pc->GetDead();
    player["finished"] = pc->isLevelFinished();
    player["swimming"] = pc->GetSwimming();
    player["feetContact"] = pc->GetFeetContact();
    player["protected"] = pc->GetProtected();
    j["time"] = pc->GetTime();
  }
  if (!j.contains("time")) j["time"] = 0;
  j["player"] = player;
  j["score"] = gm.score;
  j["coins"] = gm.coins;
  j["maxScore"] = gm.maxScore;
  j["enemies"] = LivingEnemies();
  j["kills"] = gm.kills;
  j["weapons"] = {{"laser", gm.LeaserVal},
                  {"bomb", gm.BombVal},
                  {"flame", gm.FlameVal},
                  {"unlimited", StaticStrings::UnlimitedWeapons}};
  j["blocks"] = gm.blocks;
  // A negative count leaves the key out altogether, so readers must test for "boss" and not expect
  // -1.
  if (gm.bossLifes >= 0) j["boss"] = gm.bossLifes;
  // Reached in this run, or the run restarted from one; finishing the level clears the
  // level's record but not what happened.
  const PlayerController* runner = gm.playerController.get();
  j["checkpoint"] = gm.checkpointReached || (runner && runner->GetCheckpointTouched());
  // Before the finish: no stars yet, and the best score stored is the one before this run.
  PlayerController* finisher = gm.playerController.get();
  j["stars"] = finisher ? finisher->finishStars() : 0;
  // A negative finish score means the run has not set one, and the score stored for the current
  // level is given.
  j["highScore"] = finisher && finisher->finishHighScore() >= 0
                       ? finisher->finishHighScore()
                       : app_.settings().GetInt(GameManager::LevelKey(StaticStrings::PrefsPoints, gm.CurrentLevel));
  // Stays null without a flag, without its component or with negative progress, which keeps a real
  // 0 distinct from no progress to report.
  json progress = nullptr;
  if (engine::GameObject* flag = app_.scenes().FindWithTag(Tags::FinishFlag))
    if (auto* bar = flag->GetComponent<LevelFinishFlag>(); bar && bar->progress() >= 0) progress = bar->progress();
  j["progress"] = progress;
  j["area"] = gm.playerController ? gm.playerController->AreaName() : "main";
  j["bonusVisits"] = gm.playerController ? gm.playerController->BonusVisits() : 0;
  j["mapBoundsMin"] = gm.mapBoundsMin;
  j["mapBoundsMax"] = gm.mapBoundsMax;
  j["mapWidth"] = gm.mapWidth;
  j["bonusMapPosition"] = gm.bonusMapPosition;
  engine::GameObject* cam = app_.scenes().FindWithTag(Tags::MainCamera);
  j["cameraX"] = cam ? cam->transform().position().x : 0.0f;
  j["panel"] = PanelShown();
  j["quit"] = app_.quitting();  // the game asked to end (the menu's Quit)
  std::string toast;
  if (const GameMenusController* menus = gm.gameMenusController.get(); menus && menus->StoreGUI)
    if (auto* store = menus->StoreGUI->GetComponent<StoreGUIController>()) toast = store->newestToast();
  j["toast"] = toast;
  // The speedrun clock, in seconds to the hundredth; the best is the level's stored one.
  int best = app_.settings().GetInt(GameManager::LevelKey(SpeedrunTimer::kBestKey, gm.CurrentLevel));
  json speedrun = {{"on", false},
                   {"level", 0.0},
                   {"run", SpeedrunTimer::Hundredths(gm.speedrunRunSeconds) / 100.0},
                   {"best", best > 0 ? json(best / 100.0) : json(nullptr)}};
  // The level's time stays 0.0 unless a timer is found and on; the run's total above is given
  // either way.
  if (engine::GameObject* clock = app_.scenes().Find("SpeedrunTimer"))
    if (const auto* timer = clock->GetComponent<SpeedrunTimer>(); timer && timer->on()) {
      speedrun["on"] = true;
      speedrun["level"] = timer->levelHundredths() / 100.0;
    }
  j["speedrun"] = speedrun;
  std::string music;
  json sounds = json::array();
  // Only the silent audio can be asked what it played, so with another audio system "music" is
  // empty and "sounds" is an empty list.
  if (auto* silent = dynamic_cast<engine::SilentAudio*>(&app_.audio())) {
    if (const engine::AudioClip* m = silent->currentMusic(); m && silent->isMusicPlaying()) music = m->name;
    for (const std::string& s : silent->EffectNames()) sounds.push_back(s);
  }
  j["music"] = music;
  j["sounds"] = sounds;
  // What sounds at what level: the menu's switch (listener), the options' mix beneath it.
  const engine::AudioSystem& audio = app_.audio();
  j["volume"] = {{"listener", audio.listenerVolume()},
                 {"music", audio.musicLevel()},
                 {"effects", audio.effectsLevel()},
                 {"heardMusic", audio.heardMusicVolume()},
                 {"heardEffects", audio.heardEffectVolume(1)}};
  // The options as they act now (the window's state, not only what is stored).
  const engine::SettingsStore& stored = app_.settings();
  const engine::Platform* platform = ctx.platform;
  json controls = {{"mode", GameOptions::TouchModeName(GameOptions::Touch(stored))},
                   {"shown", false},
                   {"size", GameOptions::TouchSize(stored)},
                   {"opacity", GameOptions::TouchOpacity(stored)}};
  if (const GameMenusController* menus = gm.gameMenusController.get(); menus && menus->ControlsGUI)
    if (const auto* c = menus->ControlsGUI->GetComponent<OnScreenControls>()) controls["shown"] = c->shown();
  const OptionsGUIController* options = nullptr;
  if (engine::GameObject* holder = app_.scenes().Find("OptionsController"))
    options = holder->GetComponent<OptionsGUIController>();
  // The button the keys would press now, "" when none shows the focus.
  const auto* focus = app_.scenes().active().FindObjectOfType<engine::FocusNavigator>();
  j["focus"] = focus ? focus->focusedName() : std::string();
  // What each action is bound to now (the runner's own key names never change).
  json bindings = json::object();
  const engine::KeyBindings& bound = app_.input().bindings();
  for (const GameBindings::Action& a : GameBindings::kActions) {
    json keys = json::array(), pad = json::array();
    // Codes without a name are left out, so an action may show fewer keys than it has slots, or an
    // empty list.
    for (std::int32_t code : bound.keyboard[static_cast<std::size_t>(a.key)])
      if (std::string name = engine::KeyCodeName(code); !name.empty()) keys.push_back(name);
    for (std::int8_t button : bound.pad[static_cast<std::size_t>(a.key)])
      if (std::string name = engine::PadButtonName(button); !name.empty()) pad.push_back(name);
    bindings[a.id] = {{"keys", keys}, {"pad", pad}};
  }
  j["bindings"] = bindings;
  json waiting = nullptr;
  // An empty action name means no rebinding is under way. A name that is not empty proves
  // `options` is set, so the body may use it unchecked.
  if (std::string action = options ? options->waitingAction() : std::string(); !action.empty())
    waiting = {{"action", action}, {"device", options->waitingForPad() ? "pad" : "keys"}};
  j["options"] = {{"open", options && options->isOpen()},
                  {"bindingsOpen", options && options->bindingsOpen()},
                  {"waiting", waiting},
                  {"fullscreen", platform && platform->fullscreen()},
                  {"vsync", platform && platform->vsync()},
                  {"frameRateCap", platform ? platform->targetFrameRate() : 0},
                  {"speedrunTimer", GameOptions::SpeedrunTimer(stored)},
                  {"controls", controls}};
  json prefs = json::object();
  for (const auto& [k, v] : app_.settings().All()) {
    // Values are either int or string here; with a third type std::get would throw, so a new one
    // needs its own branch.
    if (const int* i = std::get_if<int>(&v)) prefs[k] = *i;
    else prefs[k] = std::get<std::string>(v);
  }
  j["prefs"] = prefs;
  j["settings"] = AdsServerSettings::SettingsJson();
  json errors = json::array();
  for (const auto& p : app_.settings().Problems())
    errors.push_back({{"what", p.what}, {"file", p.file}, {"reason", p.reason}});
  j["errors"] = errors;
  json opened = json::array();
  // Addresses come from the headless platform alone; on another one the list is empty.
  if (auto* headless = dynamic_cast<const engine::HeadlessPlatform*>(ctx.platform))
    for (const std::string& url : headless->openedUrls()) opened.push_back(url);
  j["openedUrls"] = opened;
  j["opened"] = opened;  // the same addresses, under the name the advert work uses
  json adverts = json::array();
  if (const engine::AdServices* ads = ctx.ads)
    for (const engine::AdRecord& r : ads->records())
      adverts.push_back({{"kind", engine::AdKindName(r.kind)},
                         {"network", r.network},
                         {"location", r.location},
                         {"result", engine::AdResultName(r.result)}});
  j["adverts"] = adverts;
  // -1 keeps the output on one line, and `false` leaves non-ASCII text unescaped. Bytes that are
  // not valid UTF-8, perhaps from a stored text, become the replacement character, where the
  // default handler would throw and lose the whole summary.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
