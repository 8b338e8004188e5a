#pragma once
// The short-lived tail of a merge: five narrow strips hanging from the target cell back along
// the way the merged-away block came, shrinking into the target while they take the new
// number's colour and fade, over a block-sized face at the target. Destroys itself when done.
#include <array>

#include "engine/Component.h"
#include "shoot2048/core/ShootRules.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class Shoot2048TailSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "Tail";
  static constexpr int STRIP_COUNT = 5;
  static constexpr float STRIP_WIDTH = 31.2f;
  static constexpr float STRIP_END_HEIGHT = 52.f;
  // Strip heights: size x 170 - LENGTH_TRIM, plus each strip's own step.
  static constexpr float LENGTH_TRIM = 92.f;
  static constexpr std::array<float, STRIP_COUNT> STRIP_STEP{10.f, -20.f, 40.f, -20.f, 0.f};
  static constexpr std::array<float, STRIP_COUNT> STRIP_SHRINK_SECONDS{0.228f, 0.204f, 0.228f, 0.192f, 0.192f};
  static constexpr float COLOR_AT = 0.15f, COLOR_SECONDS = 0.15f, FACE_COLOR_SECONDS = 0.25f;
  static constexpr float FADE_AT = 0.3f, FADE_SECONDS = 0.1f;

  static Shoot2048TailSc* Create(engine::Node* layer);

  engine::Image* baseBlock = nullptr;
  engine::Node* tailLayer = nullptr;
  std::array<engine::Image*, STRIP_COUNT> strips{};
  int targetRow = -1, targetCol = -1;
  int length = 0;
  shoot2048::MergeMoveDirection direction = shoot2048::MergeMoveDirection::MOVE_UP;

  static float StripHeight(int index, int size);
  // Rotation of the strip holder for a direction (the strips hang downward unrotated).
  static float RotationFor(shoot2048::MergeMoveDirection dir);

  void InitTailAnimation(int row, int col, int size, int number, shoot2048::MergeMoveDirection dir);
  // Returns how long the tail runs: delay + the merge's tail time.
  float StartAnimation(float delay, int targetNumber);
  void AnimationDone();
};
