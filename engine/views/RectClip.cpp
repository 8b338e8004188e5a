/*
 * Pushes the node's rectangle as a clip before its children draw and pops it once they are done.
 */
#include "engine/views/RectClip.h"

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

void RectClip::BeginChildren(Renderer& renderer, const DrawState& state) {
  renderer.PushClipRect(state.world, Rect{{0.f, 0.f}, node()->size()});
}

void RectClip::EndChildren(Renderer& renderer, const DrawState&) { renderer.PopClipRect(); }

}  // namespace engine
