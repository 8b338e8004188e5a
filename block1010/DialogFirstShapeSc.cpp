/*
 * Builds a dialog around one live shape piece and passes that piece on when the player collects
 * it. Create lays out the panel, OnShow adds the piece and remembers the controller, and
 * OnClickCollect hands the piece over and destroys the dialog. OnShow has to follow Create, as it
 * uses the panel and stars made there.
 */
#include "block1010/DialogFirstShapeSc.h"

#include "block1010/Game1010Controller.h"
#include "block1010/Shape1010Sc.h"
#include "dialogs/DialogEntrance.h"
#include "dialogs/DialogParts.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/ParticleBurst.h"
#include "services/AudioManager.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Widgets.h"

DialogFirstShapeSc* DialogFirstShapeSc::Create(engine::Node* dialogLayer) {
  DialogParts::Frame frame = DialogParts::BuildFrame(dialogLayer, NODE_NAME, REST_POSITION, PANEL_SIZE, TITLE, {});
  auto* dialog = frame.root->AddComponent<DialogFirstShapeSc>();
  dialog->panel = frame.panel;
  dialog->backdrop = frame.backdrop;
  // The tutorial's end has one way on: collecting.
  frame.close->node()->SetActive(false);
  engine::Node* sparkle = frame.panel->AddChild("Stars");
  sparkle->SetPosition({0.f, SHAPE_Y});
  dialog->stars = sparkle->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());
  ui::AddLabel(frame.panel, "Message", MESSAGE, ui::palette::kTextBody, {0.f, MESSAGE_Y},
               {PANEL_SIZE.x, ui::palette::kTextBody * 3.f}, ui::palette::kNightTextSecondary);
  ui::AddButton(frame.panel, COLLECT_NAME, ui::ButtonStyle::Green, {0.f, COLLECT_Y}, COLLECT_SIZE, COLLECT_TEXT,
                [dialog] { dialog->OnClickCollect(); });
  return dialog;
}

void DialogFirstShapeSc::Start() { DialogEntrance::Enter(panel, REST_POSITION, backdrop); }

void DialogFirstShapeSc::OnShow(Game1010Controller* owner, int32_t shapeId, int32_t color) {
  controller = owner;
  stars->Restart();
  shape = Shape1010Sc::Create(panel, nullptr, shapeId, color, 0);
  // The piece is a child of the panel and shares the sparkle's position, so the stars surround it.
  shape->node()->SetPosition({0.f, SHAPE_Y});
  shape->node()->SetScale(SHAPE_SCALE);
  shape->HideHammer();
  // The message says it can turn; the icon joins the piece in the tray.
  shape->HideRotate();
}

void DialogFirstShapeSc::OnClickCollect() {
  // A second tap must not hand the piece over twice.
  if (collected_) return;
  collected_ = true;
  AudioManager::Instance().PlayClick();
  // The handover comes before Destroy because the piece still hangs under this dialog's panel.
  if (controller && shape) controller->CollectFirstShape(shape);
  shape = nullptr;
  node()->Destroy();
}
