#include "block1010/DialogScoreBonusSc.h"

#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

DialogScoreBonusSc* DialogScoreBonusSc::Create(engine::Node* dialogLayer, int scoreReached,
                                               std::function<void()> onClosed) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogScoreBonusSc>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->onClosed_ = std::move(onClosed);
  frame.close->AddOnClick([dialog] { dialog->OnClickClose(); });
  ui::AddLabel(frame.panel, SCORE_NAME, std::to_string(scoreReached) + SCORE_SUFFIX, ui::palette::kTextTitle,
               {0.f, SCORE_Y}, {PANEL_SIZE.x, ui::palette::kTextTitle * 1.5f}, ui::palette::kGold);
  AudioManager::Instance().PlayScoreBonus();
  return dialog;
}

void DialogScoreBonusSc::Start() { DialogEntrance::Enter(panel, REST_POSITION, backdrop); }

void DialogScoreBonusSc::OnClickClose() {
  if (closed_) return;
  closed_ = true;
  AudioManager::Instance().PlayClick();
  // Marked destroyed first, so that the opener no longer counts it as open.
  node()->Destroy();
  if (onClosed_) onClosed_();
}
