#include "game/scenes/GameInterface.h"

#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/ABButtonsController.h"
#include "game/player/AB_ButtonClick.h"
#include "game/player/DPadTouchController.h"
#include "game/scenes/OptionsInterface.h"
#include "game/scenes/UiLayout.h"
#include "game/startup/LoadGame.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/AnimateStartGame.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/LoadingCanvas.h"
#include "game/ui/OnScreenControls.h"
#include "game/ui/OptionsGUIController.h"
#include "game/ui/RateGUIController.h"
#include "game/ui/SpeedrunTimer.h"
#include "game/ui/StoreGUIController.h"
#include "game/ui/ToastController.h"
#include "game/ui/tam_btn.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::Text::Alignment;

namespace {

using namespace ui_layout;

/// One HUD bar: a frame, the filled picture inside its track, the icon over its left end,
/// the caption under it and the bar's number at the right of the caption's row. Returns
/// the caption; `fill` receives the filled picture and `number` the number's label.
GameObject& HudBar(Layout& ui, GameObject& hud, const std::string& kind, const std::string& caption, float x,
                   engine::Handle<GameObject>& fill, engine::Handle<GameObject>& number, int shown) {
  // The frame picture is 288 x 48 with its track 8 px in; drawn at 240 x 40.
  constexpr Vec2 kFrame{240, 40};
  constexpr float kTrackInset = 8.0f * 240.0f / 288.0f;
  GameObject& frame = ui.Node(hud, kind + "Bar", kTopLeft, kTopLeft, {x + 44, -22}, kFrame);
  ui.Picture(frame, "sprites/ui/hud/bar_frame_0");
  GameObject& front = ui.Cover(frame, kind + "FrontImg", kTrackInset);
  auto& image = ui.Picture(front, "sprites/ui/hud/fill_" + kind + "_0");
  image.type = engine::Image::Type::Filled;
  image.fillAmount = kind == "time" ? 1.0f : 0.0f;
  fill = &front;
  ui.Picture(ui.Node(hud, kind + "Icon", kTopLeft, kTopLeft, {x, -12}, {60, 60}), "sprites/ui/hud/icon_" + kind + "_0");
  // The caption's row lies on a light plate: the ink reads over the dark backgrounds of
  // the castles and the rooms under ground as well as over the sky.
  ui.Picture(ui.Node(hud, kind + "Plate", kTopLeft, kTopLeft, {x + 54, -61}, {238, 30}), "sprites/ui/hud/caption_plate_0");
  // One line on the plate: of the store's "Coins:" over the total only the caption shows,
  // the number beside it being the total.
  GameObject& text = ui.Node(hud, kind + "Text", kTopLeft, kTopLeft, {x + 62, -64}, {110, 28});
  ui.Label(text, caption, 20, kInk, Align::UpperLeft).SetTruncate(true);
  // Under the bar's right half, clear of the caption's box; a long number shrinks to stay
  // in its box.
  GameObject& value = ui.Node(hud, kind + "Number", kTopLeft, kTopLeft, {x + 176, -64}, {108, 26});
  ui.Label(value, std::to_string(shown), 20, kInk, Align::UpperRight).SetBestFit(true, 10, 20);
  number = &value;
  return text;
}

/// How far the player has come: his marker and the flag's run along a track (the flag's
/// component places both and scales the track to fit), the percentage beside it.
GameObject& BuildProgressBar(Layout& ui, GameObject& hud) {
  GameObject& bar = ui.Node(hud, "ProgressBar", {0.5f, 1}, {0.5f, 1}, {-30, -122}, {416, 24});
  ui.Picture(bar, "sprites/ui/hud/progress_track_0");
  // The markers' track starts and ends 12 units in, where the groove is round.
  GameObject& track = ui.Node(bar, "ProgressTrack", {0, 0.5f}, {0, 0.5f}, {12, 0}, {392, 0});
  GameObject& flag = ui.Node(track, "FlagMarker", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36});
  ui.Picture(flag, "sprites/ui/hud/marker_flag_0");
  flag.SetTag(Tags::finalmap);
  GameObject& player = ui.Node(track, "PlayerMarker", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36});
  ui.Picture(player, "sprites/ui/hud/marker_player_0");
  player.SetTag(Tags::playermap);
  ui.Picture(ui.Node(bar, "CompletedPlate", {1, 0.5f}, {0, 0.5f}, {6, 0}, {74, 30}), "sprites/ui/hud/caption_plate_0");
  GameObject& label = ui.Node(bar, "CompletedText", {1, 0.5f}, {0, 0.5f}, {14, 0}, {90, 36});
  ui.Label(label, "", 22, kInk, Align::MiddleLeft);
  label.SetTag(Tags::completed);
  return bar;
}

