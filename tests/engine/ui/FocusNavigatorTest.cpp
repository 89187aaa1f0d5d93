// The keyboard's focus: which buttons it can reach and in what order, including the
// interface's own list of buttons it looks in (buttons that wake late, kept ones,
// destroyed ones).
#include "engine/ui/FocusNavigator.h"

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Button;
using engine::FocusNavigator;
using engine::GameObject;

struct FocusNavigatorTest : UiFixture {
  FocusNavigator& nav = scene().CreateObject("Focus").AddComponent<FocusNavigator>();
};

TEST_F(FocusNavigatorTest, ACoverWithoutButtonsHandsTheFocusToItsButtonOnceItWakesAndBackWhenItGoes) {
  GameObject& canvas = MakeCanvas();
  ButtonBox(canvas, "Restart", {-200, 0}, {150, 60});
  ButtonBox(canvas, "Menu", {200, 0}, {150, 60});
  Frame();
  ASSERT_TRUE(nav.FocusNext());
  ASSERT_EQ(nav.focusedName(), "Restart");

  // The card covers everything and counts down: no button on it yet.
  GameObject& card = MakeCanvas("Card", 10);
  ImageBox(card, "Screen", {}, {1280, 741});
  GameObject& close = Box(card, "AdClose", {500, 300}, {80, 80});
  close.SetActive(false);
  close.AddComponent<engine::Image>();
  close.AddComponent<Button>();  // wakes only when its object first shows
  scenes.DontDestroyOnLoad(card);  // kept across levels, like an advert's card
  Frames(2);
  EXPECT_EQ(nav.focusedName(), "") << "nothing under the card can be reached";

  close.SetActive(true);
  Frame();
  EXPECT_EQ(nav.focusedName(), "AdClose") << "a button that woke after the others is found";

  scenes.DestroyImmediate(&card);
  Frame();
  EXPECT_EQ(nav.focusedName(), "Restart") << "the focus goes back where it was";
  EXPECT_TRUE(nav.FocusNext());
  EXPECT_EQ(nav.focusedName(), "Menu") << "the card's destroyed button is no longer a candidate";
  EXPECT_TRUE(nav.FocusNext());
  EXPECT_EQ(nav.focusedName(), "Restart");
}

TEST_F(FocusNavigatorTest, ReadingOrderTiesGoToTheLoadedSceneFirstWhicheverButtonWokeFirst) {
  // A button that wakes before there is any interface, put in place afterwards.
  GameObject& early = scene().CreateObject("Early");
  early.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {200, 60});
  early.AddComponent<engine::Image>();
  early.AddComponent<Button>();
  // Two narrow buttons, one over the other and less than a row apart: the reading order
  // cannot tell them apart, so the scenes' order decides. The kept one wakes first.
  GameObject& kept = MakeCanvas("Kept", 10);
  ButtonBox(kept, "KeptButton", {0, -10}, {200, 16});
  scenes.DontDestroyOnLoad(kept);
  GameObject& canvas = MakeCanvas();
  ButtonBox(canvas, "LoadedButton", {0, 10}, {200, 16});
  early.transform().SetParent(&canvas.transform(), false);
  Frame();

  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(nav.FocusNext());
    order.push_back(nav.focusedName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"LoadedButton", "KeptButton", "Early", "LoadedButton"}));
}

}  // namespace
}  // namespace uitest
