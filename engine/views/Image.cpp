/*
 * Turns an image's sprite, fill, slice and tint into a sprite command each time it is drawn.
 * DrawRect picks the rectangle, Command adds the transform and colour, and Draw submits the result
 * unless nothing would show. Natural sizes come from the current Resources; without one, the
 * node's size stands.
 */
#include "engine/views/Image.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Image::SetSprite(std::string_view path) { spriteId_ = InternSprite(path); }

void Image::SetFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.f, 1.f); }

void Image::SetNativeSize() {
  if (!node() || spriteId_ == kNoSprite) return;
  Resources* res = CurrentResources();
  if (!res) return;
  if (auto size = res->SpriteSize(spriteId_)) node()->SetSize(*size);
}

Rect Image::DrawRect() const {
  const Vec2 size = node() ? node()->size() : Vec2{};
  Rect r{{0.f, 0.f}, size};
  if (!preserveAspect_ || type_ == ImageType::Sliced) return r;
  Resources* res = CurrentResources();
  if (!res) return r;
  const auto natural = res->SpriteSize(spriteId_);
  if (!natural || natural->x <= 0.f || natural->y <= 0.f || size.x == 0.f || size.y == 0.f) return r;
  // Fit: the sprite's aspect, as large as fits.
  const float k = std::min(std::fabs(size.x) / natural->x, std::fabs(size.y) / natural->y);
  // A 100x50 sprite in a 200x200 node gets k = min(2, 4) = 2 and draws at 200x100. A negative node
  // side keeps its sign.
  r.size = {natural->x * k * (size.x < 0.f ? -1.f : 1.f), natural->y * k * (size.y < 0.f ? -1.f : 1.f)};
  return r;
}

SpriteCommand Image::Command(const DrawState& state) const {
  SpriteCommand cmd;
  cmd.sprite = spriteId_;
  cmd.world = state.world;
  cmd.local = DrawRect();
  Color tint = (node() ? node()->color() : Color::White()) * color_;
  tint.a *= state.alpha;
  cmd.color = tint;
  // The command points into this image, so it must not outlive it.
  if (type_ == ImageType::Filled) cmd.fill = &fill_;
  if (type_ == ImageType::Sliced && !slice_.empty()) cmd.slice = &slice_;
  return cmd;
}

void Image::Draw(Renderer& renderer, const DrawState& state) {
  if (spriteId_ == kNoSprite) return;
  const SpriteCommand cmd = Command(state);
  if (cmd.color.a <= 0.f) return;
  if (type_ == ImageType::Filled && fill_.amount <= 0.f) return;
  renderer.DrawSprite(cmd);
}

}  // namespace engine
