// The on-screen pad and the A and B buttons on the real level scene, pressed through
// the interface's pointer events as fingers and the mouse would: walking by the pad's
// halves, squatting in its lower band, several fingers at once, and the A/B sequences.
#include "engine/render/SpriteRenderer.h"
#include "game/player/ABButtonsController.h"
#include "game/player/DPadTouchController.h"
#include "tests/game/ui/LevelScene.h"

namespace {

using engine::Vec2;
using leveltest::LevelScene;

class TouchControls : public LevelScene {
 protected:
  float Vx() { return Player().GetXVelocity(); }
  float Vy() { return Player().GetYVelocity(); }
  // Name of the picture now drawn on the player, which is how the tests see a squat.
  std::string Shown() {
    return Player().gameObject().FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->sprite().name();
  }
  std::string PadPicture() { return Named("DPad").GetComponent<engine::Image>()->sprite.name(); }
  ABButtonsController& AB() { return *Named("AB_Buttons").GetComponent<ABButtonsController>(); }
  // Counts shots by their sound, over the whole test so far, so a shot still counts after its
  // bullet is gone.
  int Shots() {
    int n = 0;
    for (const std::string& s : audio.EffectNames()) n += s == "shotClip";
    return n;
  }
  // Compares the speed setting, not the movement, so it is true for a player standing still while
  // A is held.
  bool Running() { return Player().GetMoveVelocity() == Player().moveVelocityFast; }
};

TEST_F(TouchControls, ThePadWalksByItsHalvesAndSquatsInItsLowerBand) {
  struct Case {
    // A point on the pad. The cases sit on the borders: x = 0 belongs to the right half and -0.5
    // to the left, while y = -79.9 still walks and -80 already squats.
    Vec2 at;
    float vx;  // the walk's sign, 0 for none
    bool squat;
  };
  for (const Case& c : {Case{{0, 0}, 1, false}, Case{{-0.5f, 0}, -1, false}, Case{{60, 40}, 1, false},
                        Case{{0, -79.9f}, 1, false}, Case{{0, -80}, 0, true}, Case{{-50, -110}, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "at (" << c.at.x << ", " << c.at.y << ")");
    // Starts the level afresh for each case, so that no position or held direction is left from
    // the one before.
    Play(1);
    float x = PlayerAt().x;
    Down(1, On("DPad", c.at));
    Run(0.5);
    if (c.vx > 0) {
      EXPECT_GT(PlayerAt().x, x + 2);
    }
    if (c.vx < 0) {
      EXPECT_LT(PlayerAt().x, x - 2);
    }
    if (c.vx == 0) {
      // Exact on purpose: a squat must not shift the player at all.
      EXPECT_EQ(PlayerAt().x, x);
    }
    EXPECT_EQ(Shown() == "sprites/player/normal/squat_0", c.squat);
    // The squat is asked about first, because its cases have vx 0 and would otherwise fall through
    // to the right-hand picture.
    EXPECT_EQ(PadPicture(), c.squat ? "sprites/ui/touch/dpad_down_0"
                            : c.vx < 0 ? "sprites/ui/touch/dpad_left_0"
                                       : "sprites/ui/touch/dpad_right_0");
    Up(1, On("DPad", c.at));
    Run(0.1);
    EXPECT_EQ(Vx(), 0) << "lifting the finger stops";
    EXPECT_EQ(PadPicture(), "sprites/ui/touch/dpad_0");
  }
}

TEST_F(TouchControls, SlidingTurnsTheWalkButNeverEndsASquat) {
  Play(1);
  EXPECT_FLOAT_EQ(Named("DPad").GetComponent<engine::Image>()->color.a, StaticStrings::UI_Alpha);
  Down(1, On("DPad", {40, 0}));
  Run(0.3);
  EXPECT_GT(Vx(), 0);
  Move(1, On("DPad", {-40, 0}));
  Run(0.3);
  EXPECT_LT(Vx(), 0) << "slid onto the left half";
  // y = -100 lies in the squat band, but this finger came down as a walk and keeps walking left.
  Move(1, On("DPad", {-40, -100}));
  Run(0.3);
  EXPECT_LT(Vx(), 0) << "a slide never squats";
  Up(1, On("DPad", {-40, -100}));
  Run(0.3);

  Down(1, On("DPad", {0, -100}));
  Run(0.1);
  // The slides that follow prove nothing unless the touch really began as a squat.
  ASSERT_TRUE(Named("DPad").GetComponent<DPadTouchController>()->squatting());
  float x = PlayerAt().x;
  Move(1, On("DPad", {50, 20}));
  Move(1, On("DPad", {60, 30}));
  Run(0.5);
  EXPECT_EQ(PlayerAt().x, x) << "a touch that began as a squat does not walk";
  Up(1, On("DPad", {60, 30}));
  // Same finger and same point as the slide's end, so the new press is the one difference that can
  // start the walk.
  Down(1, On("DPad", {60, 30}));
  Run(0.3);
  EXPECT_GT(PlayerAt().x, x) << "a new press walks";
}

TEST_F(TouchControls, OneFingerWalksWhileAnotherJumpsAndFires) {
  // Size 3 is the size that shoots, which the A button's bullet needs.
  Play(3);
  Run(2);
  Down(1, On("DPad", {50, 0}));
  Run(0.3);
  ASSERT_GT(Vx(), 0);
  Down(2, On("B_Button"));
  Run(0.1);
  EXPECT_GT(Vy(), 0) << "the jump while the other finger walks";
  EXPECT_GT(Vx(), 0);
  Up(2, On("B_Button"));
  // Long enough to come down again, so that A is tested on the ground with the walk still held.
  Run(1.2);
  ASSERT_EQ(Player().GetFeetContact() > 0, true) << "landed";
  Down(2, On("A_Button"));
  // Three frames: enough for the shot to appear, and early enough to find the bullet still in the
  // scene.
  Run(0.05);
  EXPECT_EQ(Count("Bullet(Clone)"), 1) << "A fires";
  EXPECT_TRUE(Running()) << "and runs fast, the pad still walking";
  EXPECT_GT(Vx(), Player().moveVelocitySlow);
  // The pad's finger lifts first: the walk stops, A goes on holding.
  Up(1, On("DPad", {50, 0}));
  Run(0.1);
  EXPECT_EQ(Vx(), 0);
  EXPECT_TRUE(AB().Clicked);
  Up(2, On("A_Button"));
  // The run lasts 0.4 s beyond the release of A, so half a second is past its end.
  Run(0.5);
  EXPECT_FALSE(Running());
}

TEST_F(TouchControls, APressShootsOnceAndShortGapsKeepTheRun) {
  Play(3);
  Run(2);
  Down(1, On("A_Button"));
  Run(0.5);
  EXPECT_EQ(Shots(), 1) << "held: one shot";
  EXPECT_TRUE(Running());
  Up(1, On("A_Button"));
  Run(0.2);
  Down(1, On("A_Button"));  // again within 0.4 s
  // This ends 0.2 + 0.4 = 0.6 s after the first release. Had the second press not cancelled the
  // pending stop, the run would have ended at 0.4 s.
  Run(0.4);
  EXPECT_TRUE(Running()) << "no stop between the presses";
  EXPECT_EQ(Shots(), 2) << "a new press: a second shot";
  Up(1, On("A_Button"));
  // 0.35 s is just short of the 0.4 s delay, and the 0.1 s that follows brings it to 0.45 s, just
  // past it.
  Run(0.35);
  EXPECT_TRUE(Running());
  Run(0.1);
  EXPECT_FALSE(Running()) << "0.4 s after the release";
}

TEST_F(TouchControls, HoldingBJumpsOnceAndAPressUnderItGivesNoNewJump) {
  Play(1);
  Down(1, On("B_Button"));
  Run(0.05);
  EXPECT_GT(Vy(), 0);
  EXPECT_FALSE(Running()) << "B alone does not run";
  Run(1.5);  // up and down again, B still held
  // The player has to be back on the ground, where a second jump would be possible, or the check
  // below would pass for the wrong reason.
  ASSERT_GT(Player().GetFeetContact(), 0);
  EXPECT_LE(Vy(), 0) << "held: no second jump";
  Down(2, On("A_Button"));
  Run(0.3);
  EXPECT_LE(Vy(), 0) << "A under a held B: no jump";
  Up(2, On("A_Button"));
  // Both fingers are lifted before B is pressed again, so the jump that follows can come from
  // nothing but the new press.
  Up(1, On("B_Button"));
  Run(0.1);
  Down(1, On("B_Button"));
  Run(0.05);
  EXPECT_GT(Vy(), 0) << "a new press jumps";
}

TEST_F(TouchControls, SlidingFromAOntoBJumpsAndStopsTheRunLater) {
  Play(1);
  Down(1, On("A_Button"));
  Run(0.1);
  ASSERT_TRUE(Running());
  EXPECT_LE(Vy(), 0);
  // The finger stays down and travels in two moves, as a real slide does, instead of landing on B
  // at once.
  Move(1, On("A_Button", {80, 10}));
  Move(1, On("B_Button"));
  Run(0.05);
  EXPECT_GT(Vy(), 0) << "slid onto B: a jump";
  EXPECT_TRUE(Running());
  // With the 0.05 s before, this is 0.45 s after leaving A, although the finger is still down on
  // B.
  Run(0.4);
  EXPECT_FALSE(Running()) << "the run stops 0.4 s after leaving A";
  Up(1, On("B_Button"));
  Run(0.1);
  EXPECT_FALSE(AB().Clicked);
}

TEST_F(TouchControls, HidingThePanelUnderTheFingersLetsGo) {
  Play(1);
  Down(1, On("DPad", {50, 0}));
  Down(2, On("A_Button"));
  Run(0.3);
  ASSERT_GT(Vx(), 0);
  ASSERT_TRUE(Running());
  // Fetched while the panel is showing, to be read once it is hidden.
  ABButtonsController& ab = AB();
  engine::GameObject& panel = Named("ControlsGUI");
  panel.SetActive(false);
  Run(0.1);
  EXPECT_EQ(Vx(), 0) << "the walk stops with the pad gone";
  EXPECT_FALSE(Running());
  EXPECT_FALSE(ab.Clicked);
  // The fingers lift after the panel has gone, so the controls have to let go on being hidden,
  // without waiting for these releases.
  Up(1, {0, 0});
  Up(2, {0, 0});
  panel.SetActive(true);
  Run(0.1);
  // The same finger number as before, which fails if the pad still thinks that finger is holding
  // it.
  Down(1, On("DPad", {50, 0}));
  Run(0.2);
  EXPECT_GT(Vx(), 0) << "shown again, the pad works";
}

TEST_F(TouchControls, TheMouseDrivesThePadAndTheButtons) {
  Play(1);
  float x = PlayerAt().x;
  // Pointer 0 is the mouse, which can move without being pressed; the fingers in the other tests
  // are numbered from 1.
  Move(0, On("DPad", {50, 0}));  // hovering does nothing
  Run(0.2);
  EXPECT_EQ(PlayerAt().x, x);
  Down(0, On("DPad", {50, 0}));
  Run(0.3);
  EXPECT_GT(PlayerAt().x, x);
  Up(0, On("DPad", {50, 0}));
  // The button was released first, so this is hovering again and not a slide from the pad onto B.
  Move(0, On("B_Button"));
  Run(0.2);
  EXPECT_LE(Vy(), 0) << "the mouse over B, unpressed: no jump";
  Down(0, On("B_Button"));
  Run(0.05);
  EXPECT_GT(Vy(), 0);
  Up(0, On("B_Button"));
}

}  // namespace
