/*
 * Shows a collected shape on a small card for a fixed time, without buttons or input. Create
 * builds the card once, and OnShow adds the shape, starts its growth and schedules the removal of
 * the whole node. Each OnShow adds a shape and a countdown of its own, so one instance serves one
 * showing.
 */
#include "block1010/DialogGetShapeSc.h"

#include "block1010/Shape1010Sc.h"
#include "block1010/Sprites1010.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/ParticleBurst.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Widgets.h"

namespace {
constexpr float kCaptionY = 160.f;
constexpr float kShapeY = -30.f;
constexpr float kBurstSize = 420.f;
}  // namespace

DialogGetShapeSc* DialogGetShapeSc::Create(engine::Node* parent) {
  engine::Node* root = ui::AddNode(parent, NODE_NAME, {}, SIZE);
  auto* d = root->AddComponent<DialogGetShapeSc>();
  ui::AddImage(root, "Card", sprites1010::kBanner, {}, SIZE)->SetNineSlice(ui::CornerSlice(sprites1010::kBackingCorner));
  ui::AddImage(root, "Rays", sprites1010::kBurst, {0.f, kShapeY}, {kBurstSize, kBurstSize});
  d->stars = ui::AddNode(root, "Stars", {0.f, kShapeY})->AddComponent<engine::ParticleBurst>(ui::particles::CoinSparkle());
  ui::AddLabel(root, "Caption", CAPTION, ui::palette::kTextButton, {0.f, kCaptionY}, {SIZE.x, ui::palette::kTextButton * 1.5f},
               ui::palette::kGold);
  // Sits at the same height as the rays and stars and is added after them.
  d->shapeLayer = ui::AddNode(root, "shapeLayer", {0.f, kShapeY});
  return d;
}

void DialogGetShapeSc::OnShow(int32_t shapeId, int32_t color) {
  if (stars) stars->Restart();
  Shape1010Sc* shape = Shape1010Sc::Create(shapeLayer, nullptr, shapeId, color, 0);
  engine::Node* n = shape->node();
  n->SetPosition({});
  shape->HideHammer();
  shape->HideRotate();
  // Starts at a tenth of full size; the OutBack ease carries it a little past 0.7 before it
  // settles there.
  n->SetScale(SHAPE_FROM);
  engine::Tweens::Scale(n, SHAPE_TO, GROW_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
  engine::Node* self = node();
  // Counted from OnShow, not from the end of the growth: 0.5 of the 2.5 seconds go to growing,
  // leaving about 2 at full size.
  engine::Tweens::DelayedCall(self, LIFETIME, [self] { self->Destroy(); }, true);
}
