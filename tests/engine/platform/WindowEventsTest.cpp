/*
 * Feeds hand-made SDL events to EventMapper and checks what reaches the game, without opening a
 * window. Pump plays one frame: the events go through Handle in order, EndPump sums up, and
 * BeginFrame turns what arrived into this frame's key states. Keys and pointers are then read from
 * Input, and requests such as quit, pause or fullscreen from ev. The mapper and the input keep
 * their state between pumps, so the steps within a test build on one another.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/EventMapper.h"

using namespace engine;

namespace {

SDL_Event KeyEvent(SDL_Keycode k, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
// Only the type tells press from release; the event's state field stays zero for both.
SDL_Event Pad(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}
SDL_Event Stick(Uint8 axis, Sint16 v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = v;
  return e;
}

struct WindowEventsTest : ::testing::Test {
  EventMapper mapper;
  Input input;
  WindowEvents ev;
  /// Hands the events to the mapper as one frame's worth and starts the frame.
  void Pump(std::initializer_list<SDL_Event> events) {
    // Cleared for each pump, so ev tells of this frame alone. EndPump runs once after the last
    // event, which lets a loss and return of focus within one frame cancel out.
    ev = {};
    for (const SDL_Event& e : events) mapper.Handle(e, input, ev);
    mapper.EndPump(ev);
    input.BeginFrame();
  }
};

// Some inputs stand twice in the table because one press sets several keys: the space bar presses
// Space and Return, the pad's B presses Z and Backspace.
TEST_F(WindowEventsTest, KeysAndGamepadButtonsBecomeTheGamesKeys) {
  struct Case {
    SDL_Event down, up;
    Key key;
  } cases[] = {
      {KeyEvent(SDLK_LEFT, true), KeyEvent(SDLK_LEFT, false), Key::Left},
      {KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_SPACE, false), Key::Space},
      {KeyEvent(SDLK_x, true), KeyEvent(SDLK_x, false), Key::X},
      {KeyEvent(SDLK_KP_ENTER, true), KeyEvent(SDLK_KP_ENTER, false), Key::Return},
      {KeyEvent(SDLK_d, true), KeyEvent(SDLK_d, false), Key::Right},  // W A S D are the arrows' second keys
      {KeyEvent(SDLK_p, true), KeyEvent(SDLK_p, false), Key::Escape},
      {KeyEvent(SDLK_LEFT, true), KeyEvent(SDLK_LEFT, false), Key::NavLeft},  // and the focus's, whatever is bound
      {KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_ESCAPE, false), Key::Backspace},
      {KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_SPACE, false), Key::Return},
      {KeyEvent(SDLK_RALT, true), KeyEvent(SDLK_RALT, false), Key::Alt},
      {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false), Key::Up},
      {Pad(SDL_CONTROLLER_BUTTON_A, true), Pad(SDL_CONTROLLER_BUTTON_A, false), Key::Space},
      {Pad(SDL_CONTROLLER_BUTTON_B, true), Pad(SDL_CONTROLLER_BUTTON_B, false), Key::Z},
      {Pad(SDL_CONTROLLER_BUTTON_X, true), Pad(SDL_CONTROLLER_BUTTON_X, false), Key::Z},
      {Pad(SDL_CONTROLLER_BUTTON_START, true), Pad(SDL_CONTROLLER_BUTTON_START, false), Key::Escape},
      {Pad(SDL_CONTROLLER_BUTTON_B, true), Pad(SDL_CONTROLLER_BUTTON_B, false), Key::Backspace},
      {Pad(SDL_CONTROLLER_BUTTON_A, true), Pad(SDL_CONTROLLER_BUTTON_A, false), Key::Return},
  };
  for (const Case& c : cases) {
    Pump({c.down});
    EXPECT_TRUE(input.GetKeyDown(c.key)) << Input::KeyName(c.key);
    // A repeat must not count as a second press. In the rows for the left arrow a second hold
    // would outlast the single key-up, and GetKey would still be true below.
    Pump({KeyEvent(SDLK_LEFT, true, KMOD_NONE, /*repeat=*/true)});
    Pump({c.up});
    EXPECT_TRUE(input.GetKeyUp(c.key)) << Input::KeyName(c.key);
    EXPECT_FALSE(input.GetKey(c.key)) << Input::KeyName(c.key);
  }
}

