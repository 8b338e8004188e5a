#pragma once
// A sprite drawn into its node's rectangle. Tint is the node colour times the image's own
// colour; the group alpha above multiplies its opacity.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

enum class ImageType : uint8_t {
  Simple,  // stretched over the rectangle (or fitted, with preserveAspect)
  Sliced,  // nine-sliced: corners keep their size
  Filled,  // partly drawn by fill amount and method
};

class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::string_view sprite) { SetSprite(sprite); }

  void SetSprite(std::string_view path);
  const std::string& sprite() const { return SpritePath(spriteId_); }
  SpriteId spriteId() const { return spriteId_; }

  void SetColor(Color c) { color_ = c; }
  Color color() const { return color_; }

  void SetType(ImageType type) { type_ = type; }
  ImageType type() const { return type_; }

  // Filled images.
  void SetFillAmount(float amount);
  float fillAmount() const { return fill_.amount; }
  void SetFillMethod(FillMethod method) { fill_.method = method; }
  FillMethod fillMethod() const { return fill_.method; }
  void SetFillOrigin(int origin) { fill_.origin = origin; }
  void SetFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }
  const SpriteFill& fill() const { return fill_; }

  // Sliced images: borders in the sprite's own units. Setting them makes the image Sliced.
  void SetNineSlice(const NineSlice& slice) {
    slice_ = slice;
    type_ = ImageType::Sliced;
  }
  const NineSlice& nineSlice() const { return slice_; }

  // Simple images: fit the sprite's aspect inside the rectangle instead of stretching.
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  bool preserveAspect() const { return preserveAspect_; }

  // Sizes the node to the sprite's natural size (its SVG view box or PNG pixels).
  void SetNativeSize();

  // An image that blocks presses keeps them from reaching what lies beneath it (a dialog's
  // dimmed backdrop); it does nothing with them.
  void SetBlocksPointer(bool on) { blocksPointer_ = on; }
  bool HandlesPointer() const override { return blocksPointer_; }

  // The rectangle the sprite is drawn into, in the node's space.
  Rect DrawRect() const;
  // The command Draw would issue (also used by masks that borrow this image's shape).
  SpriteCommand Command(const DrawState& state) const;

  void Draw(Renderer& renderer, const DrawState& state) override;

 private:
  SpriteId spriteId_ = kNoSprite;
  Color color_;
  ImageType type_ = ImageType::Simple;
  SpriteFill fill_;
  NineSlice slice_;
  bool preserveAspect_ = false;
  bool blocksPointer_ = false;
};

}  // namespace engine
