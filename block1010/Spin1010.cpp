/*
 * Starts a linear rotation tween that repeats without end, and ignores a null node or a zero
 * speed.
 */
#include "block1010/Spin1010.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Tween.h"

namespace {
constexpr float kFullTurn = 360.f;
}  // namespace

void SpinForever(engine::Node* node, float degreesPerSecond, bool unscaled) {
  if (!node || degreesPerSecond == 0.f) return;
  const float turn = degreesPerSecond < 0.f ? -kFullTurn : kFullTurn;
  // At -60 degrees per second, a turn of -360 degrees takes 6 seconds.
  engine::Tweens::Rotate(node, turn, kFullTurn / std::fabs(degreesPerSecond), engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1)
      .SetUpdate(unscaled);
}
