// Key names for the screen, from the layout when it knows the key.
#include "input/KeyNames.h"

#include <GLFW/glfw3.h>

#include <cctype>
#include <cstdint>

namespace plinkastrovenor::input {

namespace {

// The plain capital of a Latin-1 letter (U+00C0 to U+00FF), 0 for any other
// character: the lettering has no accents.
char plainLetter(uint32_t codePoint) {
  // From U+00C0: A A A A A A AE C E E E E I I I I D N O O O O O x O U U U U Y Th ss, then the same in lower case.
  static const char kLetters[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPS";
  if (codePoint < 0xC0 || codePoint > 0xFF) {
    return 0;
  }
  const char letter = kLetters[(codePoint - 0xC0) % 32];
  return letter == '*' ? 0 : letter;
}

// The layout's character in the lettering's capitals; empty when it is not
// one character the lettering can show.
std::string fromLayout(const char* typed) {
  if (typed == nullptr || typed[0] == '\0') {
    return "";
  }
  const auto first = static_cast<unsigned char>(typed[0]);
  if (first < 0x80) {
    return typed[1] == '\0' && std::isgraph(first) ? std::string(1, static_cast<char>(std::toupper(first))) : "";
  }
  // A two-byte UTF-8 sequence alone: U+0080 to U+07FF.
  const auto second = static_cast<unsigned char>(typed[1]);
  if ((first & 0xE0) == 0xC0 && (second & 0xC0) == 0x80 && typed[2] == '\0') {
    const uint32_t codePoint = ((first & 0x1Fu) << 6) | (second & 0x3Fu);
    const char letter = plainLetter(codePoint);
    return letter == 0 ? "" : std::string(1, letter);
  }
  return "";
}

// "LeftControl" -> "Left Control", "Keypad5" -> "Keypad 5"; in capitals
// when asked.
std::string spacedWords(const std::string& name, bool capitals) {
  std::string shown;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const auto before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : 0;
    const bool wordStarts = i > 0 && before != ' ' &&
                            ((std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before) &&
                                                                          name[0] != 'F'));
    if (wordStarts) {
      shown += ' ';
    }
    shown += static_cast<char>(capitals ? std::toupper(c) : c);
  }
  return shown;
}

std::string layoutOrOwnName(int glfwKey, const LayoutKeyName& layout, bool capitals) {
  // Only keys that type a character have a layout name; the keypad's stay
  // the keypad's, whatever they type.
  const bool keypad = glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_EQUAL;
  if (layout && !keypad) {
    const std::string typed = fromLayout(layout(glfwKey));
    if (!typed.empty()) {
      return typed;
    }
  }
  return spacedWords(keyName(glfwKey), capitals);
}

}  // namespace

const char* glfwLayoutKeyName(int glfwKey) {
  // Before GLFW starts this is null (and GLFW notes an error nobody reads).
  return glfwGetKeyName(glfwKey, 0);
}

std::string shownKeyName(int glfwKey, const LayoutKeyName& layout) { return layoutOrOwnName(glfwKey, layout, true); }

std::string consoleKeyName(int glfwKey, const LayoutKeyName& layout) {
  return layoutOrOwnName(glfwKey, layout, false);
}

std::string shownKeys(const KeyBindings& bindings, Action action, std::size_t most, const LayoutKeyName& layout) {
  std::string shown;
  std::size_t count = 0;
  for (const int key : bindings.keys(action)) {
    if (count++ == most) {
      break;
    }
    shown += (shown.empty() ? "" : " / ") + shownKeyName(key, layout);
  }
  return shown.empty() ? "-" : shown;
}

}  // namespace plinkastrovenor::input