/// The touch controls: the direction pad at the lower left (its pivot at its centre, so
/// its halves split at x = 0 and the squat band is 80 units and more below it), and the
/// A (fire and run) and B (jump) buttons at the lower right. The A button's picture is
/// the fire button the player dims while he cannot shoot.
void BuildControls(Layout& ui, GameObject& controls) {
  const std::string dir = "sprites/ui/touch/";
  GameObject& pad = ui.Node(controls, "DPad", {0, 0}, kCentre, {40 + 128, 40 + 128}, {256, 256});
  ui.Picture(pad, dir + "dpad_0", kWhite, true);
  auto& dpad = pad.AddComponent<DPadTouchController>();
  dpad.normalSprite = ui.sprites.Get(dir + "dpad_0");
  dpad.leftArrow = ui.sprites.Get(dir + "dpad_left_0");
  dpad.rightArrow = ui.sprites.Get(dir + "dpad_right_0");
  dpad.downArrow = ui.sprites.Get(dir + "dpad_down_0");

  GameObject& main = ui.Node(controls, "AB_Buttons", {1, 0}, {1, 0}, {-30, 20}, {380, 200});
  auto& ab = main.AddComponent<ABButtonsController>();
  struct Entry {
    const char* name;
    const char* picture;
    Vec2 at;
    bool a;
  };
  for (const Entry& e : {Entry{"A_Button", "button_a", {-270, 80}, true}, Entry{"B_Button", "button_b", {-90, 100}, false}}) {
    GameObject& b = ui.Node(main, e.name, {1, 0}, kCentre, e.at, {160, 160});
    ui.Picture(b, dir + e.picture + "_0", kWhite, true);
    auto& click = b.AddComponent<AB_ButtonClick>();
    click.AButton = e.a;
    click.AB_ButtonMain = &main;
    click.pressedSprite = ui.sprites.Get(dir + e.picture + "_pressed_0");
    (e.a ? ab.A_Button : ab.B_Button) = &b;
  }
  ab.A_Button->SetTag(Tags::Bullet_Button);
  auto& look = controls.AddComponent<OnScreenControls>();
  look.pad = &pad;
  look.buttons = &main;
}

/// The special weapons' buttons in a row over the A and B buttons, each with its counter
/// on a badge at its lower right (the player fills the counters in). One tam_btn serves
/// the three; the objects are named as they are tagged, so scripts click them by name.
GameObject& BuildWeaponButtons(Layout& ui, GameObject& hud) {
  constexpr float kSize = 112, kGap = 18;
  GameObject& row = ui.Node(hud, "WeaponButtons", {1, 0}, {1, 0}, {-36, 262}, {3 * kSize + 2 * kGap, kSize});
  auto& weapons = row.AddComponent<tam_btn>();
  struct Entry {
    const char* tag;
    const char* icon;
    const char* labelTag;
    void (tam_btn::*click)();
  };
  float x = 0;
  for (const Entry& e : {Entry{Tags::Leaser_Button, "weapon_laser_0", Tags::LeaserVal, &tam_btn::L_btn_Clicke},
                         Entry{Tags::Fire_Button, "weapon_flame_0", Tags::FlameVal, &tam_btn::F_btn_Clicked},
                         Entry{Tags::bomb_Button, "weapon_bomb_0", Tags::BombVal, &tam_btn::C_btn_Clicked}}) {
    GameObject& button = ui.Node(row, e.tag, {0, 0.5f}, {0, 0.5f}, {x, 0}, {kSize, kSize});
    ui.Picture(button, std::string("sprites/ui/touch/") + e.icon, kWhite, true);
    button.SetTag(e.tag);
    button.AddComponent<engine::Button>().AddCall(weapons, e.click);
    GameObject& badge = ui.Node(button, std::string(e.labelTag) + "Badge", {1, 0}, {1, 0}, {10, -6}, {56, 44});
    ui.Picture(badge, "sprites/ui/touch/badge_0");
    GameObject& label = ui.Cover(badge, e.labelTag);
    ui.Label(label, "", 26, kWhite);
    label.SetTag(e.labelTag);
    x += kSize + kGap;
  }
  return row;
}

