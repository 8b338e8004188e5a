#pragma once
// The mapping between screen pixels and design units. The layout is made for a 1080 x 1920
// portrait screen; a canvas scaler follows the screen width (match 0) or height (match 1) or a
// blend of both, as the scene asks. Design space has its origin at the screen centre, y up;
// screen pixels have theirs at the top left, y down.
#include "engine/Math.h"

namespace engine {

class Canvas {
 public:
  static constexpr float kDesignWidth = 1080.f;
  static constexpr float kDesignHeight = 1920.f;
  static constexpr int kDefaultScreenWidth = 1080;
  static constexpr int kDefaultScreenHeight = 1920;

  void SetScreenSize(int widthPx, int heightPx);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // A strip along the bottom of the screen kept for a banner, as a share of the screen width
  // (a phone banner is as tall as a share of its width). The scenes lay out in the area above
  // it: the design origin is that area's centre, and VisibleDesignSize is that area.
  void SetBottomStripShare(float shareOfWidth);
  int bottomStripHeight() const;
  // The screen height the scenes lay out in: the whole screen less the strip.
  int sceneHeight() const { return height_ - bottomStripHeight(); }
  // 0 follows the width, 1 the height; values between blend them (logarithmically).
  void SetMatch(float match);
  float match() const { return match_; }

  // Screen pixels per design unit.
  float DesignScale() const { return scale_; }
  // The design area the screen shows.
  Vec2 VisibleDesignSize() const { return {width_ / scale_, sceneHeight() / scale_}; }
  // The banner strip's height in design units.
  float BottomStripDesignHeight() const { return bottomStripHeight() / scale_; }
  Vec2 ScreenToDesign(Vec2 px) const;
  Vec2 ScreenToDesign(float px, float py) const { return ScreenToDesign(Vec2{px, py}); }
  Vec2 DesignToScreen(Vec2 design) const;

  void Reset() { *this = Canvas(); }

 private:
  void Recompute();

  int width_ = kDefaultScreenWidth;
  int height_ = kDefaultScreenHeight;
  float match_ = 0.f;
  float scale_ = 1.f;
  float stripShare_ = 0.f;
};

}  // namespace engine
