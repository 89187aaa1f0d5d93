/*
 * Builds the menu scene's object tree and connects it to the StartGame controller, which receives
 * pointers to the panels and the calls of many of the buttons. BuildMenuInterface creates one
 * Layout kit and passes it through a builder for each panel; the background comes first and the
 * fade last under the menu canvas. World pages and further list entries are made later, through
 * factories that hold their own shared copy of the kit. Panels that start closed are either scaled
 * to zero or made inactive, and whatever opens one must undo that same kind of hiding.
 */
#include "game/scenes/MenuInterface.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ads/AdMobObjectController.h"
#include "game/ads/DialogGUIController.h"
#include "game/scenes/OptionsInterface.h"
#include "game/scenes/UiLayout.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/CookiesGUIController.h"
#include "game/ui/FPSScript.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelectWorldView.h"
#include "game/ui/MenuEffect.h"
#include "game/ui/OptionsGUIController.h"
#include "game/ui/SceneFadeOut.h"
#include "game/ui/StartGame.h"

using namespace ui_layout;

namespace {

/// The world pages are drawn this much larger than their 800-unit layout.
// 1.16: a page's neighbours lie wholly off the 1280-unit view.
constexpr float kPageScale = 1.16f;
/// Height of the band of the scrolling list at the bottom.
constexpr float kListBand = 112;

/// A button calling `method` on a LevelButton of its own (the play button, list arrows).
engine::Button& LevelButtonCaller(Layout& ui, GameObject& go, void (LevelButton::*method)()) {
  // The call is bound to a LevelButton on this same object. None of its sprite or child fields are
  // filled here, so `method` has to work without them.
  auto& level = go.AddComponent<LevelButton>();
  auto& b = ui.Clicking(go.AddComponent<engine::Button>());
  b.AddCall(level, method);
  return b;
}

// Fills the first screen and stores in `menu` the objects that are needed again after the build.
// Positions are offsets from the centre: an 84-unit icon at x = 584 ends at 584 + 42 = 626, inside
// the 640-unit half width.
void BuildMainMenu(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& gui = ui.Cover(root, "MenuGUI");
  menu.MenuGUI = &gui;
  GameObject& logo = ui.Box(gui, "Logo", {0, 304}, {540, 119});
  ui.Picture(logo, "sprites/ui/menu/logo_0");
  ui.Label(ui.Box(logo, "Title", {0, 7}, {480, 86}), "Platformer", 64, kWhite);
  // Sparkles around the title, each starting at its own moment.
  struct Spark { Vec2 pos; float size; };
  // Numbers the sparkles, so their objects get distinct names, MenuEffect0 to MenuEffect3.
  int i = 0;
  for (Spark s : {Spark{{-258, 344}, 46}, Spark{{272, 262}, 40}, Spark{{236, 356}, 30}, Spark{{-300, 268}, 32}}) {
    GameObject& spark = ui.Box(gui, "MenuEffect" + std::to_string(i++), s.pos, {s.size, s.size});
    ui.Picture(spark, "sprites/ui/menu/sparkle_0");
    auto& animator = spark.AddComponent<engine::Animator>();
    animator.AddState("Menu_Effect", "sprites/ui/menu/sparkle_", 4, 0.1f, true);
    spark.AddComponent<MenuEffect>();
  }
  engine::Button& play = ui.TextButton(gui, "PlayButton", "Play", {0, 20}, {330, 116});
  // Play is handled by a LevelButton rather than by `menu`, so the button's object needs that
  // component before the call can be added.
  play.AddCall(play.gameObject().AddComponent<LevelButton>(), &LevelButton::LoadNextLevel_Tam);
  ui.TextButton(gui, "LevelsButton", "Levels", {0, -110}, {250, 84}).AddCall(menu, &StartGame::ShowLevelSelectGUI);
  ui.TextButton(gui, "QuitButton", "Quit", {0, -210}, {200, 72}).AddCall(menu, &StartGame::QuitGame);
  ui.IconButton(gui, "RateButton", "rate_0", {-584, 314}, 84).AddCall(menu, &StartGame::RateButton);
  ui.IconButton(gui, "PrivacyButton", "privacy_0", {-490, 314}, 84).AddCall(menu, &StartGame::privacyOpen_);
  engine::Button& sound = ui.IconButton(gui, "SoundButton", "sound_on_0", {584, 314}, 84);
  sound.AddCall(menu, &StartGame::MuteSounds);
  menu.SoundButton = &sound.gameObject();
  // The order matters: index 0 is the sound-on picture, which the button is built with, and index
  // 1 is the sound-off one.
  menu.soundSprites = {ui.sprites.Get("sprites/ui/icons/sound_on_0"), ui.sprites.Get("sprites/ui/icons/sound_off_0")};
  // Opened once the panel is built, over everything else.
  GameObject& options = ui.IconButton(gui, "OptionsButton", "options_0", {490, 314}, 84).gameObject();
  // No call is added to this button here, because the options controller does not exist yet.
  // BuildMenuInterface reads this pointer back after building the options panel and adds
  // ShowOptions then.
  menu.OptionsButton = &options;
  // Hangs from the top right corner, 112 units down. The icon row's lower edge is at 314 - 42 =
  // 272 above the centre, about 98 units below the top of a 741-unit canvas, so the counter clears
  // it.
  GameObject& fps = ui.Node(gui, "FPS", kTopRight, kTopRight, {-16, -112}, {160, 24});
  ui.Label(fps, "", 16, kWhite, Align::MiddleRight);
  fps.AddComponent<FPSScript>();
}

/// One level button of a world page; InitButton places and names it.
GameObject& PageButton(Layout& ui, GameObject& page) {
  GameObject& go = ui.Box(page, "Level", {0, 0}, {74, 74});
  ui.Picture(go, "sprites/ui/level/unlocked_0", kWhite, true);
  auto& level = go.AddComponent<LevelButton>();
  ui.Clicking(go.AddComponent<engine::Button>()).AddCall(level, &LevelButton::LoadLevel);
  GameObject& text = ui.Box(go, "Text", {0, 5}, {64, 44});
  ui.Label(text, "", 30, kInk);
  GameObject& castle = ui.Box(go, "Castle", {0, 6}, {50, 50});
  ui.Picture(castle, "sprites/objects/finish/castle_0");
  // Hidden by deactivation, while the lock below is hidden by scale; code that shows either one
  // has to use the matching way.
  castle.SetActive(false);
  GameObject& stars = ui.Box(go, "Stars", {0, -33}, {66, 24});
  ui.Picture(stars, "sprites/ui/level/stars_1_0");
  GameObject& lock = ui.Box(go, "locked", {0, 0}, {40, 40});
  ui.Picture(lock, "sprites/ui/icons/lock_0");
  // A zero width hides the lock but leaves its object active. No field of `level` points to it, so
  // it has to be looked up in the tree and its name should stay as it is.
  lock.transform().SetLocalScale({0, 1, 1});
  level.textObject = &text;
  level.castleImage = &castle;
  level.stars = &stars;
  level.lockedSprite = ui.sprites.Get("sprites/ui/level/locked_0");
  // Slot s holds the picture for s + 1 stars: slot 0 is stars_1_0 and slot 2 is stars_3_0. A
  // result of n stars therefore belongs to slot n - 1, and there is no slot for zero stars.
  for (int s = 0; s < 3; ++s)
    level.starsSprites[static_cast<std::size_t>(s)] = ui.sprites.Get("sprites/ui/level/stars_" + std::to_string(s + 1) + "_0");
  return go;
}

/// One world page: the world's picture, its title, the grid and the two arrows.
GameObject& WorldPage(const std::shared_ptr<Layout>& kit, GameObject& strip) {
  Layout& ui = *kit;
  GameObject& page = ui.Box(strip, "WorldPage", {0, 0}, {470, 418});
  auto& view = page.AddComponent<LevelSelectWorldView>();
  GameObject& back = ui.Cover(page, "Background");
  // Starts without a picture; the view receives this object together with the four world pictures
  // to choose from.
  ui.Picture(back, "", kWhite, true);
  // Worlds count from 1 but the list from 0, so world 3's picture is at index 2.
  for (int w = 1; w <= 4; ++w)
    view.backgroundSprites.push_back(ui.sprites.Get("sprites/ui/world_page/world" + std::to_string(w) + "/frame_0"));
  view.BackgroundObject = &back;
  // Buttons are made when this is called, as children of the object passed in. Capturing the
  // shared pointer by value keeps the kit alive for as long as the view holds the factory.
  view.buttonPrefab = [kit](GameObject& p) -> GameObject& { return PageButton(*kit, p); };
  engine::Button& prev = ui.IconButton(page, "PrevWorld", "prev_0", {-284, 0}, 76);
  prev.AddCall(view, &LevelSelectWorldView::PrevWorld);
  engine::Button& next = ui.IconButton(page, "NextWorld", "next_0", {284, 0}, 76);
  next.AddCall(view, &LevelSelectWorldView::NextWorld);
  view.prevButton = &prev.gameObject();
  view.nextButton = &next.gameObject();
  return page;
}

// Builds only the frame of the level selection: the strip stays empty until levelSelectWorldView
// is called with a parent for a new page.
void BuildLevelSelect(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& gui = ui.Cover(root, "LevelSelectGUI");
  menu.LevelSelectGUI = &gui;
  GameObject& strip = ui.Cover(gui, "ButtonsGUI");
  // The scale applies to everything placed in the strip, so a 470-unit page shows about 545 units
  // wide. Offsets inside a page stay in unscaled units.
  strip.transform().SetLocalScale({kPageScale, kPageScale, 1});
  engine::RectTransform::Of(strip).SetAnchoredPosition({0, -8});
  menu.ButtonsGUI = &strip;
  // The page builder outlives this call: the layout kit is kept with it.
  auto kit = std::make_shared<Layout>(ui);
  // `ui` is a local of BuildMenuInterface, so a captured reference to it would dangle once the
  // scene is built. The copy in `kit` is captured instead, and WorldPage passes it on to its
  // button factory.
  menu.levelSelectWorldView = [kit](GameObject& s) -> GameObject& { return WorldPage(kit, s); };
  ui.IconButton(gui, "LevelsBackButton", "menu_0", {-584, 220}, 84).AddCall(menu, &StartGame::ShowMainMenuGUI);
}

/// One entry of the scrolling list: a sign with its first level, and a marker for each
/// of the ten levels it covers.
GameObject& ListEntry(const std::shared_ptr<Layout>& kit, GameObject& list) {
  Layout& ui = *kit;
  // Centred at x = 500 and 900 wide, the entry spans 50 to 950 from its parent's origin. The name
  // ends in an underscore for a number to follow, as in Tam_LevelButton_0.
  GameObject& go = ui.Box(list, "Tam_LevelButton_", {500, 0}, {900, 92});
  ui.Picture(go, "sprites/ui/level/entry_0", kWhite, true);
  auto& entry = go.AddComponent<LevelButton>();
  ui.Clicking(go.AddComponent<engine::Button>()).AddCall(entry, &LevelButton::LoadLevel_Tam);
  // Every entry carries a factory for further entries. The recursion is deferred: ListEntry runs
  // again only when the factory is called, so building one entry does not build an endless chain.
  entry.Tam_buttonPrefab = [kit](GameObject& l) -> GameObject& { return ListEntry(kit, l); };
  ui.Label(ui.Box(go, "Caption", {-384, 22}, {110, 24}), "LEVEL", 16, kWhite);
  ui.Label(ui.Box(go, "Text", {-384, -10}, {110, 46}), "1", 36, kWhite);
  // Markers stand 74 units apart: number 0 is at -276 and number 9 at -276 + 666 = 390. The last
  // one ends at 419, inside the entry's half width of 450, so more markers or wider steps would
  // soon overrun it.
  for (int i = 0; i < LevelButton::kLevelsPerEntry; ++i) {
    GameObject& marker = ui.Box(go, "Marker_" + std::to_string(i), {-276 + 74.0f * i, -4}, {58, 58});
    // The markers are not stored in any field of `entry`; the tag and the numbered name are what
    // identify them.
    marker.SetTag(Tags::TamLevelBtns);
    ui.Picture(marker, "sprites/ui/level/marker_open_0");
  }
  entry.lockedSprite = ui.sprites.Get("sprites/ui/level/marker_locked_0");
  // All three slots get the same picture, so a marker looks alike for one, two or three stars,
  // unlike a page button.
  for (int s = 0; s < 3; ++s)
    entry.starsSprites[static_cast<std::size_t>(s)] = ui.sprites.Get("sprites/ui/level/marker_star_0");
  GameObject& pointer = ui.Box(go, "Pointer_", {0, 48}, {40, 40});
  ui.Picture(pointer, "sprites/ui/level/pointer_0");
  // Built invisible but active; it needs its scale restored to appear.
  pointer.transform().SetLocalScale({0, 0, 0});
  // Created after the markers, as a half-transparent cover over the whole entry. Unlike the page
  // button's lock it starts visible, so an open entry needs it hidden.
  GameObject& lock = ui.Cover(go, "locked", 4);
  ui.Picture(lock, "", Color{0.169f, 0.106f, 0.180f, 0.45f});
  ui.Picture(ui.Box(lock, "Lock", {-384, 0}, {56, 56}), "sprites/ui/icons/lock_0");
  return go;
}

// Lays out the bottom band with one entry and two arrows. Further entries come from the first
// entry's factory, not from this function.
void BuildLevelList(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& band = ui.scene.CreateObject("Tam_LevelSelectGUI", &root.transform());
  // The anchors run along the parent's bottom edge from left to right, so a width of 0 means the
  // full width of the parent, and the pivot at the bottom makes the band grow upwards by
  // kListBand.
  band.AddComponent<engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kListBand});
  ui.Picture(band, "", kDim, true);
  menu.Tam_LevelSelectGUI = &band;
  GameObject& soon = ui.Cover(band, "ComingSoonLevels");
  soon.SetTag(Tags::ComingSoonLevels);
  ui.Label(soon, "More levels soon", 28, kWhite);
  // A point without size at the middle of the band's left edge. Entries are its children and the
  // arrows are not, so moving this one node scrolls the list while the arrows stay put.
  GameObject& levels = ui.Node(band, "Levels", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
  levels.SetTag(Tags::TamLevelsParent);
  menu.Levels = &levels;
  GameObject& first = ListEntry(std::make_shared<Layout>(ui), levels);
  first.SetName("Tam_LevelButton_0");
  // The x values are measured from the band's left edge: the 64-unit arrows cover 8 to 72 and 1208
  // to 1272 of the 1280 units.
  for (auto [name, icon, x, method] :
       {std::tuple{"ListBackButton", "prev_0", 40.0f, &LevelButton::ScrolLevelBack},
        std::tuple{"ListForwardButton", "next_0", 1240.0f, &LevelButton::ScrolLevelForwad}}) {
    GameObject& arrow = ui.Node(band, name, {0, 0.5f}, kCentre, {x, 0}, {64, 64});
    ui.Picture(arrow, std::string("sprites/ui/icons/") + icon, kWhite, true);
    LevelButtonCaller(ui, arrow, method);
  }
}