/// The HUD; gives back the weapons' row, which the on-screen controls keep clear of.
GameObject& BuildHud(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& hud = ui.Cover(root, "MainGUI");
  m.MainGUI = &hud;
  m.TimeText = &HudBar(ui, hud, "time", "Time", 16, m.TimeFrontImg, m.TimeNumber, StaticStrings::TimeForLevel);
  m.ScoreText = &HudBar(ui, hud, "score", "Score", 346, m.ScoreFrontImg, m.ScoreNumber, 0);
  m.CoinsText = &HudBar(ui, hud, "coins", "Coins", 676, m.coinsFrontImg, m.CoinsNumber, 0);
  m.ProgressBar = &BuildProgressBar(ui, hud);
  GameObject& weapons = BuildWeaponButtons(ui, hud);
  for (auto [name, icon, x, method] :
       {std::tuple{"PauseButton", "pause_0", -16.0f, &GameMenusController::PauseGame},
        std::tuple{"StoreButton", "store_0", -108.0f, &GameMenusController::ShowStoreGUI}}) {
    GameObject& go = ui.Node(hud, name, kTopRight, kTopRight, {x, -12}, {80, 80});
    ui.Picture(go, std::string("sprites/ui/icons/") + icon, kWhite, true);
    ui.Clicking(go.AddComponent<engine::Button>()).AddCall(m, method);
    if (method == &GameMenusController::ShowStoreGUI) m.StoreButton = &go;
  }
  return weapons;
}

/// The speedrun clock at the upper right, under the pause and store buttons and clear of
/// the progress bar; outside the HUD, so it goes on showing the final time when the HUD
/// hides at the finish. It hides itself while it is switched off.
SpeedrunTimer& BuildSpeedrunTimer(Layout& ui, GameObject& root) {
  GameObject& box = ui.Node(root, "SpeedrunTimer", kTopRight, kTopRight, {-16, -100}, {300, 64});
  auto& timer = box.AddComponent<SpeedrunTimer>();
  // On a light plate, as the HUD's captions: the ink reads over the dark levels too.
  ui.Picture(ui.Node(box, "SpeedrunPlate", kTopRight, kTopRight, {10, 4}, {264, 72}), "sprites/ui/hud/caption_plate_0");
  GameObject& level = ui.Node(box, "SpeedrunLevelText", kTopRight, kTopRight, {0, 0}, {300, 36});
  ui.Label(level, "0:00.00", 32, kInk, Align::UpperRight);
  GameObject& run = ui.Node(box, "SpeedrunRunText", kTopRight, kTopRight, {0, -38}, {300, 24});
  ui.Label(run, "", 18, kInk, Align::UpperRight);
  timer.levelText = &level;
  timer.runText = &run;
  return timer;
}

void BuildHurryUp(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& banner = ui.Node(root, "HurryUpGUI", {0.5f, 1}, {0.5f, 1}, {0, -130}, {520, 100});
  ui.Picture(banner, "", kDim);
  GameObject& text = ui.Cover(banner, "HurryUpText");
  ui.Label(text, StaticStrings::hurryUpText, 60, kYellow);
  m.HurryUpGUI = &banner;
  m.HurryUpText = &text;
}