TEST_F(WindowEventsTest, ReboundKeysAndButtonsPressTheGamesKeysAndTheInterfaceKeepsItsOwn) {
  // Each key has two slots in the table, and writing the pair replaces both defaults. The empty
  // slot is 0 for the keyboard but -1 for the pad, where 0 is SDL's button A.
  input.bindings().keyboard[static_cast<std::size_t>(Key::Space)] = {SDLK_j, 0};
  input.bindings().pad[static_cast<std::size_t>(Key::Space)] = {SDL_CONTROLLER_BUTTON_Y, -1};
  Pump({KeyEvent(SDLK_j, true)});
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  Pump({KeyEvent(SDLK_j, false), KeyEvent(SDLK_SPACE, true)});
  EXPECT_FALSE(input.GetKey(Key::Space)) << "Space no longer jumps";
  EXPECT_TRUE(input.GetKeyDown(Key::Return)) << "but still presses the focused button";
  Pump({KeyEvent(SDLK_SPACE, false), Pad(SDL_CONTROLLER_BUTTON_Y, true)});
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  Pump({Pad(SDL_CONTROLLER_BUTTON_Y, false), Pad(SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_FALSE(input.GetKey(Key::Space));

  // A key held while the table changes lets go of what it pressed.
  Pump({Pad(SDL_CONTROLLER_BUTTON_A, false), KeyEvent(SDLK_j, true)});
  // The table that tied J to Space is gone before J comes up, so the release has to follow what
  // the press did, not the new table.
  input.bindings() = KeyBindings::Defaults();
  Pump({KeyEvent(SDLK_j, false)});
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST_F(WindowEventsTest, AWaitForAKeyCatchesTheNextKeyOrButtonInsteadOfPressingIt) {
  input.StartCapture();
  // Both keys arrive in one pump: Backspace is swallowed without ending the wait, and K ends it.
  Pump({KeyEvent(SDLK_BACKSPACE, true), KeyEvent(SDLK_k, true)});
  EXPECT_FALSE(input.anyKeyDown()) << "caught keys press nothing";
  Input::Captured c = input.TakeCaptured();
  EXPECT_EQ(c.kind, Input::Capture::Key) << "Backspace has no name to bind: the wait went on to K";
  EXPECT_EQ(c.code, SDLK_k);
  EXPECT_FALSE(input.capturing());
  input.StartCapture();
  Pump({Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)});
  c = input.TakeCaptured();
  EXPECT_EQ(c.kind, Input::Capture::PadButton);
  EXPECT_EQ(c.code, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  input.StartCapture();
  Pump({KeyEvent(SDLK_ESCAPE, true)});
  EXPECT_EQ(input.TakeCaptured().kind, Input::Capture::Cancelled);
  EXPECT_FALSE(input.GetKey(Key::Escape)) << "the Escape that gave up does not pause";
}

TEST_F(WindowEventsTest, AnUnpluggedPadLetsGoOfWhatItHeld) {
  Pump({Pad(SDL_CONTROLLER_BUTTON_A, true), Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000)});
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Right));
  EXPECT_TRUE(input.GetKey(Key::Up));
  // Called straight on the mapper, with no event to pump, so BeginFrame has to be run by hand.
  mapper.ReleasePad(input);
  input.BeginFrame();
  for (Key k : {Key::Space, Key::Return, Key::Right, Key::NavRight, Key::Up})
    EXPECT_FALSE(input.GetKey(k)) << Input::KeyName(k);
}

TEST_F(WindowEventsTest, AKeyHeldTwoWaysIsReleasedWhenBothLetGo) {
  Pump({KeyEvent(SDLK_RIGHT, true), Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
  Pump({KeyEvent(SDLK_RIGHT, false)});
  EXPECT_TRUE(input.GetKey(Key::Right)) << "the d-pad still holds it";
  Pump({Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)});
  EXPECT_FALSE(input.GetKey(Key::Right));
}

// Two limits keep the key from flickering when the stick rests near one of them. Out of 32768,
// 12000 does not press and 20000 does; once pressed, 10000 still holds and 4000 lets go. The last
// step swings from full right to full left in one event: it must release Right, press Left and
// leave the other axis's Down alone.
TEST_F(WindowEventsTest, TheStickPressesPastHalfWayAndReleasesUnderAQuarter) {
  struct Step {
    Uint8 axis;
    Sint16 value;
    bool left, right, down;
  } steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -12000, false, false, false},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, true, false, false},
      {SDL_CONTROLLER_AXIS_LEFTX, -10000, true, false, false},  // between: still held
      {SDL_CONTROLLER_AXIS_LEFTX, -4000, false, false, false},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, false, true, false},
      {SDL_CONTROLLER_AXIS_LEFTY, 30000, false, true, true},    // y grows downward
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, true, false, true},
  };
  for (const Step& s : steps) {
    Pump({Stick(s.axis, s.value)});
    EXPECT_EQ(input.GetKey(Key::Left), s.left) << s.value;
    EXPECT_EQ(input.GetKey(Key::Right), s.right) << s.value;
    EXPECT_EQ(input.GetKey(Key::Down), s.down) << s.value;
  }
}