// Builds the privacy notice closed. Its screen is not stored in a field of `menu`, so the name
// PrivacyPanel is what identifies it.
void BuildPrivacyPanel(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& screen = ui.Screen(root, "PrivacyPanel");
  GameObject& panel = ui.Panel(screen, "PrivacyBox", {640, 420});
  ui.Picture(ui.Box(panel, "PrivacyBadge", {0, 196}, {96, 96}), "sprites/ui/menu/privacy_badge_0");
  ui.Label(ui.Box(panel, "PrivacyTitle", {0, 120}, {520, 56}), "Privacy", 44, kOrange);
  ui.Label(ui.Box(panel, "PrivacyText", {0, 20}, {540, 130}),
           "This game keeps your progress and settings on this device only. Its adverts may use "
           "device identifiers, as the policy of our advertising partners explains.",
           22, kInk, Align::MiddleCenter, false)
      .SetWrap(true);
  ui.TextButton(panel, "PrivacyPolicyButton", "Read the policy", {0, -120}, {300, 72})
      .AddCall(menu, &StartGame::privacyPolicy_);
  // Sits on the panel's corner: its right edge is at 290 + 38 = 328, 8 units beyond the panel's
  // half width of 320.
  ui.IconButton(panel, "PrivacyCloseButton", "close_0", {290, 180}, 76)
      .AddCall(menu, &StartGame::privacyClose_);
  // Closed by scale, so the object stays active and opening it means restoring x and y.
  screen.transform().SetLocalScale({0, 0, 1});
}

