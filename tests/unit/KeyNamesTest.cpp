// Key names on screen: the layout's character where the key types one,
// the key's own name otherwise, in the lettering the game can draw.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "app/ScreenKeys.h"
#include "input/KeyNames.h"

namespace input = plinkastrovenor::input;

TEST(KeyNames, TheLayoutNamesTheKeysThatTypeSomething) {
  struct Case {
    int key;
    const char* typed;  // what the layout says the key types
    std::string shown;
    std::string console;
  };
  const std::vector<Case> cases = {
      {GLFW_KEY_Q, "a", "A", "A"},              // AZERTY: the key in Q's place
      {GLFW_KEY_SEMICOLON, "m", "M", "M"},
      {GLFW_KEY_M, ",", ",", ","},
      {GLFW_KEY_2, "\xc3\xa9", "E", "E"},       // é: the lettering has no accents
      {GLFW_KEY_LEFT_BRACKET, "\xc3\xbc", "U", "U"},  // ü on a German layout
      {GLFW_KEY_7, "\xc3\xa8", "E", "E"},
      {GLFW_KEY_MINUS, "\xc3\x9f", "S", "S"},   // ß
      {GLFW_KEY_GRAVE_ACCENT, "\xc2\xb2", "GRAVE ACCENT", "Grave Accent"},  // ², no letter: the key's name
      {GLFW_KEY_1, "\xe2\x82\xac", "1", "1"},   // three bytes: the key's own name
      {GLFW_KEY_W, nullptr, "W", "W"},          // no layout known
      {GLFW_KEY_LEFT_CONTROL, nullptr, "LEFT CONTROL", "Left Control"},
      {GLFW_KEY_KP_ENTER, nullptr, "KEYPAD ENTER", "Keypad Enter"},
      {GLFW_KEY_KP_5, "5", "KEYPAD 5", "Keypad 5"},  // the keypad stays the keypad
      {GLFW_KEY_F11, nullptr, "F11", "F11"},
      {GLFW_KEY_SPACE, " ", "SPACE", "Space"},  // a blank is no name
      {GLFW_KEY_PAGE_UP, nullptr, "PAGE UP", "Page Up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const input::LayoutKeyName layout = [&c](int key) { return key == c.key ? c.typed : nullptr; };
    EXPECT_EQ(input::shownKeyName(c.key, layout), c.shown);
    EXPECT_EQ(input::consoleKeyName(c.key, layout), c.console);
  }
}

TEST(KeyNames, ThePauseLineNamesTheBoundKeys) {
  const input::LayoutKeyName us = [](int key) -> const char* {
    static char typed[2] = {0, 0};
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
      typed[0] = static_cast<char>('a' + key - GLFW_KEY_A);
      return typed;
    }
    return nullptr;
  };
  input::KeyBindings keys;
  EXPECT_EQ(plinkastrovenor::app::pauseKeysLine(keys, us), "P: RESUME    ESCAPE: MENU");
  keys.bind(input::Action::kPause, {GLFW_KEY_K, GLFW_KEY_PAUSE});
  keys.bind(input::Action::kBack, {GLFW_KEY_BACKSPACE, GLFW_KEY_ESCAPE});
  EXPECT_EQ(plinkastrovenor::app::pauseKeysLine(keys, us), "K: RESUME    BACKSPACE: MENU");
  keys.bind(input::Action::kPause, {});
  EXPECT_EQ(plinkastrovenor::app::pauseKeysLine(keys, us), "-: RESUME    BACKSPACE: MENU");
}
