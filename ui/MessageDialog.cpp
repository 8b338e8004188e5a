#include "ui/MessageDialog.h"

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/CommonUtils.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr float kTextMargin = 40.f;

}  // namespace

MessageDialog* MessageDialog::Create(engine::Node* parent, engine::Vec2 position) {
  engine::Node* root = ui::AddNode(parent, NODE_NAME, position, PANEL_SIZE);
  engine::Image* panel = ui::AddImage(root, PANEL_NAME, ui::sprites::kRoundedRect, {}, PANEL_SIZE);
  panel->SetNineSlice(ui::PillSlice(PANEL_SIZE.y));
  panel->SetColor(engine::Color(0.f, 0.f, 0.f, PANEL_ALPHA));
  engine::Label* text = ui::AddLabel(panel->node(), TEXT_NAME, "", FONT_SIZE, {0.f, 0.f},
                                     {PANEL_SIZE.x - 2.f * kTextMargin, PANEL_SIZE.y});
  text->SetColor(ui::palette::kNightText);
  // Added last: waking, it finds the parts above by name.
  return root->AddComponent<MessageDialog>();
}

MessageDialog* MessageDialog::AddToScene(engine::Scene& scene, engine::Vec2 position) {
  return Create(scene.top(), position);
}

void MessageDialog::Awake() {
  dialogTrans = node()->FindChild(PANEL_NAME);
  engine::Node* text = dialogTrans ? dialogTrans->FindChild(TEXT_NAME) : nullptr;
  msgText = text ? text->GetComponent<engine::Label>() : nullptr;
  if (dialogTrans) dialogTrans->SetAlpha(0.f);
}

void MessageDialog::Start() {
  // Transparent until the first message; a message asked for before this start keeps its
  // panel.
  if (!requested_ && dialogTrans) dialogTrans->SetAlpha(0.f);
}

void MessageDialog::ShowMessage(const std::string& msg) {
  node()->SetActive(true);
  requested_ = true;
  engine::E().scheduler().EndOfFrame(this, [this, msg] { Play(msg); });
}

void MessageDialog::Play(const std::string& msg) {
  if (!dialogTrans || !msgText) return;
  // Every toast a player sees is on the record, this scene's as well as the system's.
  engine::EventLog::Record(CommonUtils::EVENT_TOASTS, msg);
  // The id is shared by every toast. A toast that is stopped is sent to its end (gone) rather
  // than frozen half-way, so a toast cut short by another one never stays on screen.
  engine::Tweens::Kill(MSG_TWEEN, true);

  engine::Label* label = msgText;
  engine::Node* textNode = label->node();
  label->SetText(msg);
  label->SetColor(engine::Color(1.f, 1.f, 1.f, 0.f));
  textNode->SetPosition({textNode->position().x, TEXT_START_Y});
  dialogTrans->SetAlpha(1.f);

  // Real time: a toast reads the same over a paused game.
  engine::Sequence& s = engine::Tweens::Sequence();
  s.SetId(engine::TweenId(MSG_TWEEN)).SetTarget(node()).SetUpdate(true);
  s.Insert(0.f, engine::Tweens::LocalMoveY(textNode, 0.f, TEXT_IN_SECONDS));
  s.Insert(0.f, engine::Tweens::To([label] { return label->color(); },
                                   [label](engine::Color c) { label->SetColor(c); }, engine::Color::White(),
                                   TEXT_IN_SECONDS));
  s.Insert(PANEL_FADE_AT, engine::Tweens::Fade(dialogTrans, 0.f, PANEL_FADE_SECONDS));
}