// Builds the cookie notice with its controller on the screen object itself. Nothing here hides it,
// so it is open as built.
void BuildCookies(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& screen = ui.Screen(root, "CookiesGUI");
  auto& cookies = screen.AddComponent<CookiesGUIController>();
  GameObject& dialog = ui.Box(screen, "CookiesDialog", {0, 0}, {700, 437});
  ui.Picture(dialog, "sprites/ui/dialog/dialog_0", kWhite, true);
  // Under the dialog's frame, clear of the message below.
  GameObject& title = ui.Box(dialog, "CookiesTitle", {0, 128}, {560, 60});
  ui.Label(title, StaticStrings::cookiesDialogTitle, 42, kOrange);
  GameObject& message = ui.Box(dialog, "CookiesMessage", {0, 16}, {600, 170});
  ui.Label(message, StaticStrings::cookiesDialogMessage, 21, kInk, Align::MiddleCenter, false).SetWrap(true);
  engine::Button& ok =
      ui.TextButton(dialog, "CookiesOkButton", StaticStrings::cookiesOkButton, {-120, -132}, {200, 70});
  ok.AddCall(cookies, &CookiesGUIController::CloseDialog);
  engine::Button& more =
      ui.TextButton(dialog, "CookiesReadMoreButton", StaticStrings::cookiesReadMoreButton, {120, -132}, {200, 70});
  more.AddCall(cookies, &CookiesGUIController::OpenBrowserAndReadMore);
  cookies.TitleText = &title;
  cookies.messageText = &message;
  cookies.okButton = &ok.gameObject();
  cookies.readmoreButton = &more.gameObject();
  // The controller and `menu` both hold this same screen, so closing it through either one affects
  // the other's view of it.
  cookies.gui = &screen;
  menu.CookiesGUI = &screen;
}

