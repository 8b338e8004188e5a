/*
 * Handles app-wide keys from a node on the overlay: F1 toggles a help panel, Escape closes that
 * panel or else presses a dialog's close button, and R presses the restart button. No member
 * tracks the help; it counts as shown while a node with its name is on the overlay. The panel is
 * built anew at every opening, so its lines follow the keys and buttons available at that moment.
 */
#include "shell/AppKeys.h"

#include <algorithm>
#include <string>

#include "dialogs/DialogOptions.h"
#include "dialogs/DialogParts.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Image.h"
#include "engine/views/KeyShortcuts.h"
#include "engine/views/Label.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

// The help panel, design units.
constexpr float kPanelWidth = 960.f;
constexpr float kPanelPadding = 56.f;
constexpr float kTitleHeight = 110.f;
constexpr float kRowHeight = 64.f;
constexpr float kKeysColumnWidth = 330.f;
constexpr float kColumnGap = 30.f;
constexpr float kFontSize = pal::kTextSmall;

engine::Label* AddRowLabel(engine::Node* panel, const std::string& name, const std::string& text, float x, float y,
                           float width, engine::Color color) {
  // `x` is the left edge of the text, but labels are placed by their centre, so half the width is
  // added.
  engine::Label* label = ui::AddLabel(panel, name, text, kFontSize, {x + width * 0.5f, y}, {width, kRowHeight}, color);
  label->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return label;
}

}  // namespace

AppKeys* AppKeys::Install() {
  engine::Node* overlay = engine::E().overlayRoot();
  // A repeated call returns the handler already on the overlay, so a key press is not handled
  // twice.
  if (engine::Node* old = overlay->FindChild(NODE_NAME)) return old->GetComponent<AppKeys>();
  return overlay->AddChild(NODE_NAME)->AddComponent<AppKeys>();
}

bool AppKeys::helpShown() const { return engine::E().overlayRoot()->FindChild(HELP_NAME) != nullptr; }

void AppKeys::HideHelp() {
  if (engine::Node* help = engine::E().overlayRoot()->FindChild(HELP_NAME)) help->Destroy();
}

void AppKeys::ShowHelp() {
  // Removing an open panel first means a second call refreshes the list instead of stacking
  // another panel.
  HideHelp();
  // The screen's lines first, then the window's own.
  engine::Engine& e = engine::E();
  std::vector<engine::Node*> roots;
  for (int i = 0; i < e.RootCount(); ++i) roots.push_back(e.RootAt(i));
  std::vector<engine::KeyHelp> lines = engine::InputRouter::DescribeKeys(roots.data(), static_cast<int>(roots.size()));
  // Runs before the help node is added, so the buttons are judged as they stand without the help
  // and its backdrop over them.
  AppendOwnKeys(lines);

  const engine::Vec2 visible{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  engine::Node* help = ui::AddNode(e.overlayRoot(), HELP_NAME, {}, visible);
  ui::AddBackdrop(help, visible);
  const float height = kTitleHeight + kRowHeight * static_cast<float>(lines.size()) + kPanelPadding * 2.f;
  engine::Node* panel = ui::AddPanel(help, "Panel", {}, {kPanelWidth, std::min(height, visible.y)})->node();
  // Positions are relative to the panel's centre, with y growing upwards. Five lines give a height
  // of 110 + 5 * 64 + 2 * 56 = 542, so top is 271 - 56 = 215, the title is centred at 160 and the
  // first row at 73.
  const float top = height * 0.5f - kPanelPadding;
  ui::AddLabel(panel, "Title", HELP_TITLE, pal::kTextTitle, {0.f, top - kTitleHeight * 0.5f}, {kPanelWidth, kTitleHeight});
  const float left = -kPanelWidth * 0.5f + kPanelPadding;
  // This leaves 960 - 112 - 330 - 30 = 488 units. The keys start at -424 and the actions at -64,
  // which ends them at 424, the right padding edge.
  const float actionWidth = kPanelWidth - kPanelPadding * 2.f - kKeysColumnWidth - kColumnGap;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float y = top - kTitleHeight - kRowHeight * (static_cast<float>(i) + 0.5f);
    AddRowLabel(panel, "Keys" + std::to_string(i), lines[i].keys, left, y, kKeysColumnWidth, pal::kGold);
    AddRowLabel(panel, "Action" + std::to_string(i), lines[i].action, left + kKeysColumnWidth + kColumnGap, y,
                actionWidth, pal::kNightText);
  }
}

// Returns true when the key is used up here. F1 and Escape are tested before the catch-all at the
// end, otherwise an open help panel could not be closed from the keyboard.
bool AppKeys::OnKey(const engine::KeyPress& key) {
  if (key.Matches(engine::KeyPress::Of(engine::Key::F1))) {
    if (helpShown()) HideHelp();
    else ShowHelp();
    return true;
  }
  if (key.Matches(engine::KeyPress::Of(engine::Key::Escape))) {
    // One press closes one layer: the help goes first, and a dialog beneath it needs a second
    // Escape.
    if (helpShown()) {
      HideHelp();
      return true;
    }
    return engine::KeyShortcuts::PressButton(DialogParts::CLOSE_NAME);
  }
  // While the help is open, R fails this test and is swallowed by the last line, so it cannot
  // restart a game hidden behind the panel.
  if (key.Matches(engine::KeyPress::Char('r')) && !helpShown())
    return engine::KeyShortcuts::PressButton(DialogOptions::RESTART_NAME);
  // Nothing else reaches the screen while the help covers it.
  return helpShown();
}

// The close and restart lines depend on their buttons being reachable, while the other four are
// added every time. OnKey does not handle the back, full-screen and quit keys; they are only
// described here. A key added to OnKey needs its own line in this list.
void AppKeys::AppendOwnKeys(std::vector<engine::KeyHelp>& out) {
  if (engine::KeyShortcuts::ReachableButton(DialogParts::CLOSE_NAME))
    out.push_back({engine::KeyLabel(engine::KeyPress::Of(engine::Key::Escape)), CLOSE_DIALOG_HELP});
  if (engine::KeyShortcuts::ReachableButton(DialogOptions::RESTART_NAME))
    out.push_back({engine::KeyLabel(engine::KeyPress::Char('r')), RESTART_HELP});
  out.push_back({BACK_KEYS, BACK_HELP});
  out.push_back({FULLSCREEN_KEYS, FULLSCREEN_HELP});
  out.push_back({QUIT_KEYS, QUIT_HELP});
  out.push_back({HELP_KEYS, HELP_HELP});
}
