#include "engine/Component.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

bool Component::HitTest(Vec2 worldPoint) const {
  if (!node_) return false;
  // Test in the node's own space so rotated and scaled nodes hit exactly their rectangle,
  // not its axis-aligned bounds.
  const Vec2 local = node_->WorldToLocal(worldPoint);
  const Vec2 half = node_->size() * 0.5f;
  return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

}  // namespace engine
