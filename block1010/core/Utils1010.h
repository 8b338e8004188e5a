#pragma once
// Board and tray constants of the 1010 game and the pure geometry built on them.
#include <cstdint>
#include <optional>
#include <string>

#include "block1010/core/Coords.h"

// A position in layout units (y up), kept free of any engine vector type.
struct Point1010 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Utils1010 {
  static constexpr int32_t ROWS = 10;
  static constexpr int32_t COLS = 10;
  // Distance between neighbouring cell centres on the board.
  static constexpr float BLOCK_SIZE = 105.0f;
  // Width of one tray slot, and the side of the square in which a touch picks a tray shape.
  static constexpr float SHAPE_SIZE = 330.0f;
  static constexpr int32_t SHAPE_COUNT = 3;
  // Block colours are the indices 0 .. COLOR_TYPE - 1.
  static constexpr int32_t COLOR_TYPE = 6;
  // The group handed out at the end of the tutorial.
  static constexpr int32_t GUIDE_SHAPE_ID = 1100;
  // Hammer uses allowed in one game, video and coin uses counted together.
  static constexpr int32_t REVIVE_TIME = 3;
  // A hammered piece becomes this shape, the single block, which always fits.
  static constexpr int32_t KNOCK_SHAPE_ID = 1;
  // The n-th hammer use of a game (n from 1) costs HAMMER_PRICE_BASE + HAMMER_PRICE_STEP * n.
  static constexpr int32_t HAMMER_PRICE_BASE = 60;
  static constexpr int32_t HAMMER_PRICE_STEP = 40;
  // Points of one crush effect, multiplied by the number of lines cleared together.
  static constexpr int32_t BASE_SCORE_ON_CRUSH = 10;
  // The score-bonus dialog opens each time the score passes a multiple of this.
  static constexpr int32_t SCORE_BONUS = 2500;
  static constexpr int32_t SCORE_BONUS_COIN_BASE = 10;
  static constexpr int32_t SCORE_BONUS_COIN_STEP = 5;
  static constexpr int32_t SCORE_BONUS_MULTIPLY = 8;

  static constexpr bool IsValidColor(int32_t color) { return color >= 0 && color < COLOR_TYPE; }

  // Centre of a board cell in the board layer, whose origin is the board's centre.
  static Point1010 GetBlockPos(int32_t row, int32_t col);
  static Point1010 GetBlockPos(const Coords& coords) { return GetBlockPos(coords.row, coords.col); }
  // Resting centre of tray slot `index` in the tray layer (the middle slot at the origin).
  static Point1010 GetShapeByIndex(int32_t index);

  static constexpr bool IsGridValid(int32_t row, int32_t col) {
    return row >= 0 && row < ROWS && col >= 0 && col < COLS;
  }
  static constexpr bool IsGridValid(const Coords& coords) { return IsGridValid(coords.row, coords.col); }
  // Name of the board cell and of the block on it: row, "_", column ("3_7").
  static std::string GetGridName(int32_t row, int32_t col);

  // Hammer uses left is REVIVE_TIME minus the uses made so far in this game.
  static constexpr bool HasReviveQuota(int32_t usesSoFar) { return REVIVE_TIME - usesSoFar > 0; }
  // Coins the next hammer use costs after `usesSoFar` uses in this game (100, 140, 180).
  static constexpr int32_t GetHammerPrice(int32_t usesSoFar) {
    return HAMMER_PRICE_BASE + HAMMER_PRICE_STEP * (usesSoFar + 1);
  }
  // The multiple of SCORE_BONUS passed when the score goes from `oldScore` to `newScore`, as
  // the score-bonus dialog shows it; nullopt when no multiple was passed.
  static std::optional<int32_t> GetScoreBonusReached(int32_t oldScore, int32_t newScore);
};
