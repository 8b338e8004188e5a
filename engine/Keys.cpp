/*
 * Compares key presses and converts them to help-screen labels and back. KeyLabel and ParseKey
 * share one table of named keys, while letters and digits bypass it. KeyPress::Char stores letters
 * in lower case, which lets Matches compare characters directly.
 */
#include "engine/Keys.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct Named {
  Key key;
  const char* label;  // as printed
  const char* name;   // as parsed (lower case)
};
constexpr Named kNamed[] = {
    {Key::Escape, "Esc", "escape"}, {Key::Backspace, "Backspace", "backspace"}, {Key::Enter, "Enter", "enter"},
    {Key::Space, "Space", "space"}, {Key::Tab, "Tab", "tab"},                   {Key::Left, "Left", "left"},
    {Key::Right, "Right", "right"}, {Key::Up, "Up", "up"},                      {Key::Down, "Down", "down"},
    {Key::F1, "F1", "f1"},          {Key::F11, "F11", "f11"},
};
constexpr std::string_view kCtrlPrefix = "ctrl+";

}  // namespace

KeyPress KeyPress::Char(char c, bool ctrl) {
  KeyPress k;
  k.key = Key::Character;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  k.character = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  k.ctrl = ctrl;
  return k;
}

bool KeyPress::Matches(const KeyPress& other) const {
  return key == other.key && ctrl == other.ctrl && (key != Key::Character || character == other.character);
}

std::string KeyLabel(const KeyPress& key) {
  std::string label = key.ctrl ? "Ctrl+" : "";
  if (key.key == Key::Character) {
    label += static_cast<char>(std::toupper(static_cast<unsigned char>(key.character)));
    return label;
  }
  for (const Named& n : kNamed)
    if (n.key == key.key) return label + n.label;
  // Key::None and other keys without a table row end here; ParseKey does not read "?" back.
  return label + "?";
}

std::optional<KeyPress> ParseKey(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bool ctrl = false;
  // rfind from position 0 tests the start only. "Ctrl+Z" leaves "z" with ctrl set; "ctrl+" alone
  // leaves an empty string, which matches nothing below.
  if (lower.rfind(kCtrlPrefix, 0) == 0) {
    ctrl = true;
    lower.erase(0, kCtrlPrefix.size());
  }
  if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) return KeyPress::Char(lower[0], ctrl);
  for (const Named& n : kNamed) {
    std::string label = n.label;
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Both spellings count, so "esc" and "escape" give the same key.
    if (lower == n.name || lower == label) return KeyPress::Of(n.key, ctrl);
  }
  return std::nullopt;
}

}  // namespace engine
