// Pad buttons are named without loading SDL; the names must be SDL's own, which the
// controller database and the user's mapping file speak.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"

namespace {

TEST(PadButtonNames, EveryButtonHasSdlsNameAndIsFoundByIt) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* sdl = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    ASSERT_NE(sdl, nullptr) << "button " << b;
    EXPECT_EQ(engine::PadButtonName(b), sdl) << "button " << b;
    int found = -1;
    EXPECT_TRUE(engine::PadButtonFromName(sdl, found));
    EXPECT_EQ(found, b);
  }
  int found = -1;
  EXPECT_TRUE(engine::PadButtonFromName("LeftShoulder", found)) << "any case";
  EXPECT_EQ(found, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(engine::PadButtonName(-1), "");
  EXPECT_EQ(engine::PadButtonName(SDL_CONTROLLER_BUTTON_MAX), "");
  EXPECT_FALSE(engine::PadButtonFromName("trigger", found));
}

}  // namespace
