/*
 * Builds a tray piece from child nodes for its blocks, rotate icon, hammer and knock effect, and
 * moves it through a drag or a turn. A drag starts with OnSelectShape and follows the finger
 * through MoveBy, while Update plays the lift; BackToPos returns the piece to its slot. The lift
 * is interpolated by hand between liftFrom_ and liftTo_, so both ends can shift with the finger. A
 * turn ends with the controller told the resulting shape id and this node destroyed.
 */
#include "block1010/Shape1010Sc.h"

#include <algorithm>
#include <string>

#include "block1010/Block1010Sc.h"
#include "block1010/Game1010Controller.h"
#include "block1010/Spin1010.h"
#include "block1010/Sprites1010.h"
#include "block1010/core/Shape1010Utils.h"
#include "block1010/core/Utils1010.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/ParticleBurst.h"
#include "ui/Palette.h"
#include "ui/ParticlePresets.h"
#include "ui/Widgets.h"

Shape1010Sc* Shape1010Sc::Create(engine::Node* parent, Game1010Controller* controller, int32_t sid, int32_t color,
                                 int32_t slot) {
  engine::Node* node = parent->AddChild(NAME_PREFIX + std::to_string(slot));
  node->SetSize({Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE});
  Shape1010Sc* shape = node->AddComponent<Shape1010Sc>();
  shape->gameController = controller;
  shape->blockLayer = node->AddChild(BLOCK_LAYER_NAME);
  engine::Image* icon =
      ui::AddImage(node, ROTATE_ICON_NAME, sprites1010::kRotate, ROTATE_ICON_POSITION, {ROTATE_ICON_SIZE, ROTATE_ICON_SIZE});
  shape->rotateIcon = icon->node();
  engine::Image* hammer =
      ui::AddImage(node, HAMMER_NAME, sprites1010::kHammer, HAMMER_POSITION, {HAMMER_SIZE, HAMMER_SIZE});
  shape->hammer = hammer->node();
  hammer->node()->AddComponent<engine::Button>()->AddOnClick([shape] { shape->OnClickHammer(); });
  shape->knockEffect = ui::AddNode(node, KNOCK_EFFECT_NAME);
  ui::AddImage(shape->knockEffect, "flash", sprites1010::kKnockFlash, {}, {KNOCK_FLASH_SIZE, KNOCK_FLASH_SIZE});
  ui::AddNode(shape->knockEffect, "sparks")
      ->AddComponent<engine::ParticleBurst>(ui::particles::CrushSparks(sprites1010::kParticle, ui::palette::kGold));
  shape->knockEffect->SetActive(false);
  // Needs the block layer and rotate icon created above, and sets the slot index that
  // SlotPosition() reads below.
  shape->InitShapeInfo(sid, color, slot);
  shape->HideHammer();
  node->SetPosition(shape->SlotPosition());
  return shape;
}

void Shape1010Sc::InitShapeInfo(int32_t sid, int32_t color, int32_t posIndex) {
  shapeInfo = &Shape1010Utils::GetShapeInfo(sid);
  ShapePositionIndex = posIndex;
  ShapeColor = color;
  // Cells are laid out around these middles: with MaxCol() 2, middleCol is 1 and columns 0, 1 and
  // 2 lie at x -63, 0 and 63 in the tray.
  middleRow = static_cast<float>(shapeInfo->MaxRow()) * 0.5f;
  middleCol = static_cast<float>(shapeInfo->MaxCol()) * 0.5f;
  blockLayer->DestroyChildren();
  // The pointers refer to the blocks just destroyed, so the list must be emptied with them.
  blocks_.clear();
  int index = 0;
  for (const Coords& cell : shapeInfo->coordsList) {
    blocks_.push_back(
        Block1010Sc::Create(blockLayer, BLOCK_PREFIX + std::to_string(index++), cell.row, cell.col, color));
  }
  LayOutBlocks(TRAY_SPACING, DEFAULT_SCALE, 0.f);
  if (CanRotate()) {
    ShowRotateIcon();
  } else {
    HideRotate();
  }
}

void Shape1010Sc::ShowRotateIcon() {
  rotateIcon->SetScale(1.f);
  // An icon already turning is left alone, so repeated calls neither reset its angle nor stack a
  // second spin.
  if (engine::Tweens::IsTweening(rotateIcon)) return;
  rotateIcon->SetRotation(0.f);
  SpinForever(rotateIcon, ROTATE_ICON_SPEED);
}