// Builds the loading screen, which is handed to `menu` and left inactive until a level is loaded.
void BuildLoading(Layout& ui, GameObject& root, StartGame& menu) {
  GameObject& screen = ui.Screen(root, "LoadingGUI");
  GameObject& panel = ui.Box(screen, "LoadingDialog", {0, 0}, {600, 375});
  ui.Picture(panel, "sprites/ui/dialog/dialog_0", kWhite, true);
  ui.Label(ui.Box(panel, "LoadingText", {0, 100}, {520, 80}), StaticStrings::loadingText, 52, kInk);
  // A child of the panel's root, where the level buttons look for it; over the dialog.
  GameObject& offline = ui.Box(screen, "InternetConnection", {0, 0}, {540, 90});
  ui.Label(offline, "No internet connection\nTrying again...", 26, kRed);
  // Hidden separately from the screen: activating the screen does not reveal this message, which
  // needs its own scale restored.
  offline.transform().SetLocalScale({0, 0, 0});
  ui.TextButton(panel, "LoadingBackButton", "Back", {0, -110}, {200, 70}).AddCall(menu, &StartGame::CancelLoading);
  menu.LoadingGUI = &screen;
  screen.SetActive(false);
}

}  // namespace

namespace {

/// The house-advert dialog in its kept holder ("DialogGUI"): the promoted game's picture,
/// a button to its store page and a close button; laid out closed.
GameObject& BuildHouseAdvertDialog(Layout& ui) {
  const engine::DeploymentSettings* d = ui.scene.manager().context().deployment;
  // Gives an empty string when there are no deployment settings or the name is not among them, so
  // the dialog can be built without a configured server.
  auto text = [d](const char* name) { return d && d->Has(name) ? d->GetString(name) : std::string(); };
  GameObject& holder = ui.CanvasRoot("DialogGUI", 500);
  auto& dialog = holder.AddComponent<DialogGUIController>();
  GameObject& other = ui.Cover(holder, "AdMobObject");
  auto& controller = other.AddComponent<AdMobObjectController>();
  controller.APIUrl = text("houseAdsApiUrl");
  controller.ImageServer = text("houseAdsImageServer");
  dialog.Other = &other;
  GameObject& screen = ui.Screen(other, "HouseAdDialog");
  GameObject& panel = ui.Panel(screen, "HouseAdPanel", {720, 520});
  GameObject& view = ui.Box(panel, "AdView", {0, 40}, {640, 360});
  ui.Picture(view, "", kDim);
  ui.TextButton(panel, "HouseAdStoreButton", "Get it", {-130, -200}, {220, 70})
      .AddCall(controller, &AdMobObjectController::openAppStore);
  ui.TextButton(panel, "HouseAdCloseButton", "Close", {130, -200}, {220, 70})
      .AddCall(controller, &AdMobObjectController::closeAd);
  controller.adView = &view;
  // One object fills both roles, so hiding the loading panel also hides the advert with its
  // buttons.
  controller.loadingPanel = &screen;
  controller.admobAdsObject = &screen;
  // Only the screen is inactive. The two controllers sit on `holder` and `other`, which stay
  // active.
  screen.SetActive(false);
  return holder;
}

}  // namespace

