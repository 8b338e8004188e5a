#pragma once
// Screen fitting. Every screen is laid out in a 1080 x 1920 portrait design space. A screen at
// least as tall as 53:30 (in practice the 16:9 phones and taller) scales the layout to its
// width, so the design width is always visible and extra height shows above and below; a wider
// screen (tablets) scales to its height, and extra width shows at the sides.
namespace engine {
class Node;
}

// The node that carries each scene's controller.
inline constexpr const char* kControllerNodeName = "GameController";

// Makes a scene follow the screen-shape rule below (the width on tall screens, the height on
// wide ones), re-checked every frame so that a resized window keeps the right fit. Every scene
// controller calls this for its scene's top node when it is created.
void FitSceneToScreen(engine::Node* sceneTop);

struct LayoutUtils {
  static constexpr float DESIGN_WIDTH = 1080.f;
  static constexpr float DESIGN_HEIGHT = 1920.f;
  // Height / width at or above which the layout follows the width: 53/30 rounded to single
  // precision.
  static constexpr float FIX_WIDTH_RATIO = 1.7666667f;
  // Canvas-scaler weights: 0 follows the width, 1 follows the height.
  static constexpr float MATCH_WIDTH = 0.f;
  static constexpr float MATCH_HEIGHT = 1.f;

  // Visible design size, 0 until first computed, then kept for the life of the process (the
  // screen of a phone does not change shape while the app runs).
  static float realHeight;
  static float realWidth;

  // From the engine's canvas (screen pixels).
  static bool IsFixWidth();
  static float RealHeight();
  static float RealWidth();
  static float MatchWidthOrHeight();
  // What every scene does when it is created: the engine canvas follows the width or the
  // height by the rule above.
  static void ApplyCanvasMatch();

  // The same rules for a given screen size in pixels; pure, nothing cached.
  static bool IsFixWidth(float screenWidth, float screenHeight);
  static float RealHeight(float screenWidth, float screenHeight);
  static float RealWidth(float screenWidth, float screenHeight);
  static float MatchWidthOrHeight(float screenWidth, float screenHeight);

  // Forgets the cached visible size (tests that change the screen size).
  static void ResetCacheForTests();
};
