#pragma once
// Keyboard presses, platform-neutral. A host turns its own key codes into KeyPress values and
// queues them on the input router; during the engine tick each press is offered to the
// components of the active nodes, topmost first (the overlay, then the scene; in each, the
// last child first and children before their parent), and the first component whose OnKey
// answers true has taken it. A press nobody takes goes to the host's fallback (a desktop
// treats Escape as the phone's back key there).
//
// Keys stand in for taps, never for more: a component acts on a key only where a tap would
// have reached the same thing (see KeyShortcuts).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key : unsigned char {
  None,
  Escape,
  Backspace,
  Enter,
  Space,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F11,
  Character,  // a letter or digit, in KeyPress::character
};

struct KeyPress {
  Key key = Key::None;
  char character = 0;  // Key::Character only: '0'..'9' or 'a'..'z' (letters in lower case)
  bool ctrl = false;
  bool shift = false;

  static KeyPress Of(Key key, bool ctrl = false) { return {key, 0, ctrl, false}; }
  // A letter (either case) or a digit.
  static KeyPress Char(char c, bool ctrl = false);

  // Same key, same character and the same Ctrl state; Shift is not compared (a shortcut
  // works with Caps Lock or Shift held).
  bool Matches(const KeyPress& other) const;
  bool IsDigit() const { return key == Key::Character && character >= '0' && character <= '9'; }
  bool IsLetter() const { return key == Key::Character && character >= 'a' && character <= 'z'; }
};

// What a help screen prints: "Esc", "Ctrl+Z", "Enter", "R", "1".
std::string KeyLabel(const KeyPress& key);
// The inverse for scripts and tests: a label or a name such as "escape", "ctrl+z", "enter",
// "r", "left" (any case).
std::optional<KeyPress> ParseKey(std::string_view text);

// One line of a help screen: the keys and what they do.
struct KeyHelp {
  std::string keys;
  std::string action;
};

}  // namespace engine
