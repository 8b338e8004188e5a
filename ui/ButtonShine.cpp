/*
 * Adds two light strips under a mask shaped like the button's face, then slides them across it in
 * endless loops. AddMask must come first, because Play finds the mask and the strips by their node
 * names and quietly does nothing for a missing one.
 */
#include "ui/ButtonShine.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/ShapeMask.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// Runs one strip's cycle of slideSeconds + restSeconds. The strip rests at `to`, so that point has
// to lie outside the face for the strip to be hidden meanwhile.
void Loop(engine::Node* line, float from, float to, float slideSeconds, float restSeconds) {
  if (!line) return;
  // A second Play starts over rather than running two loops on one strip.
  engine::Tweens::KillTarget(line);
  // Set before the tween is built, so that the slide begins at `from` and not at the parking
  // place; y is kept.
  line->SetPosition({from, line->position().y});
  engine::Sequence& s = engine::Tweens::Sequence();
  // Ties the sequence to the strip, which is how KillTarget above finds it on the next Play.
  s.SetTarget(line);
  s.Append(engine::Tweens::LocalMoveX(line, to, slideSeconds).SetEase(engine::Ease::Linear));
  s.AppendInterval(restSeconds);
  s.SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace

engine::Node* ButtonShine::AddMask(engine::Button* button, float parkX) {
  engine::Node* node = button->node();
  const engine::Vec2 size = node->size();
  engine::Node* mask = ui::AddNode(node, MASK_NAME, {}, size);
  auto* shape = mask->AddComponent<engine::ShapeMask>();
  // The slice goes with the sprite so the mask's corners match those of the stretched face.
  if (auto* face = node->GetComponent<engine::Image>()) {
    shape->SetSprite(face->sprite());
    shape->SetNineSlice(face->nineSlice());
  }
  // Strips are sized from the button's height alone: at height 100 they are 55 and 25 wide and 130
  // tall, 15 beyond each edge.
  const float height = size.y * LINE_HEIGHT_SHARE;
  const struct {
    const char* name;
    const char* sprite;
    float widthShare;
  } lines[] = {{LINE1_NAME, ui::sprites::kShineWide, LINE1_WIDTH_SHARE},
               {LINE2_NAME, ui::sprites::kShineNarrow, LINE2_WIDTH_SHARE}};
  for (const auto& l : lines) {
    engine::Image* strip = ui::AddImage(mask, l.name, l.sprite, {parkX, 0.f}, {size.y * l.widthShare, height});
    strip->node()->SetAlpha(LINE_ALPHA);
  }
  return mask;
}

void ButtonShine::Play(engine::Node* button, const ShineLoop& loop) {
  engine::Node* mask = button ? button->FindChild(MASK_NAME) : nullptr;
  if (!mask) return;
  Loop(mask->FindChild(LINE1_NAME), loop.line1From, loop.line1To, loop.slideSeconds, loop.restSeconds);
  Loop(mask->FindChild(LINE2_NAME), loop.line2From, loop.line2To, loop.slideSeconds, loop.restSeconds);
}
