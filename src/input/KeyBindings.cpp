// The action and key name tables and the translation to the game's own keys.
#include "input/KeyBindings.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace plinkastrovenor::input {

namespace {

// A row ties an action to its name and to the keys it starts with. The KeyBindings constructor
// copies the defaults, so later calls of bind leave this table as it is.
struct ActionEntry {
  Action action;
  const char* name;
  std::vector<int> defaults;
};

// Rows must stand in the order of the enum, because actionName indexes the table by the action's
// value. A row left out would still compile: the array would end in an empty entry with a null
// name and the value of kSteerUp.
const std::array<ActionEntry, kActionCount>& actionTable() {
  static const std::array<ActionEntry, kActionCount> table = {{
      {Action::kSteerUp, "steer-up", {GLFW_KEY_W, GLFW_KEY_UP}},
      {Action::kSteerDown, "steer-down", {GLFW_KEY_S, GLFW_KEY_DOWN}},
      {Action::kSteerLeft, "steer-left", {GLFW_KEY_A, GLFW_KEY_LEFT}},
      {Action::kSteerRight, "steer-right", {GLFW_KEY_D, GLFW_KEY_RIGHT}},
      {Action::kBoost, "boost", {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT}},
      {Action::kFire, "fire", {GLFW_KEY_LEFT_CONTROL}},
      {Action::kTongue, "tongue", {GLFW_KEY_SPACE}},
      {Action::kMenuUp, "menu-up", {GLFW_KEY_UP}},
      {Action::kMenuDown, "menu-down", {GLFW_KEY_DOWN}},
      {Action::kMenuLeft, "menu-left", {GLFW_KEY_LEFT}},
      {Action::kMenuRight, "menu-right", {GLFW_KEY_RIGHT}},
      {Action::kMenuChoose, "menu-choose", {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}},
      {Action::kBack, "back", {GLFW_KEY_ESCAPE}},
      {Action::kPause, "pause", {GLFW_KEY_P, GLFW_KEY_PAUSE}},
      {Action::kMute, "mute", {GLFW_KEY_M}},
      {Action::kFullscreen, "fullscreen", {GLFW_KEY_F11}},
  }};
  return table;
}

// Named keys besides letters, digits and F1..F25. Several spellings may
// name one key; the first is the one keyName gives.
const std::vector<std::pair<const char*, int>>& namedKeys() {
  static const std::vector<std::pair<const char*, int>> table = {
      {"Space", GLFW_KEY_SPACE},
      {"Enter", GLFW_KEY_ENTER},
      {"Return", GLFW_KEY_ENTER},
      {"Escape", GLFW_KEY_ESCAPE},
      {"Esc", GLFW_KEY_ESCAPE},
      {"Tab", GLFW_KEY_TAB},
      {"Backspace", GLFW_KEY_BACKSPACE},
      {"Insert", GLFW_KEY_INSERT},
      {"Delete", GLFW_KEY_DELETE},
      {"Home", GLFW_KEY_HOME},
      {"End", GLFW_KEY_END},
      {"PageUp", GLFW_KEY_PAGE_UP},
      {"PageDown", GLFW_KEY_PAGE_DOWN},
      {"Up", GLFW_KEY_UP},
      {"Down", GLFW_KEY_DOWN},
      {"Left", GLFW_KEY_LEFT},
      {"Right", GLFW_KEY_RIGHT},
      {"LeftShift", GLFW_KEY_LEFT_SHIFT},
      {"RightShift", GLFW_KEY_RIGHT_SHIFT},
      {"LeftControl", GLFW_KEY_LEFT_CONTROL},
      {"LeftCtrl", GLFW_KEY_LEFT_CONTROL},
      {"RightControl", GLFW_KEY_RIGHT_CONTROL},
      {"RightCtrl", GLFW_KEY_RIGHT_CONTROL},
      {"LeftAlt", GLFW_KEY_LEFT_ALT},
      {"RightAlt", GLFW_KEY_RIGHT_ALT},
      {"Pause", GLFW_KEY_PAUSE},
      {"CapsLock", GLFW_KEY_CAPS_LOCK},
      {"Minus", GLFW_KEY_MINUS},
      {"Equal", GLFW_KEY_EQUAL},
      {"Comma", GLFW_KEY_COMMA},
      {"Period", GLFW_KEY_PERIOD},
      {"Slash", GLFW_KEY_SLASH},
      {"Backslash", GLFW_KEY_BACKSLASH},
      {"Semicolon", GLFW_KEY_SEMICOLON},
      {"Apostrophe", GLFW_KEY_APOSTROPHE},
      {"LeftBracket", GLFW_KEY_LEFT_BRACKET},
      {"RightBracket", GLFW_KEY_RIGHT_BRACKET},
      {"GraveAccent", GLFW_KEY_GRAVE_ACCENT},
      {"KeypadEnter", GLFW_KEY_KP_ENTER},
      {"KeypadAdd", GLFW_KEY_KP_ADD},
      {"KeypadSubtract", GLFW_KEY_KP_SUBTRACT},
      {"KeypadMultiply", GLFW_KEY_KP_MULTIPLY},
      {"KeypadDivide", GLFW_KEY_KP_DIVIDE},
      {"KeypadDecimal", GLFW_KEY_KP_DECIMAL},
  };
  return table;
}

// Letter case, blanks, "-" and "_" do not matter: "left shift",
// "Left_Shift" and "LEFTSHIFT" are one name.
std::string folded(const std::string& name) {
  std::string result;
  for (const char c : name) {
    if (c != ' ' && c != '-' && c != '_' && c != '\t') {
      // The cast to unsigned char is needed because std::tolower is undefined for negative values,
      // which a plain char can hold outside ASCII.
      result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return result;
}

// Reads the number that makes up the rest of the text after the prefix, from 0 to last. With
// prefix "f" and last 25, "f11" gives 11, while "f30", "f05" and "fx" give nothing.
std::optional<int> numberAfter(const std::string& text, const std::string& prefix, int last) {
  // Something must follow the prefix, so digits[0] exists below, and it may be two characters at
  // most, which also keeps std::stoi far from overflow.
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
      text.size() > prefix.size() + 2) {
    return std::nullopt;
  }
  const std::string digits = text.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      digits[0] == '0') {
    // A leading zero is refused, so each number has one spelling. The lone "0" passes because the
    // keypad has a 0 key; keyNamed rejects it for the function keys.
    return digits == "0" ? std::optional<int>(0) : std::nullopt;
  }
  const int value = std::stoi(digits);
  return value <= last ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

const char* actionName(Action action) { return actionTable()[static_cast<size_t>(action)].name; }

// The match is exact, unlike that of keyNamed: "Steer-Up" or "steer up" finds nothing.
std::optional<Action> actionNamed(const std::string& name) {
  for (const ActionEntry& entry : actionTable()) {
    if (name == entry.name) {
      return entry.action;
    }
  }
  return std::nullopt;
}

// Folds the name, then tries single letters and digits, function keys, keypad digits and last the
// table. An empty name passes through all of them and gives nothing.
std::optional<int> keyNamed(const std::string& name) {
  const std::string wanted = folded(name);
  if (wanted.size() == 1) {
    const char c = wanted[0];
    if (c >= 'a' && c <= 'z') {
      // GLFW numbers the letters, and likewise the digits, in one unbroken run, so the distance
      // from 'a' is the distance from GLFW_KEY_A: "c" gives GLFW_KEY_A + 2.
      return GLFW_KEY_A + (c - 'a');
    }
    if (c >= '0' && c <= '9') {
      return GLFW_KEY_0 + (c - '0');
    }
  }
  // Function keys count from 1, hence the lower bound and the - 1: "f12" gives GLFW_KEY_F1 + 11. A
  // bare "f" has already returned as the letter.
  if (const auto function = numberAfter(wanted, "f", 25); function && *function >= 1) {
    return GLFW_KEY_F1 + *function - 1;
  }
  // Only digits match here. "keypadenter" has more than two characters after the prefix and goes
  // on to the table.
  if (const auto keypad = numberAfter(wanted, "keypad", 9)) {
    return GLFW_KEY_KP_0 + *keypad;
  }
  for (const auto& [keyText, key] : namedKeys()) {
    // The table's spelling is folded too, so "keypad_enter" meets "KeypadEnter".
    if (folded(keyText) == wanted) {
      return key;
    }
  }
  return std::nullopt;
}

std::string keyName(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) {
    return std::string(1, static_cast<char>('A' + (glfwKey - GLFW_KEY_A)));
  }
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) {
    return std::string(1, static_cast<char>('0' + (glfwKey - GLFW_KEY_0)));
  }
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F25) {
    return "F" + std::to_string(glfwKey - GLFW_KEY_F1 + 1);
  }
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) {
    return "Keypad" + std::to_string(glfwKey - GLFW_KEY_KP_0);
  }
  for (const auto& [keyText, key] : namedKeys()) {
    if (key == glfwKey) {
      return keyText;
    }
  }
  // A key without a name still gets a printable text, such as "key -1" for GLFW_KEY_UNKNOWN;
  // keyNamed does not read this form back.
  return "key " + std::to_string(glfwKey);
}