void Shape1010Sc::LayOutBlocks(float spacing, float scale, float seconds) {
  for (Block1010Sc* block : blocks_) {
    engine::Node* n = block->node();
    const engine::Vec2 at{(static_cast<float>(block->Col) - middleCol) * spacing,
                          (static_cast<float>(block->Row) - middleRow) * spacing};
    // Stops an earlier layout still in flight, tagged with the node as its id, so it cannot pull
    // the block away from its new place.
    engine::Tweens::Kill(n);
    if (seconds <= 0.f) {
      n->SetPosition(at);
      n->SetScale(scale);
      continue;
    }
    engine::Tweens::LocalMove(n, at, seconds).SetId(n);
    engine::Tweens::Scale(n, scale, seconds).SetId(n);
  }
}

engine::Vec2 Shape1010Sc::SlotPosition() const {
  const Point1010 at = Utils1010::GetShapeByIndex(ShapePositionIndex);
  return {at.x, at.y};
}

engine::Rect Shape1010Sc::GetBounds() const {
  const engine::Vec2 p = node()->position();
  return engine::Rect{p, {Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE}};
}

std::vector<Coords> Shape1010Sc::GetCoordList() const {
  std::vector<Coords> cells;
  for (const Block1010Sc* block : blocks_) cells.push_back(block->GetCoords());
  return cells;
}

void Shape1010Sc::OnSelectShape(engine::Vec2 touchLocalPos) {
  // A return to the slot may still be running and would compete with Update for the position.
  engine::Tweens::KillTarget(node());
  IsSelected = true;
  HideRotate();
  LayOutBlocks(LIFTED_SPACING, SELECTED_SCALE, SCALE_DURING);
  const engine::Vec2 p = node()->position();
  liftFrom_ = p;
  liftTo_ = {touchLocalPos.x, p.y + touchLocalPos.y + LIFT_HEIGHT};
  // Kept for FingerForAnchor, which has to undo exactly this offset. A piece resting at y 0 gets x
  // 0 and y 350.
  heldOffset_ = {liftTo_.x - touchLocalPos.x, liftTo_.y - touchLocalPos.y};
  liftElapsed_ = 0.f;
  lifting_ = true;
}

void Shape1010Sc::MoveBy(engine::Vec2 delta) {
  // During the lift Update rewrites the position from its two ends, so a delta applied to the node
  // would be lost. Shifting both ends keeps it without disturbing the lift's progress.
  if (lifting_) {
    liftFrom_ = {liftFrom_.x + delta.x, liftFrom_.y + delta.y};
    liftTo_ = {liftTo_.x + delta.x, liftTo_.y + delta.y};
    return;
  }
  const engine::Vec2 p = node()->position();
  node()->SetPosition({p.x + delta.x, p.y + delta.y});
}

// Solves finger + heldOffset_ + block = anchorLocal for the finger. With the first cell in column
// 0 and middleCol 1, the block lies at x -105, so with no sideways offset the finger is 105 to the
// right of the anchor.
engine::Vec2 Shape1010Sc::FingerForAnchor(engine::Vec2 anchorLocal) const {
  // The lifted blocks lie LIFTED_SPACING apart about the shape's middle, and the piece keeps
  // the offset from the finger that OnSelectShape gave it.
  const Coords first = shapeInfo->coordsList[0];
  const engine::Vec2 block{(static_cast<float>(first.col) - middleCol) * LIFTED_SPACING,
                           (static_cast<float>(first.row) - middleRow) * LIFTED_SPACING};
  return {anchorLocal.x - block.x - heldOffset_.x, anchorLocal.y - block.y - heldOffset_.y};
}

// Both parts are checked because Update runs the lift, whereas the blocks spread by their own
// tweens.
bool Shape1010Sc::IsSettling() const {
  if (lifting_) return true;
  for (const Block1010Sc* block : blocks_)
    if (engine::Tweens::IsTweening(block->node())) return true;
  return false;
}

