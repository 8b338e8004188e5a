/*
 * Builds the shared shell of a dialog and offers small helpers for its rows, labels, rewarded
 * videos and closing step. BuildFrame hands back raw pointers; a dialog puts its component on the
 * root and its content under the panel. No state is kept here, so the caller holds whatever it
 * needs later. The panel is left where DialogEntrance::Place puts it, so a dialog must later call
 * DialogEntrance::Enter with the same rest position to bring it in.
 */
#include "dialogs/DialogParts.h"

#include "dialogs/DialogEntrance.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/views/Button.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

DialogParts::Frame DialogParts::BuildFrame(engine::Node* dialogLayer, std::string name, engine::Vec2 rest,
                                           engine::Vec2 panelSize, std::string title,
                                           std::function<void()> onClose) {
  Frame frame;
  const engine::Vec2 screen{LayoutUtils::RealWidth(), LayoutUtils::RealHeight()};
  frame.root = ui::AddNode(dialogLayer, std::move(name), {}, screen);
  frame.backdrop = ui::AddBackdrop(frame.root, screen, BACKDROP_NAME)->node();
  frame.panel = ui::AddPanel(frame.root, PANEL_NAME, rest, panelSize)->node();
  DialogEntrance::Place(frame.panel, rest);

  const float top = panelSize.y * 0.5f;
  // The title is centred, so its width leaves room for Close on both sides. In a 900 wide panel it
  // gets 900 - 224 - 72 = 604 and ends at x 302, while Close, centred at 378, begins at 322.
  frame.title = ui::AddLabel(frame.panel, TITLE_NAME, std::move(title), ui::palette::kTextTitle,
                             {0.f, top - TITLE_INSET}, {panelSize.x - 2.f * CLOSE_SIZE.x - CLOSE_INSET, TITLE_HEIGHT});
  ui::AddImage(frame.panel, DIVIDER_NAME, SPRITE_DIVIDER, {0.f, top - DIVIDER_INSET}, DIVIDER_SIZE);
  frame.close = ui::AddIconButton(frame.panel, CLOSE_NAME, ui::ButtonStyle::Red, ui::sprites::kIconClose,
                                  {panelSize.x * 0.5f - CLOSE_INSET, top - CLOSE_INSET}, CLOSE_SIZE,
                                  std::move(onClose));
  return frame;
}

engine::Image* DialogParts::AddSliced(engine::Node* parent, std::string name, std::string_view sprite,
                                      engine::Vec2 position, engine::Vec2 size, float corner, float cornerScale) {
  engine::Image* image = ui::AddImage(parent, std::move(name), sprite, position, size);
  engine::NineSlice slice;
  slice.left = slice.right = slice.top = slice.bottom = corner;
  slice.scale = cornerScale;
  image->SetNineSlice(slice);
  return image;
}

engine::Label* DialogParts::AddLeftLabel(engine::Node* parent, std::string name, std::string text, float fontSize,
                                         engine::Vec2 position, engine::Vec2 size, engine::Color color) {
  engine::Label* label = ui::AddLabel(parent, std::move(name), std::move(text), fontSize, position, size, color);
  label->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return label;
}

void DialogParts::SetCaptionSize(engine::Button* button, float fontSize) {
  // The caption is looked up by the child name "Text"; a button without that child, or without a
  // label on it, keeps its look. `button` itself must not be null.
  if (engine::Node* text = button->node()->FindChild("Text"))
    if (auto* label = text->GetComponent<engine::Label>()) label->SetFontSize(fontSize);
}

void DialogParts::WatchVideo(IRewardedCallback* receiver, MessageDialog* toast) {
  if (AdsManager::IsRewardedAdReady()) {
    AdsManager::ShowRewardedAd(receiver);
    return;
  }
  AudioManager::Instance().PlayClick();
  if (toast) toast->ShowMessage(AdsManager::ADS_NOT_READY_TEXT);
}

void DialogParts::RevealButtons(engine::Node* rewardSection, engine::Node* buttonSection, float seconds) {
  if (rewardSection) rewardSection->SetActive(false);
  if (!buttonSection) return;
  buttonSection->SetActive(true);
  // Alpha drops to zero before the fade, so the buttons start from transparent even if they were
  // shown before.
  buttonSection->SetAlpha(0.f);
  engine::Tweens::Fade(buttonSection, 1.f, seconds);
}