void BuildGetReady(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& panel = ui.Cover(root, "GetReadyGUI");
  auto& start = panel.AddComponent<AnimateStartGame>();
  // A band through the middle of the screen, edged above and below; the level shows
  // around it.
  GameObject& band = ui.scene.CreateObject("Band", &panel.transform());
  band.AddComponent<engine::RectTransform>().Set({0, 0.5f}, {1, 0.5f}, kCentre, {0, 0}, {0, 210});
  ui.Picture(band, "", kDim);
  start.top = ui.Strip(band, "Top", true, 8, kOrange).GetComponent<engine::Image>();
  start.bottom = ui.Strip(band, "Bottom", false, 8, kOrange).GetComponent<engine::Image>();
  GameObject& text = ui.Cover(band, "GetReadyText");
  ui.Label(text, StaticStrings::getReadyText, 64, kWhite);
  start.GUI = &root;
  start.text = &text;
  m.GetReadyGUI = &panel;
}

void BuildPause(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& screen = ui.Screen(root, "PauseGUI");
  GameObject& panel = ui.Panel(screen, "PausePanel", {600, 400});
  GameObject& title = ui.Box(panel, "PauseText", {0, 105}, {520, 90});
  ui.Label(title, StaticStrings::pauseText, 64, kOrange);
  ui.IconButton(panel, "ResumeButton", "play_0", {-201, -55}, 112).AddCall(m, &GameMenusController::ResumeGame);
  ui.IconButton(panel, "PauseRestartButton", "restart_0", {-67, -55}, 112).AddCall(m, &GameMenusController::RestartLevel);
  ui.IconButton(panel, "PauseMenuButton", "menu_0", {67, -55}, 112).AddCall(m, &GameMenusController::GoToMenu);
  // The options panel is built over every other panel; the button is tied to it then.
  m.PauseOptionsButton = &ui.IconButton(panel, "PauseOptionsButton", "options_0", {201, -55}, 112).gameObject();
  m.PauseGUI = &screen;
  m.PauseText = &title;
  screen.SetActive(false);
}

void BuildTimeout(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& screen = ui.Screen(root, "TimeoutGUI");
  GameObject& panel = ui.Panel(screen, "TimeoutPanel", {600, 400});
  GameObject& title = ui.Box(panel, "TimeoutText", {0, 105}, {540, 90});
  ui.Label(title, StaticStrings::timeoutText, 60, kRed);
  ui.IconButton(panel, "TimeoutRestartButton", "restart_0", {-90, -30}, 120)
      .AddCall(m, &GameMenusController::RestartLevel);
  ui.IconButton(panel, "TimeoutMenuButton", "menu_0", {90, -30}, 120).AddCall(m, &GameMenusController::GoToMenu);
  // The skip-level offer: shown by the game-over panel only when a rewarded video is
  // ready; once the video has rewarded, the next-level button takes its place.
  engine::Button& watch =
      ui.TextButton(panel, "WatchVideoButton", "Skip level", {0, -145}, {240, 64});
  watch.gameObject().SetTag(Tags::WatchVideoButton);
  watch.transform().SetLocalScale({0, 0, 0});
  watch.AddCall(m, &GameMenusController::SHowRewardedVideoClicked);
  engine::Button& next =
      ui.TextButton(panel, "NextLevelButtonForRewarded", "Next level", {0, -145}, {240, 64});
  next.gameObject().SetTag(Tags::NextLevelButtonForRewarded);
  next.transform().SetLocalScale({0, 0, 0});
  next.AddCall(m, &GameMenusController::AfterRewardedVideoHandller);
  m.TimeoutGUI = &screen;
  m.TimeoutText = &title;
  screen.SetActive(false);
}