TEST_F(WindowEventsTest, F11AndAltEnterSwitchFullscreenAndAltEnterIsNoReturn) {
  Pump({KeyEvent(SDLK_F11, true)});
  EXPECT_TRUE(ev.toggleFullscreen);
  EXPECT_TRUE(input.GetKeyDown(Key::F11));
  Pump({KeyEvent(SDLK_F11, false), KeyEvent(SDLK_RETURN, true, KMOD_LALT)});
  EXPECT_TRUE(ev.toggleFullscreen);
  EXPECT_FALSE(input.GetKey(Key::Return));
  Pump({KeyEvent(SDLK_RETURN, true)});
  EXPECT_FALSE(ev.toggleFullscreen);
  EXPECT_TRUE(input.GetKeyDown(Key::Return));
}

TEST_F(WindowEventsTest, FunctionKeysAreReportedByNumberOnce) {
  Pump({KeyEvent(SDLK_F8, true)});
  // Bit n stands for Fn, with no shift by one: F8 is 256, and F1 with F12 is 2 + 4096 = 4098.
  EXPECT_EQ(ev.functionKeys, 1u << 8);
  Pump({KeyEvent(SDLK_F8, false), KeyEvent(SDLK_F1, true), KeyEvent(SDLK_F12, true)});
  EXPECT_EQ(ev.functionKeys, (1u << 1) | (1u << 12));
  Pump({});
  EXPECT_EQ(ev.functionKeys, 0u) << "a held key is not pressed again";
}

// pause reports a change, not a state: 1 to pause, -1 to go on, 0 for no change. Lost focus and
// being minimised are separate reasons, and play goes on only when both are gone: lost gives 1,
// minimised 0, focus back 0, restored -1.
TEST_F(WindowEventsTest, LosingFocusOrMinimisingPausesOnceAndReleasesHeldKeys) {
  Pump({KeyEvent(SDLK_RIGHT, true)});
  Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(ev.pause, 1);
  EXPECT_FALSE(input.GetKey(Key::Right)) << "its key-up goes to another window";
  Pump({Window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(ev.pause, 0) << "already paused";
  Pump({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(ev.pause, 0) << "still minimised";
  Pump({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_EQ(ev.pause, -1);
  Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(ev.pause, 0) << "lost and back within a frame";
  Pump({Window(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_TRUE(ev.quit);
}

TEST_F(WindowEventsTest, PointersArriveInDrawablePixels) {
  // Mouse positions are multiplied by the scale: (100, 50) becomes (200, 100). Finger positions
  // come as fractions of the window and are multiplied by its size: 0.5 * 2560 = 1280 and 0.25 *
  // 1482 = 370.5.
  mapper.SetScale({2, 2}, {2560, 1482});  // a high-density screen: 2 pixels a point
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 50;
  SDL_Event fromTouch = press;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a finger
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Pump({press, fromTouch, finger});
  // Two events from three: the mouse copy of the touch is dropped, or one tap would count twice.
  // The mouse is pointer 0 and the finger gets 1, whatever SDL's own id for it.
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].id, 0);
  EXPECT_EQ(input.pointerEvents()[0].screen, (Vec2{200, 100}));
  EXPECT_EQ(input.pointerEvents()[1].id, 1);
  EXPECT_EQ(input.pointerEvents()[1].screen, (Vec2{1280, 370.5f}));
  SDL_Event up = finger;
  up.type = SDL_FINGERUP;
  SDL_Event second = finger;
  second.tfinger.fingerId = 78;
  // The lift comes first, so number 1 is free by the time finger 78 lands.
  Pump({up, second});
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[1].id, 1) << "a lifted finger's number is free again";
}

}  // namespace
