/*
 * Builds one merge tail and plays it as a single tween sequence. Create makes the nodes with
 * strips of zero height, InitTailAnimation gives them place, length, tint and rotation, and
 * StartAnimation shrinks, recolours and fades them. The calls must come in that order, because the
 * shrink starts from the heights the second step sets. The sequence ends by destroying the node,
 * so a pointer to the tail must not be used after the returned time.
 */
#include "shoot2048/Shoot2048TailSc.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "shoot2048/Shoot2048Config.h"
#include "shoot2048/Shoot2048Sprites.h"
#include "shoot2048/Shoot2048Utils.h"
#include "ui/Widgets.h"

namespace {

// The lambdas hold the raw image pointer, so the image has to outlive the tween.
engine::Tweener& TintTo(engine::Image* img, engine::Color to, float seconds) {
  engine::Tweener& t =
      engine::Tweens::To([img] { return img->color(); }, [img](engine::Color c) { img->SetColor(c); }, to, seconds);
  t.SetTarget(img->node());
  return t;
}

}  // namespace

Shoot2048TailSc* Shoot2048TailSc::Create(engine::Node* layer) {
  engine::Node* node = ui::AddNode(layer, NODE_NAME);
  auto* t = node->AddComponent<Shoot2048TailSc>();
  const float face = Shoot2048Config::BLOCK_CONTENT_SIZE;
  t->baseBlock = ui::AddImage(node, "baseBlock", shoot2048::sprites::kBlock, {}, {face, face});
  t->tailLayer = ui::AddNode(node, "tailLayer");
  for (int i = 0; i < STRIP_COUNT; ++i) {
    // Integer division makes the middle strip index 2, so the x offsets run -62.4, -31.2, 0, 31.2,
    // 62.4.
    t->strips[static_cast<size_t>(i)] = ui::AddImage(t->tailLayer, "t" + std::to_string(i + 1), shoot2048::sprites::kTailStrip,
                                                     {STRIP_WIDTH * static_cast<float>(i - STRIP_COUNT / 2), 0.f},
                                                     {STRIP_WIDTH, 0.f});
  }
  return t;
}

float Shoot2048TailSc::StripHeight(int index, int size) {
  // Strip 2 of a size 2 tail is 2 x 170 - 92 + 40 = 288 high. Size must be at least 1: there the
  // shortest strip is 58, just above STRIP_END_HEIGHT, while size 0 gives negative heights.
  return static_cast<float>(size) * Shoot2048Config::BLOCK_SIZE - LENGTH_TRIM + STRIP_STEP[static_cast<size_t>(index)];
}

// The strips must point back to where the block came from: one that moved left came from the
// right, so the hanging strips swing a quarter turn to the right.
float Shoot2048TailSc::RotationFor(shoot2048::MergeMoveDirection dir) {
  using D = shoot2048::MergeMoveDirection;
  switch (dir) {
    case D::MOVE_DOWN: return 180.f;
    case D::MOVE_LEFT: return 90.f;
    case D::MOVE_RIGHT: return -90.f;
    case D::MOVE_UP:
    case D::NONE: break;
  }
  return 0.f;
}

void Shoot2048TailSc::InitTailAnimation(int row, int col, int size, int number, shoot2048::MergeMoveDirection dir) {
  targetRow = row;
  targetCol = col;
  length = size;
  node()->SetPosition(Shoot2048Utils::GetBlockPos(row, col));
  const engine::Color tint = Shoot2048Utils::GetColorByPower(number);
  baseBlock->SetColor(tint);
  for (int i = 0; i < STRIP_COUNT; ++i) {
    engine::Image* s = strips[static_cast<size_t>(i)];
    const float h = StripHeight(i, size);
    // Hung from the top centre: the strip's centre sits half its height below the cell.
    s->node()->SetSize({STRIP_WIDTH, h});
    s->node()->SetPosition({s->node()->position().x, -h * 0.5f});
    s->SetColor(tint);
  }
  direction = dir;
  tailLayer->SetRotation(RotationFor(dir));
}

// Only the shrink waits for `delay`; the colour and fade start at fixed times, and the fade and
// face tint last longer by `delay` instead. With a delay of 0.1 the strips fade from 0.3 to 0.5.
float Shoot2048TailSc::StartAnimation(float delay, int targetNumber) {
  const engine::Color to = Shoot2048Utils::GetColorByPower(targetNumber);
  engine::Sequence& seq = engine::Tweens::Sequence().SetTarget(node());
  for (int i = 0; i < STRIP_COUNT; ++i) {
    engine::Node* s = strips[static_cast<size_t>(i)]->node();
    const float shrink = STRIP_SHRINK_SECONDS[static_cast<size_t>(i)];
    seq.Insert(delay, engine::Tweens::Size(s, {STRIP_WIDTH, STRIP_END_HEIGHT}, shrink).SetEase(engine::Ease::InSine));
    // Runs with the same time and ease as the height, so the strip's top edge stays on the cell's
    // centre while it shortens, ending at y -26.
    seq.Insert(delay, engine::Tweens::LocalMoveY(s, -STRIP_END_HEIGHT * 0.5f, shrink).SetEase(engine::Ease::InSine));
    seq.Insert(COLOR_AT, TintTo(strips[static_cast<size_t>(i)], to, COLOR_SECONDS));
    seq.Insert(FADE_AT, engine::Tweens::Fade(s, 0.f, delay + FADE_SECONDS).SetEase(engine::Ease::InSine));
  }
  seq.Insert(COLOR_AT, TintTo(baseBlock, to, delay + FACE_COLOR_SECONDS).SetEase(engine::Ease::InSine));
  const float total = delay + Shoot2048Config::TIME_TAIL_MERGE;
  seq.InsertCallback(total, [this] { AnimationDone(); });
  return total;
}

void Shoot2048TailSc::AnimationDone() { node()->Destroy(); }