void BuildLevelFinish(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& screen = ui.Screen(root, "LevelFinishGUI");
  GameObject& panel = ui.Panel(screen, "LevelFinishPanel", {690, 500});
  GameObject& title = ui.Box(panel, "LevelCompleteText", {0, 180}, {620, 70});
  ui.Label(title, StaticStrings::levelCompleteText, 52, kOrange);
  // Star 0 is earned by every finished level: laid out lit.
  m.StarEnabledSprite = "sprites/ui/stars/star_on_0";
  for (int i = 0; i < 3; ++i) {
    float size = i == 1 ? 116.0f : 96.0f;
    GameObject& star = ui.Box(panel, "Star" + std::to_string(i), {(i - 1) * 120.0f, i == 1 ? 96.0f : 84.0f}, {size, size});
    ui.Picture(star, i == 0 ? m.StarEnabledSprite : "sprites/ui/stars/star_off_0");
    m.LevelFinishStars.push_back(&star);
  }
  GameObject& score = ui.Box(panel, "ScoreLevelFinishText", {0, -4}, {560, 84});
  ui.Label(score, StaticStrings::scoreLevelCompleteText + "\n0", 32, kInk);
  GameObject& high = ui.Box(panel, "HighscoreText", {0, -70}, {560, 40});
  ui.Label(high, StaticStrings::highscoreText, 26, kRed);
  high.SetActive(false);
  // The three buttons are direct children of the panel's root, clickable once the score
  // count is over.
  struct Entry {
    const char* name;
    const char* icon;
    float x;
    void (GameMenusController::*method)();
    engine::Handle<GameObject>* field;
  };
  for (const Entry& e :
       {Entry{"RestartButton", "restart_0", -130, &GameMenusController::RestartLevel, &m.levelCompleteRestartButton},
        Entry{"MenuButton", "menu_0", 0, &GameMenusController::GoToMenu, &m.levelCompleteMenuButton},
        Entry{"NextLevelButton", "next_0", 130, &GameMenusController::LoadNextLevel,
              &m.levelCompleteNextLevelButton}}) {
    engine::Button& b = ui.IconButton(screen, e.name, e.icon, {e.x, -166}, 104);
    b.AddCall(m, e.method);
    b.SetInteractable(false);
    *e.field = &b.gameObject();
  }
  m.LevelFinishGUI = &screen;
  m.LevelCompleteText = &title;
  m.ScoreLevelFinishText = &score;
  m.HighscoreText = &high;
  screen.SetActive(false);
}

/// One store card: the frame with the item's picture in its window, the "Title" under it
/// and the "Price" on the ribbon. The card is the button, so it carries the item's name.
engine::Button& StoreItem(Layout& ui, GameObject& row, const char* name, const std::string& picture, float x) {
  // The frame is 256 x 320, drawn at 180 x 225: its window's centre is 44 px above the
  // middle, the title 72 px and the ribbon 112 px below it.
  constexpr float k = 180.0f / 256.0f;
  GameObject& card = ui.Box(row, name, {x, 0}, {256 * k, 320 * k});
  ui.Picture(card, "sprites/ui/store/item_frame_0", kWhite, true);
  auto& b = ui.Clicking(card.AddComponent<engine::Button>());
  ui.Picture(ui.Box(card, "Picture", {0, 44 * k}, {120 * k, 120 * k}), picture);
  ui.Label(ui.Box(card, "Title", {0, -72 * k}, {236 * k, 40 * k}), "", 20, kInk).SetBestFit(true, 12, 20);
  // Right of the ribbon's coin, so a long label ("Watch Video") shrinks instead of covering it.
  ui.Label(ui.Box(card, "Price", {21 * k, -112 * k}, {166 * k, 36 * k}), "", 20, kInk).SetBestFit(true, 12, 20);
  return b;
}

