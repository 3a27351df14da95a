// Key names, the default bindings and what a pressed or held key stands for.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "input/KeyBindings.h"

using plinkastrovenor::input::Action;
using plinkastrovenor::input::keyName;
using plinkastrovenor::input::keyNamed;
using plinkastrovenor::input::KeyBindings;

// Checks the key table from both ends: names to key codes and back, and actions to the keys bound
// to them. A default KeyBindings is compared as it stands, then changed with bind() and asked two
// different questions: holds(), which goes by whatever keys are down, and pressedAction(), which
// turns one key into at most one action. The tests walk tables of cases, with SCOPED_TRACE naming
// the failing row. No window is needed, since key states come from the test itself.
TEST(KeyBindings, KeyNamesInAnySpelling) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"W", GLFW_KEY_W},
      {"w", GLFW_KEY_W},
      {"7", GLFW_KEY_7},
      {"Up", GLFW_KEY_UP},
      {"left shift", GLFW_KEY_LEFT_SHIFT},
      {"Left_Shift", GLFW_KEY_LEFT_SHIFT},
      {"LEFTSHIFT", GLFW_KEY_LEFT_SHIFT},
      {"LeftCtrl", GLFW_KEY_LEFT_CONTROL},
      {"F1", GLFW_KEY_F1},
      {"F11", GLFW_KEY_F11},
      {"F25", GLFW_KEY_F25},
      {"Keypad 0", GLFW_KEY_KP_0},
      {"Keypad Enter", GLFW_KEY_KP_ENTER},
      {"Return", GLFW_KEY_ENTER},
      {"Pause", GLFW_KEY_PAUSE},
      {"F0", std::nullopt},
      {"F26", std::nullopt},
      {"F011", std::nullopt},
      {"Keypad10", std::nullopt},
      {"WW", std::nullopt},
      {"", std::nullopt},
      {"\xc3\xa9", std::nullopt},
  };
  for (const auto& [name, key] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(keyNamed(name), key);
    // An unknown name gives an empty optional, which must not be dereferenced, so those rows skip
    // the way back.
    if (key) {
      // The name given back reads as the same key.
      EXPECT_EQ(keyNamed(keyName(*key)), key) << keyName(*key);
    }
  }
}

TEST(KeyBindings, ArrowsSteerBesideWasdAndStillMoveTheMenu) {
  const KeyBindings keys;
  struct Case {
    Action action;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {Action::kSteerUp, {GLFW_KEY_W, GLFW_KEY_UP}},     {Action::kSteerDown, {GLFW_KEY_S, GLFW_KEY_DOWN}},
      {Action::kSteerLeft, {GLFW_KEY_A, GLFW_KEY_LEFT}}, {Action::kSteerRight, {GLFW_KEY_D, GLFW_KEY_RIGHT}},
      {Action::kMenuUp, {GLFW_KEY_UP}},                  {Action::kMenuDown, {GLFW_KEY_DOWN}},
      {Action::kMute, {GLFW_KEY_M}},                     {Action::kFullscreen, {GLFW_KEY_F11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plinkastrovenor::input::actionName(c.action));
    // The lists are compared in order, so the letter must come before the arrow: kSteerUp is W,
    // then Up.
    EXPECT_EQ(keys.keys(c.action), c.keys);
    EXPECT_EQ(plinkastrovenor::input::actionNamed(plinkastrovenor::input::actionName(c.action)), c.action);
  }
}

TEST(KeyBindings, AnActionIsHeldWhileAnyOfItsKeysIsDown) {
  KeyBindings keys;
  // bind() replaces the whole list instead of adding to it. Up has to be given again to stay, and
  // the default W drops out.
  keys.bind(Action::kSteerUp, {GLFW_KEY_I, GLFW_KEY_UP});
  struct Case {
    std::set<int> held;
    Action action;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{GLFW_KEY_I}, Action::kSteerUp, true},
      {{GLFW_KEY_UP}, Action::kSteerUp, true},
      // W itself no longer steers up once the binding leaves it out.
      {{GLFW_KEY_W}, Action::kSteerUp, false},
      {{GLFW_KEY_RIGHT}, Action::kSteerRight, true},
      {{GLFW_KEY_RIGHT_SHIFT}, Action::kBoost, true},
      {{GLFW_KEY_LEFT_SHIFT}, Action::kBoost, true},
      {{GLFW_KEY_LEFT_CONTROL}, Action::kFire, true},
      {{}, Action::kSteerLeft, false},
      {{GLFW_KEY_Q}, Action::kSteerLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plinkastrovenor::input::actionName(c.action));
    // holds() asks this function about key codes, so a set of held keys stands in for the
    // keyboard. An empty set answers false for whatever key is asked.
    EXPECT_EQ(keys.holds(c.action, [&c](int key) { return c.held.count(key) > 0; }), c.expected);
  }
}

TEST(KeyBindings, PressedKeysStandForTheirSinglePress) {
  KeyBindings keys;
  // With T as the whole list, Space must stand for nothing below.
  keys.bind(Action::kTongue, {GLFW_KEY_T});
  keys.bind(Action::kBack, {GLFW_KEY_Q, GLFW_KEY_ESCAPE});
  // Up is bound to both kSteerUp and kMenuUp by default, and a press must give the menu action. W,
  // bound to steering, gives nothing, as steering is read through holds().
  const std::vector<std::pair<int, std::optional<Action>>> cases = {
      {GLFW_KEY_UP, Action::kMenuUp},           {GLFW_KEY_DOWN, Action::kMenuDown},
      {GLFW_KEY_ENTER, Action::kMenuChoose},    {GLFW_KEY_KP_ENTER, Action::kMenuChoose},
      {GLFW_KEY_T, Action::kTongue},            {GLFW_KEY_SPACE, std::nullopt},
      {GLFW_KEY_Q, Action::kBack},              {GLFW_KEY_ESCAPE, Action::kBack},
      {GLFW_KEY_F1, std::nullopt},              {GLFW_KEY_W, std::nullopt},
  };
  for (const auto& [pressed, action] : cases) {
    SCOPED_TRACE(pressed);
    EXPECT_EQ(keys.pressedAction(pressed), action);
  }
}
