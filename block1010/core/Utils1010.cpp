/*
 * Turns board and tray indices into centred positions and cell names, and finds the score-bonus
 * multiple just passed, using only arguments and constants.
 */
#include "block1010/core/Utils1010.h"

namespace {
// The board is centred on the origin, so cell i lies (i - middle) cells from it.
constexpr float kMiddleRow = (Utils1010::ROWS - 1) * 0.5f;
// With 10 columns the middle is 4.5, so column 0 lies at -472.5.
constexpr float kMiddleCol = (Utils1010::COLS - 1) * 0.5f;
constexpr int32_t kMiddleSlot = (Utils1010::SHAPE_COUNT - 1) / 2;
}  // namespace

Point1010 Utils1010::GetBlockPos(int32_t row, int32_t col) {
  return {(static_cast<float>(col) - kMiddleCol) * BLOCK_SIZE, (static_cast<float>(row) - kMiddleRow) * BLOCK_SIZE};
}

Point1010 Utils1010::GetShapeByIndex(int32_t index) {
  return {static_cast<float>(index - kMiddleSlot) * SHAPE_SIZE, 0.0f};
}

std::string Utils1010::GetGridName(int32_t row, int32_t col) {
  return std::to_string(row) + "_" + std::to_string(col);
}

std::optional<int32_t> Utils1010::GetScoreBonusReached(int32_t oldScore, int32_t newScore) {
  // From 2400 to 5100 the quotients are 0 and 2, giving 5000.
  if (newScore / SCORE_BONUS == oldScore / SCORE_BONUS) return std::nullopt;
  return newScore / SCORE_BONUS * SCORE_BONUS;
}
