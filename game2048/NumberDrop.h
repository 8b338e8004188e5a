#pragma once
// One number block as both 2048 games show it: a tinted rounded tile with its number, a star
// badge from 1024 up, glows, light streaks, a spark burst, a highlight for the revive crush and
// a count badge (the best numbers of the game-over dialog). Drop 2048 moves these on its board;
// the dialogs of both games show them as display blocks.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game2048/core/Block.h"

namespace engine {
class Image;
class Label;
class Node;
class ParticleBurst;
}  // namespace engine

class NumberDrop final : public engine::Component {
 public:
  using BlockStatus = game2048::BlockStatus;
  using CombinePriority = game2048::CombinePriority;

  // The 15 tints by power - 1; powers past the table keep its last tint.
  static constexpr int COLOR_COUNT = 15;
  static constexpr uint32_t COLOR_LIST[COLOR_COUNT] = {
      0x8C80FB, 0x29A7D2, 0x41A480, 0xC153E4, 0xE69538, 0xFC6969, 0xAD54F6, 0x2497E7,
      0xD15AB8, 0x3C8AB8, 0xA14EEE, 0xE06F4B, 0xA26F6E, 0x54A4A3, 0xDC9B40,
  };
  static engine::Color GetColorByPower(int power);
  // Label size by the number's digits: 1 -> 100, 2 -> 95, 3 -> 83, 4 -> 73, 5 -> 65, more -> 60.
  static float FontSizeForDigits(int digits);
  // Blocks above this power carry the star and shimmer.
  static constexpr int STAR_ABOVE_POWER = 9;
  // Merged blocks below this power sweep their light streaks once.
  static constexpr int MERGE_LIGHT_BELOW_POWER = 10;

  // --- look, in units of a 186-unit block (scaled with the block's size)
  static constexpr float DESIGN_SIZE = 186.f;
  static constexpr float TILE_SHARE = 0.94f;
  static constexpr float TILE_CORNER = 30.f;
  // The light streaks: from (LIGHT1_FROM, LIGHT2_FROM) to (LIGHT1_TO, LIGHT2_TO).
  static constexpr float LIGHT1_FROM = -150.f, LIGHT1_TO = 140.f;
  static constexpr float LIGHT2_FROM = -120.f, LIGHT2_TO = 170.f;
  static constexpr float SHIMMER_START = 0.5f;
  static constexpr float SHIMMER_SLIDE = 0.8f;
  static constexpr float SHIMMER_REST = 10.5f;
  static constexpr float MERGE_LIGHT_SLIDE = 0.5f;
  static constexpr float GLOW_FADE = 0.8f;
  static constexpr float BOTTOM_GLOW_FADE = 0.5f;
  static constexpr float UPGRADE_SCALE_FROM = 0.5f;
  static constexpr float UPGRADE_SCALE_SECONDS = 0.4f;
  static constexpr float CRUSH_FADE = 1.f;

  // Sprites.
  static constexpr const char* SPRITE_TILE = "Images/drop2048/block";
  static constexpr const char* SPRITE_GLOW = "Images/drop2048/block_glow";
  static constexpr const char* SPRITE_BOTTOM_GLOW = "Images/drop2048/block_bottom_glow";
  static constexpr const char* SPRITE_LIGHT = "Images/drop2048/light";
  static constexpr const char* SPRITE_STAR = "Images/drop2048/star";
  static constexpr const char* SPRITE_HIGHLIGHT = "Images/drop2048/block_highlight";

  // A new block under `parent`, named `name`, `size` units wide.
  static NumberDrop* Create(engine::Node* parent, std::string name, float size = DESIGN_SIZE);

  // --- model
  int32_t powerOf2 = -1;
  int32_t col = 0;
  int32_t row = -1;
  BlockStatus blockStatus = BlockStatus::ON_BOARD;
  CombinePriority priority = CombinePriority::STABLE;
  // The rules core's id of the block while it rests on the board.
  game2048::BlockId blockId = game2048::kNoBlock;

  // --- parts
  engine::Image* bgImage = nullptr;
  engine::Label* numberText = nullptr;
  engine::Node* star = nullptr;
  engine::Image* bgGlow = nullptr;
  engine::Image* bottomGlow = nullptr;
  engine::Node* light1 = nullptr;
  engine::Node* light2 = nullptr;
  engine::ParticleBurst* particleEffect = nullptr;
  engine::Image* highlightImage = nullptr;
  engine::Label* countText = nullptr;

  void InitBlock(int power, int col, int row, BlockStatus status);
  void SetPriority(CombinePriority p);
  void ResetPriority() { priority = CombinePriority::STABLE; }
  void OnDropComplete() { blockStatus = BlockStatus::ON_BOARD; }
  // Tint, star, label and the shimmer, from the power.
  void UpdateBlock();
  // The merge result: new power, glow, streaks, sparks and the bounce.
  void UpgradeNumber(int targetPower);
  void ShowGlow();
  void ShowMergedLight();
  // A plain landing: glow, sparks and the white bottom glow fading.
  void ShowDropDoneEffect();
  // The revive crush: tint, glow and label hide, the highlight flashes and fades, then the
  // block is destroyed.
  void ShineAndCrush();
  // The count badge ("x" and the count), shown.
  void ShowCount(int count);

 private:
  struct Sweep {
    engine::Node* line;
    float from, to;
  };
  std::array<Sweep, 2> Sweeps() const { return {{{light1, LIGHT1_FROM, LIGHT1_TO}, {light2, LIGHT2_FROM, LIGHT2_TO}}}; }
  void StartShimmer();
  void StopShimmer();
  float unit_ = 1.f;  // size / DESIGN_SIZE
  bool shimmering_ = false;
};