void BuildStore(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& screen = ui.Screen(root, "StoreGUI");
  auto& store = screen.AddComponent<StoreGUIController>();
  // The world's picture that the loading panel chose fills the screen behind the panel.
  GameObject& background = ui.Cover(screen, "Background");
  ui.Picture(background, "", kWhite, true).SetEnabled(false);  // until the picture is known
  GameObject& panel = ui.Panel(screen, "StorePanel", {1080, 600});
  ui.Label(ui.Box(panel, "StoreTitle", {0, 228}, {560, 70}), "STORE", 52, kOrange);
  GameObject& coins = ui.Box(panel, "Coins", {0, 170}, {560, 44});
  ui.Label(coins, StaticStrings::coinsText, 30, kInk);
  ui.IconButton(panel, "StoreCloseButton", "close_0", {498, 258}, 84).AddCall(m, &GameMenusController::ResumeGame);

  GameObject& row = ui.Box(panel, "Items", {0, -20}, {1000, 240});
  constexpr float kStep = 196;
  const auto item = [&](const char* name, const std::string& picture, float x, void (StoreGUIController::*buy)()) {
    engine::Button& b = StoreItem(ui, row, name, picture, x);
    if (buy) b.AddCall(store, buy);
    return &b.gameObject();
  };
  store.Strawberry = item("Strawberry", "sprites/objects/strawberry/idle_0", -2 * kStep, &StoreGUIController::BuyStrawberry);
  store.Lollipop = item("Lollipop", "sprites/objects/lollipop/idle_0", -kStep, &StoreGUIController::BuyLollipop);
  store.Shield = item("Shield", "sprites/objects/shield/idle_0", 0, &StoreGUIController::BuyShield);
  store.ShowHiddenBlocks =
      item("ShowHiddenBlocks", "sprites/ui/store/reveal_0", kStep, &StoreGUIController::BuyHiddenBlocks);
  // Only labelled: nothing gives the coins a video would.
  store.WatchVideoCoins = item("WatchVideoCoins", "sprites/ui/store/video_0", 2 * kStep, nullptr);

  store.background = &background;
  store.Coins = &coins;
  GameObject& toasts = ui.Box(panel, "Toasts", {0, -218}, {480, 80});
  store.toastParent = &toasts;
  m.StoreGUI = &screen;
  screen.SetActive(false);
}

void BuildRateDialog(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& screen = ui.Screen(root, "RateGUI");
  auto& rate = screen.AddComponent<RateGUIController>();
  GameObject& dialog = ui.Box(screen, "RateDialog", {0, 0}, {600, 375});
  ui.Picture(dialog, "sprites/ui/dialog/dialog_0", kWhite, true);
  GameObject& text = ui.Box(dialog, "RateText", {0, 40}, {520, 150});
  ui.Label(text, StaticStrings::RateDialogText, 30, kInk, Align::MiddleCenter, false).SetWrap(true);
  engine::Button& ok = ui.TextButton(dialog, "RateOkButton", StaticStrings::RateDialogOkText, {-175, -105}, {160, 60});
  ok.AddCall(rate, &RateGUIController::OpenStore);
  engine::Button& later =
      ui.TextButton(dialog, "RateLaterButton", StaticStrings::RateDialogLaterText, {0, -105}, {160, 60});
  later.AddCall(rate, &RateGUIController::LaterShow);
  engine::Button& never =
      ui.TextButton(dialog, "RateNeverButton", StaticStrings::RateDialogNeverText, {175, -105}, {160, 60});
  never.AddCall(rate, &RateGUIController::NeverShow);
  rate.text = &text;
  rate.okButton = &ok.gameObject();
  rate.laterButton = &later.gameObject();
  rate.neverButton = &never.gameObject();
  rate.gui = &screen;
  m.RateGUI = &screen;
}

GameObject& BuildLoading(Layout& ui, GameObject& root, GameMenusController& m) {
  GameObject& panel = ui.Cover(root, "LoadingGUI");
  auto& loading = panel.AddComponent<LoadingCanvas>();
  GameObject& picture = ui.Cover(panel, "Background");
  ui.Picture(picture, "", kWhite, true);  // the world's picture is chosen at start
  // The pictures keep their upper middle calm for the caption.
  GameObject& text = ui.Node(panel, "LoadingText", {0.5f, 1}, {0.5f, 1}, {0, -120}, {700, 110});
  ui.Label(text, StaticStrings::loadingText, 72, kInk);
  loading.background = &picture;
  loading.text = &text;
  for (int world = 1; world <= 4; ++world) loading.backgrounds.push_back("backgrounds/loading_world" + std::to_string(world));
  m.LoadingGUI = &panel;
  return panel;
}

}  // namespace

