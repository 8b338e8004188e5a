/*
 * Gives the renderer a mask shape before the children draw, the component's own sprite first and
 * the node's Image otherwise, and ends the mask after them.
 */
#include "engine/views/ShapeMask.h"

#include "engine/Node.h"
#include "engine/views/Image.h"

namespace engine {

void ShapeMask::BeginChildren(Renderer& renderer, const DrawState& state) {
  SpriteCommand shape;
  if (sprite_ != kNoSprite) {
    shape.sprite = sprite_;
    shape.world = state.world;
    shape.local = Rect{{0.f, 0.f}, node()->size()};
    // Points at the member, not at a copy, so the command must not outlive this component.
    if (!slice_.empty()) shape.slice = &slice_;
  } else if (const Image* image = node()->GetComponent<Image>()) {
    shape = image->Command(state);
  }
  // A mask without a shape shows nothing, like an empty stencil.
  renderer.BeginMask(shape);
  open_ = true;
}

void ShapeMask::EndChildren(Renderer& renderer, const DrawState&) {
  if (!open_) return;
  open_ = false;
  renderer.EndMask();
}

}  // namespace engine
