#pragma once
// A ring filled clockwise from the top by a fraction (the revive countdown), built so that a
// software frame stays cheap: every whole quarter already filled is the ring sprite clipped to
// that quarter, which the renderer draws from its cached bake like any still sprite, and only
// the quarter being swept is a radial wedge. A wedge over the whole ring rasterises up to the
// ring's full square every frame; this one never more than a quarter of it, and the look is the
// same ring, split along its axes.
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class QuarterRing2048 final : public engine::Component {
 public:
  static constexpr int QUARTERS = 4;

  static QuarterRing2048* Create(engine::Node* parent, std::string_view name, std::string_view sprite,
                                 engine::Vec2 position, float size, engine::Color color);

  // 0 shows nothing, 1 the whole ring; in between the arc from the top clockwise.
  void SetFillAmount(float amount);
  float fillAmount() const { return amount_; }

 private:
  engine::Node* quarters_[QUARTERS] = {};
  engine::Image* sweep_ = nullptr;
  float amount_ = 1.f;
};
