/*
 * Builds the quest banner, fills it for one shape group and runs its whole life as a single tween
 * sequence. Create leaves the text and the shape layer empty, so OnShow has to supply both. Start
 * then slides the banner in, holds it and slides it out, and the last step destroys the node.
 */
#include "block1010/Quest1010Complete.h"

#include "block1010/Quest1010Utils.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/Spin1010.h"
#include "block1010/Sprites1010.h"
#include "block1010/core/Shape1010Utils.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "services/AudioManager.h"
#include "ui/LayoutUtils.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;

constexpr float kShapeX = -330.f;
constexpr float kBurstSize = 250.f;
constexpr float kTextX = 120.f;
constexpr float kCaptionY = 50.f;
constexpr float kDescY = -40.f;
constexpr engine::Vec2 kTextBox{600.f, 80.f};
constexpr float kDescFont = 56.f;


}  // namespace

Quest1010Complete* Quest1010Complete::Create(engine::Node* dialogLayer) {
  // Parked out of view: the banner is 280 high, so with its centre 200 above the top edge its
  // lower side is still 60 above the screen.
  engine::Node* root = ui::AddNode(dialogLayer, NODE_NAME, {0.f, LayoutUtils::RealHeight() * 0.5f + EDGE_OFFSET}, SIZE);
  auto* b = root->AddComponent<Quest1010Complete>();
  engine::Image* card = ui::AddImage(root, "Card", sprites1010::kBanner, {}, SIZE);
  card->SetNineSlice(ui::CornerSlice(sprites1010::kBackingCorner));
  b->card = card->node();
  b->burst1 = ui::AddImage(root, "burst1", sprites1010::kBurst, {kShapeX, 0.f}, {kBurstSize, kBurstSize})->node();
  b->burst2 = ui::AddImage(root, "burst2", sprites1010::kBurst, {kShapeX, 0.f}, {kBurstSize * 0.8f, kBurstSize * 0.8f})->node();
  b->burst1->SetAlpha(0.6f);
  b->burst2->SetAlpha(0.45f);
  b->shapeLayer = ui::AddNode(root, "shapeLayer", {kShapeX, 0.f});
  ui::AddLabel(root, "Caption", CAPTION, pal::kTextSmall, {kTextX, kCaptionY}, kTextBox, pal::kGold);
  b->descText = ui::AddLabel(root, "descText", "", kDescFont, {kTextX, kDescY}, kTextBox);
  return b;
}

void Quest1010Complete::OnShow(int32_t groupId) {
  gid = groupId;
  const UnlockCondition& cond = Shape1010Utils::GetUnlockCondition(groupId);
  if (descText) descText->SetText(Quest1010Utils::GetQuestDesc(cond));
  if (shapeLayer) {
    // Clears any earlier piece, so a second call for another group does not stack two shapes.
    shapeLayer->DestroyChildren();
    const Shape1010Info& first = Shape1010Utils::GetFirstShapeOfGroup(groupId);
    Shape1010Sc* shape = Shape1010Sc::Create(shapeLayer, nullptr, first.shapeID, first.shapeID % Utils1010::COLOR_TYPE, 0);
    shape->node()->SetPosition({});
    shape->node()->SetScale(SHAPE_SCALE);
    shape->HideRotate();
    shape->HideHammer();
  }
  // The speeds have opposite signs, so the two sets of rays turn against each other.
  SpinForever(burst1, BURST1_SPEED);
  SpinForever(burst2, BURST2_SPEED);
}

void Quest1010Complete::Start() {
  engine::Node* self = node();
  const float top = LayoutUtils::RealHeight() * 0.5f;
  self->SetPosition({0.f, top + EDGE_OFFSET});
  engine::Sequence& s = engine::Tweens::Sequence().SetTarget(self);
  // At rest the centre is 200 below the top edge, so the card covers the strip from 60 to 340
  // below it.
  s.Append(engine::Tweens::LocalMove(self, {0.f, top - EDGE_OFFSET}, SLIDE_SECONDS).SetEase(engine::Ease::OutBack));
  s.AppendCallback([] { AudioManager::Instance().PlayComplete(); });
  s.AppendInterval(STAY_SECONDS);
  s.Append(engine::Tweens::LocalMove(self, {0.f, top + EDGE_OFFSET}, SLIDE_SECONDS));
  // Runs after 0.5 s in, 2 s of rest and 0.5 s out, about 3 s in total; nothing may use the banner
  // after that.
  s.AppendCallback([self] { self->Destroy(); });
}
