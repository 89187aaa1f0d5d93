#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <array>
#include <iterator>
#include <cctype>
#include <utility>

namespace engine {

namespace {

struct Named {
  std::int32_t code;
  const char* name;
};

// Letters and digits are their own character; these are the others a player may bind.
// Return, Backspace and the function keys belong to the interface and the window; Tab
// can be bound (it opens the store out of the box) and also steps the interface's focus.
constexpr Named kNamed[] = {
    {SDLK_LEFT, "Left"},          {SDLK_RIGHT, "Right"},        {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},          {SDLK_SPACE, "Space"},        {SDLK_ESCAPE, "Escape"},
    {SDLK_TAB, "Tab"},
    {SDLK_LSHIFT, "Left Shift"},  {SDLK_RSHIFT, "Right Shift"}, {SDLK_LCTRL, "Left Ctrl"},
    {SDLK_RCTRL, "Right Ctrl"},   {SDLK_COMMA, "Comma"},        {SDLK_PERIOD, "Period"},
    {SDLK_SLASH, "Slash"},        {SDLK_SEMICOLON, "Semicolon"}, {SDLK_QUOTE, "Quote"},
    {SDLK_MINUS, "Minus"},        {SDLK_EQUALS, "Equals"},      {SDLK_LEFTBRACKET, "Left Bracket"},
    {SDLK_RIGHTBRACKET, "Right Bracket"}, {SDLK_BACKSLASH, "Backslash"}, {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},      {SDLK_HOME, "Home"},          {SDLK_END, "End"},
    {SDLK_PAGEUP, "Page Up"},     {SDLK_PAGEDOWN, "Page Down"}, {SDLK_KP_0, "Keypad 0"},
    {SDLK_KP_1, "Keypad 1"},      {SDLK_KP_2, "Keypad 2"},      {SDLK_KP_3, "Keypad 3"},
    {SDLK_KP_4, "Keypad 4"},      {SDLK_KP_5, "Keypad 5"},      {SDLK_KP_6, "Keypad 6"},
    {SDLK_KP_7, "Keypad 7"},      {SDLK_KP_8, "Keypad 8"},      {SDLK_KP_9, "Keypad 9"},
};

// SDL's names of the controller buttons, by button: the same words without loading SDL
// (a headless run names the bindings in its summary).
constexpr const char* kPadButtons[] = {
    "a",         "b",      "x",      "y",      "back",    "guide",   "start",
    "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
    "dpright",   "misc1",  "paddle1", "paddle2", "paddle3", "paddle4", "touchpad"};
static_assert(std::size(kPadButtons) == SDL_CONTROLLER_BUTTON_MAX, "one name for each of SDL's controller buttons");

bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string KeyCodeName(std::int32_t code) {
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
    return std::string(1, static_cast<char>(std::toupper(static_cast<int>(code))));
  for (const Named& n : kNamed)
    if (n.code == code) return n.name;
  return {};
}

bool KeyCodeFromName(std::string_view name, std::int32_t& code) {
  if (name.size() == 1) {
    const int c = std::tolower(static_cast<unsigned char>(name[0]));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      code = c;
      return true;
    }
  }
  for (const Named& n : kNamed)
    if (Same(name, n.name)) {
      code = n.code;
      return true;
    }
  return false;
}

std::string PadButtonName(int button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
  return kPadButtons[button];
}

bool PadButtonFromName(std::string_view name, int& button) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (Same(name, kPadButtons[b])) {
      button = b;
      return true;
    }
  return false;
}

}  // namespace engine