void Shape1010Sc::Update(float deltaTime) {
  if (!lifting_) return;
  liftElapsed_ += deltaTime;
  // Capped at 1 so a long frame lands exactly on liftTo_: 0.05 seconds gives 0.5, and 0.13 seconds
  // gives 1 and ends the lift.
  const float t = std::min(1.f, liftElapsed_ / SCALE_DURING);
  const float k = engine::EvaluateEase(engine::Ease::OutQuad, t);
  node()->SetPosition({liftFrom_.x + (liftTo_.x - liftFrom_.x) * k, liftFrom_.y + (liftTo_.y - liftFrom_.y) * k});
  if (t >= 1.f) lifting_ = false;
}

void Shape1010Sc::BackToPos() {
  engine::Tweens::KillTarget(node());
  // Without this Update would go on driving the piece towards liftTo_ against the tween back to
  // the slot.
  lifting_ = false;
  IsSelected = false;
  if (CanRotate()) ShowRotateIcon();
  LayOutBlocks(TRAY_SPACING, DEFAULT_SCALE, RETURN_SECONDS);
  engine::Tweens::LocalMove(node(), SlotPosition(), RETURN_SECONDS);
}

void Shape1010Sc::SetEnable(bool enable, bool showHammer) {
  isEnabled = enable;
  for (Block1010Sc* block : blocks_) block->SetEnabled(enable);
  if (enable) {
    HideHammer();
    return;
  }
  // A piece without a controller has no quota to ask about, so it gets no hammer even when
  // showHammer is set.
  const bool quota = gameController != nullptr && gameController->HasReviveQuota();
  if (showHammer && quota) {
    hammer->SetActive(true);
    hammer->SetScale(1.f);
  } else {
    HideHammer();
  }
}

void Shape1010Sc::HideRotate() {
  // Ending the endless spin also lets a later ShowRotateIcon pass its tweening check and start
  // again from angle 0.
  engine::Tweens::KillTarget(rotateIcon);
  rotateIcon->SetScale(0.f);
}

void Shape1010Sc::HideHammer() {
  hammer->SetScale(0.f);
  hammer->SetActive(false);
}

void Shape1010Sc::OnClickHammer() {
  if (gameController && shapeInfo) gameController->OnClickHammer(shapeInfo->shapeID, ShapeColor, ShapePositionIndex);
}

void Shape1010Sc::ShowKnockEffect() {
  knockEffect->SetActive(true);
  knockEffect->SetAsLastSibling();
  if (engine::Node* flash = knockEffect->FindChild("flash")) {
    // A finished run leaves the flash at full size and invisible, so a replay stops old tweens and
    // resets both scale and alpha.
    engine::Tweens::KillTarget(flash);
    flash->SetScale(KNOCK_FLASH_FROM);
    flash->SetAlpha(1.f);
    engine::Tweens::Scale(flash, 1.f, KNOCK_FLASH_SECONDS).SetEase(engine::Ease::OutExpo);
    engine::Tweens::Fade(flash, 0.f, KNOCK_FLASH_SECONDS);
  }
  if (auto* sparks = knockEffect->GetComponentInChildren<engine::ParticleBurst>()) sparks->Restart();
  engine::Node* effect = knockEffect;
  engine::Tweens::DelayedCall(effect, KNOCK_EFFECT_SECONDS, [effect] { effect->SetActive(false); });
}

void Shape1010Sc::DoShapeRotate() {
  // Stays true for the rest of the piece's life, since OnRotateComplete destroys the node.
  isRotating = true;
  engine::Tweens::KillTarget(node());
  engine::Tweens::Rotate(node(), ROTATE_DEGREES, ROTATE_SECONDS).OnComplete([this] { OnRotateComplete(); });
}

void Shape1010Sc::OnRotateComplete() {
  const Shape1010Info* turned = Shape1010Utils::GetRotatedShape(*shapeInfo);
  if (turned == nullptr) {
    // The catalogue closes every family under the turn; a piece that cannot turn stays as it is.
    engine::Log(engine::LogLevel::Error, "1010: %s (shape %d)", Shape1010Utils::NO_MATCH_AFTER_ROTATION.data(),
                shapeInfo->shapeID);
    turned = shapeInfo;
  }
  if (gameController) gameController->OnRotateComplete(ShapePositionIndex, turned->shapeID, ShapeColor);
  // Comes last because the report above reads the slot, shape and colour from this piece. The node
  // goes even when no turned shape was found; the controller then receives the old id.
  node()->Destroy();
}
