#pragma once
// One Shoot 2048 number block: a tinted face with its number, a star badge above 512, two
// light streaks that sweep high blocks, a selection frame for the swap tool, a glow, a bottom
// glow after a plain landing and a white flash for the crush. The rules core owns the board;
// this view knows its cell and power to draw them and to answer the automation.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game2048/core/Block.h"
#include "game2048/core/Coords.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class NumberShoot final : public engine::Component {
 public:
  using BlockStatus = game2048::BlockStatus;
  using CombinePriority = game2048::CombinePriority;

  static constexpr int STAR_ABOVE_POWER = 9;
  // Numbers of five digits and more are shown in thousands with this suffix.
  static constexpr const char* THOUSANDS_SUFFIX = "K";
  static constexpr int THOUSANDS_FROM_DIGITS = 5;
  static constexpr int THOUSAND = 1000;
  // Label size by the number's digits (1, 2, 3, 4, 5 and more).
  static float FontSizeForDigits(int digits);
  // "16K" for 16384; the number itself below five digits.
  static std::string LabelFor(int power);

  // --- timings (seconds)
  static constexpr float UPGRADE_COLOR_AT = 0.15f, UPGRADE_COLOR_SECONDS = 0.15f;
  static constexpr float UPGRADE_GROW_AT = 0.2f, UPGRADE_GROW_SCALE = 1.15f, UPGRADE_GROW_SECONDS = 0.1f;
  static constexpr float UPGRADE_LABEL_SECONDS = 0.2f;
  static constexpr float UPGRADE_SHRINK_AT = 0.3f, UPGRADE_SHRINK_SECONDS = 0.1f;
  static constexpr float GLOW_FADE = 0.8f;
  static constexpr float BOTTOM_GLOW_FADE = 0.5f;
  static constexpr float CRUSH_FADE = 1.f;
  static constexpr float LIGHT_DELAY = 0.5f;
  static constexpr float LIGHT1_FROM = -150.f, LIGHT1_TO = 140.f;
  static constexpr float LIGHT2_FROM = -120.f, LIGHT2_TO = 170.f;
  static constexpr float LIGHT_SLIDE = 0.8f, LIGHT_REST = 10.5f;

  // A new block under `parent`, named `name`, drawn `size` units wide (the board's 170 pitch
  // by default; its face is 156).
  static NumberShoot* Create(engine::Node* parent, std::string name, float size = 170.f);

  // --- model
  int powerOf2 = -1;
  int col = -1;
  int row = -1;
  int targetRow = -1;
  BlockStatus blockStatus = BlockStatus::ON_BOARD;
  CombinePriority priority = CombinePriority::STABLE;
  bool mergeMark = false;
  // The rules core's id while the block rests on the board.
  game2048::BlockId blockId = game2048::kNoBlock;

  // --- parts
  engine::Image* bgImage = nullptr;
  engine::Node* star = nullptr;
  engine::Label* numberText = nullptr;
  engine::Label* countText = nullptr;
  engine::Node* light1 = nullptr;
  engine::Node* light2 = nullptr;
  engine::Node* selectedFrame = nullptr;
  engine::Image* bgGlow = nullptr;
  engine::Image* bottomGlow = nullptr;
  engine::Image* highlightImage = nullptr;

  void InitBlock(int power, int col, int row, BlockStatus status);
  void UpdateBlock();
  void UpdateNumberLabel();
  CombinePriority GetPriority() const { return priority; }
  void SetPriority(CombinePriority p);
  void ResetPriority() { priority = CombinePriority::STABLE; }
  game2048::Coords GetCoords() const { return {row, col}; }
  void SetCoords(const game2048::Coords& c) {
    row = c.row;
    col = c.col;
  }
  void OnDropComplete() {
    blockStatus = BlockStatus::ON_BOARD;
    row = targetRow;
  }
  void UpgradeNumber(int targetPower);
  void ShowGlow();
  void ShowDropDoneEffect();
  void ShineAndCrush();
  void OnSelected();
  void UnSelect();
  void ShowRepeatLight(float delay);
  bool Selected() const;

 private:
  void StopLights();
  float unit_ = 1.f;
  bool lightsOn_ = false;
};
