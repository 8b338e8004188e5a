#include "block1010/DialogOver1010.h"

#include <string>

#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IGameCallback.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "services/AudioManager.h"
#include "shell/SceneController.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

DialogOver1010* DialogOver1010::Create(engine::Node* dialogLayer, IGameCallback* cb) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogOver1010>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  dialog->gameCallback = cb;
  // The game is over: the only ways on are a new game and the hub.
  frame.close->node()->SetActive(false);
  engine::Node* p = frame.panel;
  const float width = PANEL_SIZE.x;
  ui::AddLabel(p, "Caption", SCORE_CAPTION, ui::palette::kTextBody, {0.f, CAPTION_Y},
               {width, ui::palette::kTextBody * 1.5f}, ui::palette::kNightTextSecondary);
  dialog->scoreText = ui::AddLabel(p, "scoreText", "0", SCORE_FONT, {0.f, SCORE_Y}, {width, SCORE_FONT * 1.3f});
  dialog->bestText = ui::AddLabel(p, "bestText", "", ui::palette::kTextButton, {0.f, BEST_Y},
                                  {width, ui::palette::kTextButton * 1.5f}, ui::palette::kGold);
  ui::AddButton(p, RESTART_NAME, ui::ButtonStyle::Green, {-BUTTON_GAP_X, BUTTONS_Y}, BUTTON_SIZE, RESTART_TEXT,
                [dialog] { dialog->OnClickRestart(); });
  ui::AddButton(p, HOME_NAME, ui::ButtonStyle::Blue, {BUTTON_GAP_X, BUTTONS_Y}, BUTTON_SIZE, HOME_TEXT,
                [dialog] { dialog->OnClickHome(); });
  return dialog;
}

void DialogOver1010::Start() { DialogEntrance::Enter(panel, REST_POSITION, backdrop); }

void DialogOver1010::OnShow(int score, int best) {
  scoreText->SetText(std::to_string(score));
  bestText->SetText(BEST_PREFIX + std::to_string(best));
}

void DialogOver1010::OnClickRestart() {
  if (left_) return;
  left_ = true;
  // The scene plays the click and starts the new game.
  if (gameCallback) gameCallback->OnRestart();
}

void DialogOver1010::OnClickHome() {
  if (left_) return;
  left_ = true;
  AudioManager::Instance().PlayClick();
  SceneController::GotoIndexScene();
}
