#pragma once
// Clips the node's children to the node's rectangle (its screen bounds when rotated). Presses
// outside the rectangle do not reach the children either.
#include "engine/Component.h"

namespace engine {

class RectClip : public Component {
 public:
  bool ClipsChildren() const override { return true; }
  void BeginChildren(Renderer& renderer, const DrawState& state) override;
  void EndChildren(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
