#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A banner strip taller than this share of the width would be no phone banner.
constexpr float kMaxStripShare = 0.5f;
}  // namespace

void Canvas::SetScreenSize(int widthPx, int heightPx) {
  width_ = std::max(1, widthPx);
  height_ = std::max(1, heightPx);
  Recompute();
}

void Canvas::SetBottomStripShare(float shareOfWidth) {
  stripShare_ = std::clamp(shareOfWidth, 0.f, kMaxStripShare);
  Recompute();
}

int Canvas::bottomStripHeight() const {
  // Never the whole screen: a scene keeps at least half of it.
  return std::min(static_cast<int>(std::lround(width_ * stripShare_)), height_ / 2);
}

void Canvas::SetMatch(float match) {
  match_ = std::clamp(match, 0.f, 1.f);
  Recompute();
}

void Canvas::Recompute() {
  const float byWidth = static_cast<float>(width_) / kDesignWidth;
  const float byHeight = static_cast<float>(sceneHeight()) / kDesignHeight;
  if (match_ <= 0.f) {
    scale_ = byWidth;
  } else if (match_ >= 1.f) {
    scale_ = byHeight;
  } else {
    // Blend in log space, so that a screen twice as wide and half as high stays at scale 1.
    const float logScale = std::log2(byWidth) * (1.f - match_) + std::log2(byHeight) * match_;
    scale_ = std::exp2(logScale);
  }
}

Vec2 Canvas::ScreenToDesign(Vec2 px) const {
  return {(px.x - width_ * 0.5f) / scale_, (sceneHeight() * 0.5f - px.y) / scale_};
}

Vec2 Canvas::DesignToScreen(Vec2 d) const {
  return {d.x * scale_ + width_ * 0.5f, sceneHeight() * 0.5f - d.y * scale_};
}

}  // namespace engine