// Fills `menu` as it goes, so `menu` must already exist. The order counts: BuildMainMenu has to
// run before the options button is read back, and later panels are placed after earlier ones under
// the canvas.
void BuildMenuInterface(engine::Scene& scene, StartGame& menu) {
  Layout ui{scene, engine::SpriteLibrary::Of(scene.manager())};
  ui.ClickSounds();
  GameObject& root = ui.CanvasRoot("MenuCanvas");
  ui.Picture(ui.Cover(root, "Background"), "backgrounds/loading_world1", kWhite, true);
  BuildMainMenu(ui, root, menu);
  BuildLevelSelect(ui, root, menu);
  BuildLevelList(ui, root, menu);
  // This dialog has a canvas root of its own and is not a child of MenuCanvas, so changes to the
  // menu's root do not reach it.
  menu.DialogGUI = &BuildHouseAdvertDialog(ui);
  BuildPrivacyPanel(ui, root, menu);
  BuildCookies(ui, root, menu);
  BuildLoading(ui, root, menu);
  OptionsGUIController& options = BuildOptionsPanel(ui, root);
  if (GameObject* button = menu.OptionsButton.get())
    button->GetComponent<engine::Button>()->AddCall(options, &OptionsGUIController::ShowOptions);
  // Keys and a pad work the menu: the focus starts on Play, or on the dialog over it.
  auto& focus = root.AddComponent<engine::FocusNavigator>();
  // These are object names, not pointers, and must match the names given by the builders; renaming
  // a button there drops it from this list without a compile error. The dialogs' buttons come
  // before PlayButton.
  focus.preferred = {"CookiesOkButton", "LoadingBackButton", "PrivacyCloseButton", "WalkLeftKeys", "MusicDown", "PlayButton"};
  focus.backButtons = {"BindingsCloseButton", "OptionsCloseButton", "CookiesOkButton", "PrivacyCloseButton", "LoadingBackButton",
                       "LevelsBackButton"};  // last: the level selection back to Play, Levels and Quit
  // Added last so that it covers all the panels of this canvas.
  GameObject& fade = ui.Cover(root, "SceneFade");
  ui.Picture(fade, "", kInk);
  fade.AddComponent<SceneFadeOut>();
}
