#pragma once
// One ball of a bottle: its theme sprite, its shadow (day look only), the colour number of
// colour-blind mode and two highlight stripes that sweep across it when it joins a run of its
// colour. The bottle that holds it is the bottle whose ball layer it is a child of.
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Label;
class Node;
class ShapeMask;
}  // namespace engine

class BallSc : public engine::Component {
 public:
  // Drawn size of a ball (its sprite fills one 120-unit slot) and of its shadow.
  static constexpr float BALL_DRAW_SIZE = 120.f;
  static constexpr float SHADOW_SIZE = 120.f;
  static constexpr float SHADOW_OFFSET_Y = 0.f;
  static constexpr float NUMBER_FONT_SIZE = 52.f;
  // Colour numbers are dark on balls brighter than this (0..1 luminance), white otherwise.
  static constexpr float NUMBER_DARK_TEXT_LUMINANCE = 0.6f;
  static constexpr uint32_t NUMBER_DARK_TEXT = 0x2A2A2A;
  static constexpr uint32_t NUMBER_LIGHT_TEXT = 0xFFFFFF;

  // The highlight stripes: their start and end x inside the ball image, and the sweep time.
  static constexpr const char* LINE_SPRITE = "Images/game_zandrel/ball_line";
  static constexpr const char* LINE1_NAME = "Line1";
  static constexpr const char* LINE2_NAME = "Line2";
  static constexpr float LINE1_START_X = -110.f;
  static constexpr float LINE2_START_X = -80.f;
  static constexpr float LINE1_END_X = 120.f;
  static constexpr float LINE2_END_X = 150.f;
  static constexpr float SHINE_DURATION = 0.6f;
  static constexpr float LINE1_WIDTH = 30.f;
  static constexpr float LINE2_WIDTH = 17.f;
  static constexpr float LINE_HEIGHT = 150.f;
  static constexpr float LINE_TILT_DEGREES = 0.f;

  static constexpr const char* NAME_PREFIX = "Ball";
  static constexpr const char* BALL_IMAGE_NAME = "BallImage";
  static constexpr const char* SHADOW_NAME = "Shadow";
  static constexpr const char* NUMBER_NAME = "Number";

  // Builds a ball (its node and views) under `parent`, named "Ball" + slot.
  static BallSc* Create(engine::Node* parent, int slot);

  // --- views
  engine::Image* ballImage = nullptr;
  engine::Image* shadowImage = nullptr;
  engine::Label* numberText = nullptr;

  // --- state
  int32_t colorType = -1;
  int32_t themeID = 1;  // the level theme the bottle passed on; the sprite follows the ball theme
  int32_t bottleCapacity = 0;
  int32_t level = 1;
  int32_t posInBottle = 0;
  // The slot the ball is in or flying to; equals posInBottle except during a move.
  int32_t TargetPosOfBottle = 0;

  void InitBlock(int posOfBottle, int theme, int color, int capacity, int lv);
  // The sprite of the chosen ball theme (or of the level's theme in automatic mode).
  void UpdateTheme();
  void UpdateColorBlindMode();
  void ShowShadow(bool show);
  void HideHighlights();
  // Sweeps the two stripes across the ball after `delay` seconds.
  void ShineForMatch(float delay);
  bool IsShining() const;

  int GetColorType() const { return colorType; }
  int GetIndex() const { return posInBottle; }
  // Renames the node after the slot it is in or flying to.
  void NameAfterSlot(int slot);

 private:
  void BuildViews();
  engine::ShapeMask* mask_ = nullptr;
  engine::Node* line1_ = nullptr;
  engine::Node* line2_ = nullptr;
};
