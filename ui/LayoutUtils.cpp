/*
 * Works out how much of the design space is visible and which side the canvas scales by. The
 * overloads without arguments read the engine's canvas and pass its size to the pure ones, which
 * hold the rule. Only RealWidth and RealHeight cache their results.
 */
#include "ui/LayoutUtils.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/CanvasScaler.h"

float LayoutUtils::realHeight = 0.f;
float LayoutUtils::realWidth = 0.f;

namespace {

float ScreenWidth() { return static_cast<float>(engine::E().canvas().screenWidth()); }
// The scenes lay out above a banner strip, when there is one.
float ScreenHeight() { return static_cast<float>(engine::E().canvas().sceneHeight()); }

}  // namespace

bool LayoutUtils::IsFixWidth() { return IsFixWidth(ScreenWidth(), ScreenHeight()); }

float LayoutUtils::RealHeight() {
  // Zero marks a value not yet computed; width and height are cached separately, each on its first
  // use.
  if (realHeight == 0.f) realHeight = RealHeight(ScreenWidth(), ScreenHeight());
  return realHeight;
}

float LayoutUtils::RealWidth() {
  if (realWidth == 0.f) realWidth = RealWidth(ScreenWidth(), ScreenHeight());
  return realWidth;
}

float LayoutUtils::MatchWidthOrHeight() { return MatchWidthOrHeight(ScreenWidth(), ScreenHeight()); }

void LayoutUtils::ApplyCanvasMatch() { engine::E().canvas().SetMatch(MatchWidthOrHeight()); }

// The limit itself counts as tall. Both sizes must be above zero, since the rules divide by them.
bool LayoutUtils::IsFixWidth(float screenWidth, float screenHeight) {
  return screenHeight / screenWidth >= FIX_WIDTH_RATIO;
}

// A 1080 x 2400 screen shows 2400 units of height; a 1536 x 2048 one (ratio 1.33) shows the plain
// 1920.
float LayoutUtils::RealHeight(float screenWidth, float screenHeight) {
  return IsFixWidth(screenWidth, screenHeight) ? DESIGN_WIDTH / screenWidth * screenHeight
                                               : DESIGN_HEIGHT;
}

// The same 1536 x 2048 screen shows 1920 / 2048 * 1536 = 1440 units of width.
float LayoutUtils::RealWidth(float screenWidth, float screenHeight) {
  return IsFixWidth(screenWidth, screenHeight) ? DESIGN_WIDTH
                                               : DESIGN_HEIGHT / screenHeight * screenWidth;
}

float LayoutUtils::MatchWidthOrHeight(float screenWidth, float screenHeight) {
  return IsFixWidth(screenWidth, screenHeight) ? MATCH_WIDTH : MATCH_HEIGHT;
}

void LayoutUtils::ResetCacheForTests() {
  realHeight = 0.f;
  realWidth = 0.f;
}

// A second call for the same node changes nothing. The rule uses the size it is handed, not the
// cached one.
void FitSceneToScreen(engine::Node* sceneTop) {
  if (sceneTop->GetComponent<engine::CanvasScaler>()) return;
  sceneTop->AddComponent<engine::CanvasScaler>(engine::CanvasScaler::Rule([](int width, int height) {
    return LayoutUtils::MatchWidthOrHeight(static_cast<float>(width), static_cast<float>(height));
  }));
}
