/*
 * Answers a key press by trying the rows in the order they were added until a matching one acts.
 * Button names are looked up anew on each press, so no node pointers are kept, and the button
 * found must pass the engine's own pointer test before it is clicked. The help listing uses a
 * looser test than pressing does.
 */
#include "engine/views/KeyShortcuts.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Button.h"

namespace engine {

KeyShortcuts& KeyShortcuts::Add(KeyPress key, std::string button, std::string help) {
  rows_.push_back({key, std::move(button), std::move(help), {}});
  return *this;
}

KeyShortcuts& KeyShortcuts::AddAction(KeyPress key, std::string help, std::function<bool()> action) {
  rows_.push_back({key, {}, std::move(help), std::move(action)});
  return *this;
}

bool KeyShortcuts::Reachable(const Node* node, const Component* component) {
  if (!node || !component || !node->ActiveInHierarchy()) return false;
  // Compares with the component the engine would give a tap, so another pointer target over the
  // centre makes this false.
  return E().PointerTargetAt(node->WorldRect().center) == component;
}

Button* KeyShortcuts::ReachableButton(const std::string& name) {
  Node* node = E().FindTopmost(name);
  if (!node) return nullptr;
  Button* button = node->GetComponent<Button>();
  if (!button || !button->enabled() || !button->interactable() || !Reachable(node, button)) return nullptr;
  return button;
}

bool KeyShortcuts::PressButton(const std::string& name) {
  Button* button = ReachableButton(name);
  if (!button) return false;
  button->Click();
  return true;
}

bool KeyShortcuts::OnKey(const KeyPress& key) {
  for (const Row& row : rows_) {
    if (!row.key.Matches(key)) continue;
    // A matching row that does nothing does not end the search, so several rows can share a key.
    if (row.action ? row.action() : PressButton(row.button)) return true;
  }
  return false;
}

bool KeyShortcuts::Available(const Row& row) const {
  // Listed while its button is on screen, even when it cannot be pressed this moment.
  if (row.action) return true;
  const Node* node = E().FindTopmost(row.button);
  return node && node->ActiveInHierarchy() && node->GetComponent<Button>();
}

void KeyShortcuts::DescribeKeys(std::vector<KeyHelp>& out) const {
  for (const Row& row : rows_)
    if (!row.help.empty() && Available(row)) out.push_back({KeyLabel(row.key), row.help});
}

}  // namespace engine
