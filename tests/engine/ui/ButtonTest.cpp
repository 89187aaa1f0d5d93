// Buttons: what a click does, how a button looks, and clicking by name.
#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;

/// Stands in for a menu controller whose methods buttons call by name.
class Menus : public engine::Component {
 public:
  // Each method is registered under a string, which is what a button's AddCall by name is matched
  // against. A method left out here can't be reached that way; the first test relies on this with
  // "ResumeGame".
  explicit Menus(std::vector<std::string>* log) : log_(log) {
    Method("PauseGame", &Menus::PauseGame);
    Method("UpdateScoreText", &Menus::UpdateScoreText);
  }
  void PauseGame() { log_->push_back("PauseGame"); }
  // The suffix appears only when reset is true, so the log text shows that both arguments arrived:
  // 500 and true give "UpdateScoreText 500 reset".
  void UpdateScoreText(int score, bool reset) {
    log_->push_back("UpdateScoreText " + std::to_string(score) + (reset ? " reset" : ""));
  }

 private:
  std::vector<std::string>* log_;
};

struct ButtonTest : UiFixture {};

TEST_F(ButtonTest, ClickPlaysTheSoundThenCallsByNameThenListeners) {
  GameObject& controller = scene().CreateObject("GameMenusController");
  controller.AddComponent<Menus>(&log);
  GameObject& canvas = MakeCanvas();
  Button& pause = ButtonBox(canvas, "PauseButton", {}, {100, 100});
  const engine::AudioClip& click = audio.AddClip("buttonClick", 0.1f, engine::ClipKind::Effect);
  pause.clickSound = &click;
  // Added before the two calls yet expected last in the log: calls run first, in the order they
  // were added, and listeners follow.
  pause.AddListener([&] { log.push_back("listener"); });
  pause.AddCall(controller, "UpdateScoreText", {engine::Arg{500}, engine::Arg{true}});
  pause.AddCall(controller, "PauseGame");

  // Goes through pointer input with finger 1, unlike the direct Press() further down, so hit
  // testing is covered as well.
  Tap(1, CentreOf(pause.gameObject()));
  EXPECT_EQ(log, (std::vector<std::string>{"UpdateScoreText 500 reset", "PauseGame", "listener"}));
  EXPECT_EQ(audio.EffectNames(), std::vector<std::string>{"buttonClick"});

  // A method nobody has, and a target that is gone, are logged by name; the click goes on.
  log.clear();
  // Empties the record so that the Contains checks below can only match messages from the coming
  // press.
  engine::Log::ClearRecord();
  GameObject& doomed = scene().CreateObject("StoreGUI");
  // Drops the calls but not the listener, which is why "listener" is still expected at the end.
  pause.RemoveAllCalls();
  pause.AddCall(controller, "ResumeGame");
  pause.AddCall(doomed, "ShowStoreGUI");
  // Destroyed only after the call was added, so the button is left with a call whose target no
  // longer exists. The doomed reference must not be used after this line.
  scenes.DestroyImmediate(&doomed);
  // Press still reports a click although neither call can be carried out.
  EXPECT_TRUE(pause.Press());
  EXPECT_TRUE(engine::Log::Contains("\"GameMenusController\" has the method \"ResumeGame\""));
  EXPECT_TRUE(engine::Log::Contains("\"StoreGUI\" that \"ShowStoreGUI\" was meant for is gone"));
  EXPECT_EQ(log, std::vector<std::string>{"listener"});
}

TEST_F(ButtonTest, ACallByMemberReachesTheRegisteredMethod) {
  GameObject& controller = scene().CreateObject("GameMenusController");
  auto& menus = controller.AddComponent<Menus>(&log);
  GameObject& canvas = MakeCanvas();
  Button& pause = ButtonBox(canvas, "PauseButton", {}, {100, 100});
  // The arguments follow the member pointer directly, without Arg wrappers. With reset false the
  // entry has no suffix: "UpdateScoreText 20".
  pause.AddCall(menus, &Menus::UpdateScoreText, 20, false);
  pause.AddCall(menus, &Menus::PauseGame);
  EXPECT_TRUE(pause.Press());
  EXPECT_EQ(log, (std::vector<std::string>{"UpdateScoreText 20", "PauseGame"}));
}

