#pragma once
// A marching border around a frame: four dashed lines whose dashes repeat every
// MARCH_DISTANCE units, each clipped to its own edge (the side lanes stop short of the top and
// bottom ones, so no corner shows two lines at once). Each line jumps that far back along its direction and slides to where
// it was, over and over, so the dashes seem to run round the frame without end (along the
// bottom to the right, up the right side, along the top to the left, down the left side).
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

class BorderAnimationSc final : public engine::Component {
 public:
  static constexpr const char* LINE_BOTTOM_NAME = "lineBottom";
  static constexpr const char* LINE_RIGHT_NAME = "lineRight";
  static constexpr const char* LINE_TOP_NAME = "lineTop";
  static constexpr const char* LINE_LEFT_NAME = "lineLeft";
  static constexpr const char* DASH_PREFIX = "Dash";
  // Each line runs in a clipped lane of its own, named after it with this suffix.
  static constexpr const char* LANE_SUFFIX = "Lane";

  static constexpr float MARCH_DISTANCE = 76.f;
  static constexpr float MARCH_SECONDS = 0.5f;
  // A dash and the gap after it make one MARCH_DISTANCE.
  static constexpr float DASH_LENGTH = 46.f;

  // A frame of `size` at `position` under `parent` whose border, `thickness` wide, marches.
  static BorderAnimationSc* Create(engine::Node* parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                   float thickness, engine::Color color);

  engine::Node* lineBottom = nullptr;
  engine::Node* lineRight = nullptr;
  engine::Node* lineTop = nullptr;
  engine::Node* lineLeft = nullptr;

  // Where each line rests (read at start) and where it jumps back to.
  static engine::Vec2 MarchOffset(const char* lineName);

  void Start() override;
};
