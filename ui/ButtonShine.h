#pragma once
// The shine that sweeps across a button to draw the eye: the button's child "Mask" lets its
// two slanted light strips "Line1" (wide) and "Line2" (narrow) show only inside the button's
// own shape, and each strip slides from one side to the other, rests, and starts over, forever.
// Each dialog gives its own distances and times.
#include "engine/Math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

struct ShineLoop {
  float line1From, line1To;
  float line2From, line2To;
  float slideSeconds;
  float restSeconds;
};

struct ButtonShine {
  static constexpr const char* MASK_NAME = "Mask";
  static constexpr const char* LINE1_NAME = "Line1";
  static constexpr const char* LINE2_NAME = "Line2";
  // Strip widths as shares of the button height; the strips are taller than the button so
  // their slant reaches both edges.
  static constexpr float LINE1_WIDTH_SHARE = 0.55f;
  static constexpr float LINE2_WIDTH_SHARE = 0.25f;
  static constexpr float LINE_HEIGHT_SHARE = 1.3f;
  static constexpr float LINE_ALPHA = 0.55f;

  // Adds the mask and its strips to a button made by ui::AddButton (the mask takes the shape
  // of the button's face). The strips wait outside the face, at `parkX`, until Play.
  static engine::Node* AddMask(engine::Button* button, float parkX);
  // Starts (or starts over) the loops of both strips of the button's mask. Nothing when the
  // button has no mask.
  static void Play(engine::Node* button, const ShineLoop& loop);
};