TEST_F(ButtonTest, LookFollowsPressAndInteractable) {
  GameObject& canvas = MakeCanvas();
  Button& button = ButtonBox(canvas, "A_Button", {}, {100, 100});
  auto& image = *button.gameObject().GetComponent<engine::Image>();
  // The box is centred on the canvas, so a point this close to the window's corner lies outside
  // it.
  const Vec2 on = CentreOf(button.gameObject()), off{10, 10};
  EXPECT_EQ(image.tint(), button.normalColor);

  Press(1, on);
  // Pointer events are followed by a Frame before the look is checked, here and in the steps
  // below.
  Frame();
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image.tint(), button.pressedColor);
  Move(1, off);
  Frame();
  EXPECT_FALSE(button.isPressed()) << "held, but the finger is elsewhere";
  EXPECT_EQ(image.tint(), button.normalColor);
  // No new press is made: the finger was held all along, so sliding back onto the button is enough
  // to bring the pressed look back.
  Move(1, on);
  Frame();
  EXPECT_EQ(image.tint(), button.pressedColor);
  Release(1, on);
  Frame();
  EXPECT_EQ(image.tint(), button.normalColor);

  button.SetInteractable(false);
  // Checked without a Frame in between: SetInteractable changes the tint at once.
  EXPECT_EQ(image.tint(), button.disabledColor);
  Press(1, on);
  Frame();
  EXPECT_EQ(image.tint(), button.disabledColor) << "a disabled button does not look pressed";
  // Finger 1 has to be lifted before the button is enabled again, so that the sprite part starts
  // with a fresh press.
  Release(1, on);
  Frame();
  button.SetInteractable(true);

  // Sprite swap: the pressed picture while held, the image's own picture otherwise.
  engine::SpriteInfo upInfo, downInfo;
  // The infos are filled in by hand, so no picture file is needed. The sprites are built on their
  // addresses, and the checks only compare which sprite is active.
  upInfo.valid = downInfo.valid = true;
  upInfo.size = downInfo.size = {1, 1};
  engine::Sprite up(&upInfo), down(&downInfo);
  image.sprite = up;
  button.transition = Button::Transition::SpriteSwap;
  button.pressedSprite = down;
  Press(1, on);
  Frame();
  // The swap leaves image.sprite alone and changes only what activeSprite() returns, so ending the
  // press is enough to get the old picture back.
  EXPECT_EQ(image.activeSprite(), down);
  button.gameObject().SetActive(false);  // hidden while held: no longer pressed
  // Finger 1 is still down here and no Frame has run, so the press must have been dropped by the
  // deactivation itself.
  button.gameObject().SetActive(true);
  EXPECT_EQ(image.activeSprite(), up);
  EXPECT_FALSE(button.isPressed());
  Release(1, on);
  Frame();
}

TEST_F(ButtonTest, ClickByNamePicksTheFirstUsableButton) {
  GameObject& canvas = MakeCanvas();
  auto make = [&](const char* name) -> Button& {
    Button& b = ButtonBox(canvas, name, {}, {10, 10});
    // The creation order is added because the buttons share one name; the log entry then tells
    // exactly which of them was clicked.
    b.AddListener([this, &b] { log.push_back(b.gameObject().name() + "#" + std::to_string(b.gameObject().creationOrder())); });
    return b;
  };
  Button& inactive = make("NextLevelButton");
  Button& locked = make("NextLevelButton");
  Button& shrunk = make("NextLevelButton");
  // Three separate reasons to be passed over: an inactive object, a button that is not
  // interactable, and a scale of zero.
  inactive.gameObject().SetActive(false);
  locked.SetInteractable(false);
  shrunk.transform().SetLocalScale({0, 0, 0});
  engine::Log::ClearRecord();
  EXPECT_FALSE(engine::ClickButtonByName(scenes, "NextLevelButton"));
  EXPECT_TRUE(engine::Log::Contains("no active, interactable button named \"NextLevelButton\""));
  EXPECT_TRUE(log.empty());

  // Two usable buttons now follow the three unusable ones. The earlier of the two must win, and
  // the single log entry proves that the other was not clicked too.
  Button& first = make("NextLevelButton");
  make("NextLevelButton");
  EXPECT_TRUE(engine::ClickButtonByName(scenes, "NextLevelButton"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "NextLevelButton#" + std::to_string(first.gameObject().creationOrder()));

  // Kept objects count too.
  GameObject& kept = MakeCanvas("KeptCanvas");
  Button& keptButton = ButtonBox(kept, "WatchVideoButton", {}, {10, 10});
  int clicks = 0;
  keptButton.AddListener([&] { ++clicks; });
  // Moves the canvas among the objects that survive a scene load; the search by name has to look
  // there as well as in the current scene.
  scenes.DontDestroyOnLoad(kept);
  EXPECT_TRUE(engine::ClickButtonByName(scenes, "WatchVideoButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine::ClickButtonByName(scenes, "NoSuchButton"));
}

}  // namespace
}  // namespace uitest
