#pragma once
// Keys that press the buttons of a screen. Each row names a key, a button (by node name) and
// what it does for the help screen; the key clicks the topmost active button of that name,
// exactly as a tap on it would, and only where a tap at the button's centre would reach it:
// a button covered by a dialog, switched off or not interactable ignores its key, which then
// goes on to the components below. A row may run an operation instead of naming a button;
// the operation answers whether it acted.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Keys.h"

namespace engine {

class Button;
class Node;

class KeyShortcuts : public Component {
 public:
  struct Row {
    KeyPress key;
    std::string button;                // a button's node name, or empty with `action`
    std::string help;                  // the help screen's text
    std::function<bool()> action = {};  // instead of a button
  };

  KeyShortcuts& Add(KeyPress key, std::string button, std::string help);
  KeyShortcuts& AddAction(KeyPress key, std::string help, std::function<bool()> action);

  bool OnKey(const KeyPress& key) override;
  void DescribeKeys(std::vector<KeyHelp>& out) const override;

  // The button a tap on the topmost active node of that name would click, or null when the
  // node is missing, hidden, covered or not interactable.
  static Button* ReachableButton(const std::string& name);
  // Whether a tap at `node`'s centre reaches `component` (the node is drawn and uncovered).
  static bool Reachable(const Node* node, const Component* component);
  // Clicks the button if reachable; true when it did.
  static bool PressButton(const std::string& name);

 private:
  bool Available(const Row& row) const;
  std::vector<Row> rows_;
};

}  // namespace engine