KeyBindings::KeyBindings() {
  for (const ActionEntry& entry : actionTable()) {
    keys_[static_cast<size_t>(entry.action)] = entry.defaults;
  }
}

// The reference points into this object, and a later bind of the same action changes the list
// behind it.
const std::vector<int>& KeyBindings::keys(Action action) const { return keys_[static_cast<size_t>(action)]; }

// Replaces the whole list rather than adding to it. An empty list leaves the action without a key,
// and keys shared with other actions are accepted.
void KeyBindings::bind(Action action, std::vector<int> keys) { keys_[static_cast<size_t>(action)] = std::move(keys); }

bool KeyBindings::binds(Action action, int glfwKey) const {
  const auto& bound = keys(action);
  return std::find(bound.begin(), bound.end(), glfwKey) != bound.end();
}

// Steering, boost, fire, pause, mute and fullscreen are not looked up here, so with the default
// keys W gives nothing, while Up gives kMenuUp.
std::optional<Action> KeyBindings::pressedAction(int pressedKey) const {
  // The menu moves come first: Up is both a menu move and a steering key.
  for (const Action action : {Action::kMenuUp, Action::kMenuDown, Action::kMenuLeft, Action::kMenuRight,
                              Action::kMenuChoose, Action::kTongue, Action::kBack}) {
    if (binds(action, pressedKey)) {
      return action;
    }
  }
  return std::nullopt;
}

bool KeyBindings::leavesAKeyToGoBack() const {
  // The key handler's order: these take a press before it can go back.
  constexpr Action kTakenFirst[] = {Action::kFullscreen, Action::kMute,      Action::kPause,
                                    Action::kMenuUp,     Action::kMenuDown,  Action::kMenuLeft,
                                    Action::kMenuRight,  Action::kMenuChoose, Action::kTongue};
  // With the defaults Escape is claimed by no other action, so the result is true. If Escape were
  // the only back key and also bound to mute, it would be false, as it is when back has no keys.
  return std::any_of(keys(Action::kBack).begin(), keys(Action::kBack).end(), [this, &kTakenFirst](int key) {
    return std::none_of(std::begin(kTakenFirst), std::end(kTakenFirst),
                        [this, key](Action first) { return binds(first, key); });
  });
}

}  // namespace plinkastrovenor::input
