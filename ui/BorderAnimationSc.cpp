/*
 * Builds four lines of repeated dashes, each inside a lane that clips it, and keeps them sliding
 * by one dash period. Create lays out the lanes and stores the line nodes; Start later shifts each
 * line back and tweens it to its resting place. Only the lines move: the lanes stay put, so the
 * clipping edge never shifts with the dashes. The node names matter, since MarchOffset picks the
 * direction from them.
 */
#include "ui/BorderAnimationSc.h"

#include <cmath>
#include <cstring>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Image.h"
#include "engine/views/RectClip.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

// One line of dashes along x (horizontal) or y in a clipped lane of `laneSize` at `position`,
// long enough to cover its lane after a jump of one march distance either way.
engine::Node* AddLine(engine::Node* frame, const char* name, engine::Vec2 position, engine::Vec2 laneSize,
                      bool horizontal, engine::Color color) {
  const float period = BorderAnimationSc::MARCH_DISTANCE;
  const float edgeLength = horizontal ? laneSize.x : laneSize.y;
  const float thickness = horizontal ? laneSize.y : laneSize.x;
  // The two extra dashes give at least one period of overhang at each end, so a shifted line
  // leaves no gap. An edge of 600 needs ceil(600 / 76) = 8 dashes, plus 2 makes 10: 760 long, 80
  // over at each end.
  const int dashes = static_cast<int>(std::ceil(edgeLength / period)) + 2;
  const float length = static_cast<float>(dashes) * period;
  engine::Node* lane = ui::AddNode(frame, std::string(name) + BorderAnimationSc::LANE_SUFFIX, position, laneSize);
  lane->AddComponent<engine::RectClip>();
  engine::Node* line =
      ui::AddNode(lane, name, {}, horizontal ? engine::Vec2{length, thickness} : engine::Vec2{thickness, length});
  for (int i = 0; i < dashes; ++i) {
    // Centres each dash in its own period, counted from the line's low end: with 10 dashes the
    // centres run from -342 to 342 in steps of 76.
    const float along = -length * 0.5f + period * (static_cast<float>(i) + 0.5f);
    engine::Image* dash = ui::AddImage(line, BorderAnimationSc::DASH_PREFIX + std::to_string(i),
                                       ui::sprites::kBorderDash,
                                       horizontal ? engine::Vec2{along, 0.f} : engine::Vec2{0.f, along},
                                       {BorderAnimationSc::DASH_LENGTH, thickness});
    dash->SetColor(color);
    // A vertical dash keeps the same long-by-thin size and is turned, so its long side lies along
    // y.
    if (!horizontal) dash->node()->SetRotation(90.f);
  }
  return line;
}

}  // namespace

// Gives the step back from rest, opposite to the way the line then travels: the bottom line starts
// 76 to the left and slides right. A name that matches none of the first three counts as the left
// line.
engine::Vec2 BorderAnimationSc::MarchOffset(const char* lineName) {
  if (std::strcmp(lineName, LINE_BOTTOM_NAME) == 0) return {-MARCH_DISTANCE, 0.f};
  if (std::strcmp(lineName, LINE_RIGHT_NAME) == 0) return {0.f, -MARCH_DISTANCE};
  if (std::strcmp(lineName, LINE_TOP_NAME) == 0) return {MARCH_DISTANCE, 0.f};
  return {0.f, MARCH_DISTANCE};  // the left line
}

BorderAnimationSc* BorderAnimationSc::Create(engine::Node* parent, std::string name, engine::Vec2 position,
                                             engine::Vec2 size, float thickness, engine::Color color) {
  engine::Node* frame = ui::AddNode(parent, std::move(name), position, size);
  // Lanes are placed by their centres, so half a thickness comes off to keep them inside the
  // frame. For 400 x 300 and thickness 10, the sides sit at x = ±195 and are 280 tall, ending
  // where the top and bottom lanes begin.
  const float halfW = size.x * 0.5f - thickness * 0.5f;
  const float halfH = size.y * 0.5f - thickness * 0.5f;
  const engine::Vec2 across{size.x, thickness};
  const engine::Vec2 side{thickness, size.y - 2.f * thickness};
  auto* border = frame->AddComponent<BorderAnimationSc>();
  border->lineBottom = AddLine(frame, LINE_BOTTOM_NAME, {0.f, -halfH}, across, true, color);
  border->lineRight = AddLine(frame, LINE_RIGHT_NAME, {halfW, 0.f}, side, false, color);
  border->lineTop = AddLine(frame, LINE_TOP_NAME, {0.f, halfH}, across, true, color);
  border->lineLeft = AddLine(frame, LINE_LEFT_NAME, {-halfW, 0.f}, side, false, color);
  return border;
}

void BorderAnimationSc::Start() {
  for (engine::Node* line : {lineBottom, lineRight, lineTop, lineLeft}) {
    if (!line) continue;
    // The resting place must be read before the shift, as it is the tween's end. Each restart
    // jumps one whole period, which puts dashes where dashes were and hides the seam.
    const engine::Vec2 rest = line->position();
    line->SetPosition(rest + MarchOffset(line->name().c_str()));
    engine::Tweens::LocalMove(line, rest, MARCH_SECONDS)
        .SetEase(engine::Ease::Flash)
        .SetLoops(-1, engine::LoopType::Restart);
  }
}