void RegisterInterfaceTemplates(engine::TemplateRegistry& t) {
  // A toast: the dark band with its words, popping in over whatever parent it is given.
  t.Register("Toast", [](GameObject& go) {
    Layout ui{go.scene(), engine::SpriteLibrary::Of(go.scene().manager())};
    go.AddComponent<engine::RectTransform>().Set(kCentre, kCentre, kCentre, {0, 0}, {480, 80});
    ui.Picture(go, "sprites/ui/store/toast_0");
    GameObject& label = ui.Cover(go, "Text", 12);
    ui.Label(label, "", 30, kWhite).SetBestFit(true, 14, 30);
    go.AddComponent<ToastController>().text = &label;
  });
}

void BuildGameInterface(engine::Scene& scene, GameMenusController& menus) {
  Layout ui{scene, engine::SpriteLibrary::Of(scene.manager())};
  ui.ClickSounds();
  GameObject& root = ui.CanvasRoot("GUIS", 10);  // by width: the HUD row always fits
  menus.GUIS = &root;

  // Drawn in this order, each over the ones before.
  menus.ControlsGUI = &ui.Cover(root, "ControlsGUI");
  BuildControls(ui, *menus.ControlsGUI);
  GameObject& weapons = BuildHud(ui, root, menus);
  if (auto* look = menus.ControlsGUI->GetComponent<OnScreenControls>()) look->weapons = &weapons;
  SpeedrunTimer& clock = BuildSpeedrunTimer(ui, root);
  BuildHurryUp(ui, root, menus);
  BuildGetReady(ui, root, menus);
  clock.getReady = menus.GetReadyGUI;
  BuildPause(ui, root, menus);
  BuildTimeout(ui, root, menus);
  BuildLevelFinish(ui, root, menus);
  BuildStore(ui, root, menus);
  BuildRateDialog(ui, root, menus);
  GameObject& loading = BuildLoading(ui, root, menus);
  OptionsGUIController& options = BuildOptionsPanel(ui, root);
  menus.Options = &options;
  if (GameObject* button = menus.PauseOptionsButton.get())
    button->GetComponent<engine::Button>()->AddCall(options, &OptionsGUIController::ShowOptions);
  // Keys and a pad work the panels while one is up; during play they are the player's.
  // Escape (and a pad's B) stays with the menus controller, which knows what it closes.
  auto& focus = root.AddComponent<engine::FocusNavigator>();
  focus.preferred = {"WalkLeftKeys", "MusicDown",  "ResumeButton",         "NextLevelButton", "NextLevelButtonForRewarded",
                     "RestartButton",
                     "RateOkButton", "TimeoutRestartButton", "Strawberry"};
  focus.backKeys = false;
  menus.Focus = &focus;
  focus.enabled = [m = engine::Handle<GameMenusController>(&menus), o = engine::Handle<OptionsGUIController>(&options)] {
    const GameMenusController* c = m.get();
    const OptionsGUIController* opt = o.get();
    return (c && c->guiActive()) || (opt && opt->isOpen());
  };
  if (auto* start = menus.GetReadyGUI ? menus.GetReadyGUI->GetComponent<AnimateStartGame>() : nullptr)
    start->loadingCanvas = &loading;
}

void BuildStartInterface(engine::Scene& scene, LoadGame& load) {
  Layout ui{scene, engine::SpriteLibrary::Of(scene.manager())};
  ui.ClickSounds();
  GameObject& root = ui.CanvasRoot("StartGUI");
  ui.Picture(ui.Cover(root, "Background"), "backgrounds/loading_world1", kWhite, true);
  ui.Label(ui.Box(root, "Title", {0, 150}, {1000, 140}), "Platformer", 110, kOrange);
  // Below the picture's coin trail, on the grass.
  GameObject& status = ui.Box(root, "JustTxt", {0, -300}, {900, 80});
  ui.Label(status, StaticStrings::loadingText, 56, kWhite);
  engine::Button& retry = ui.TextButton(root, "TryAgainBtn", "Try Again", {0, -170}, {360, 110});
  retry.AddCall(load, &LoadGame::Call_CheckForZav3avoz);
  // Hidden until something offers a retry; the check hides it again when it runs.
  retry.transform().SetLocalScale({0, 0, 0});
  load.JustTxt = &status;
  load.TryAgainBtn = &retry.gameObject();
}
