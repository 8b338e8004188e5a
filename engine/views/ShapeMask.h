#pragma once
// The node's children show only inside a sprite's shape, weighted by its alpha (a shine
// sweeping across a rounded button, highlights inside a ball). The shape is the node's own
// Image (its sprite, slicing and fill, drawn as usual unless that image is disabled) or, when
// set, a sprite of the mask's own over the node's rectangle.
//
// The children are drawn into an offscreen layer the size of the shape's screen bounds and
// kept per pixel by the shape's alpha, so any shape works, on the software renderer too.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

class ShapeMask : public Component {
 public:
  ShapeMask() = default;
  explicit ShapeMask(std::string_view sprite) { SetSprite(sprite); }

  // Empty: use the node's Image.
  void SetSprite(std::string_view path) { sprite_ = InternSprite(path); }
  const std::string& sprite() const { return SpritePath(sprite_); }
  void SetNineSlice(const NineSlice& slice) { slice_ = slice; }

  bool ClipsChildren() const override { return true; }
  void BeginChildren(Renderer& renderer, const DrawState& state) override;
  void EndChildren(Renderer& renderer, const DrawState& state) override;

 private:
  SpriteId sprite_ = kNoSprite;
  NineSlice slice_;
  bool open_ = false;
};

}  // namespace engine
