/*
 * Converts between cells and board-local points, and turns a block's power into its tint.
 * Positions are measured from the centre cell, while the touch lookups first shift the point so
 * that the board's lower left corner is zero.
 */
#include "shoot2048/Shoot2048Utils.h"

#include <algorithm>
#include <cmath>

#include "shoot2048/Shoot2048Config.h"

namespace {

// The middle of 5 columns and 7 rows; these must change together with COL_COUNT and ROW_COUNT.
constexpr int kCentreCol = 2;
constexpr int kCentreRow = 3;

}  // namespace

float Shoot2048Utils::GetBoardWidth() { return Shoot2048Config::BLOCK_SIZE * Shoot2048Config::COL_COUNT; }
float Shoot2048Utils::GetBoardHeight() { return Shoot2048Config::BLOCK_SIZE * Shoot2048Config::ROW_COUNT; }
float Shoot2048Utils::GetBlockPosX(int col) { return static_cast<float>(col - kCentreCol) * Shoot2048Config::BLOCK_SIZE; }
float Shoot2048Utils::GetBlockPosY(int row) { return static_cast<float>(row - kCentreRow) * Shoot2048Config::BLOCK_SIZE; }
engine::Vec2 Shoot2048Utils::GetBlockPos(int row, int col) { return {GetBlockPosX(col), GetBlockPosY(row)}; }
// Row -1 lies at (-1 - 3) x 170 = -680.
engine::Vec2 Shoot2048Utils::GetStartPos(int col) { return {GetBlockPosX(col), GetBlockPosY(-1)}; }

engine::Color Shoot2048Utils::GetColorByPower(int power) {
  // Power 1 takes the first colour; powers outside the list take the nearest end.
  const int index = std::clamp(power - 1, 0, Shoot2048Config::COLOR_COUNT - 1);
  return engine::Color::FromHex(Shoot2048Config::COLOR_LIST[index], 1.f);
}

int Shoot2048Utils::GetTouchCol(float localX) {
  const float u = localX + GetBoardWidth() * 0.5f;
  if (u < 0.f || u > GetBoardWidth()) return -1;
  // At the right edge u / BLOCK_SIZE is exactly 5, which the min brings back to column 4.
  return std::min(static_cast<int>(std::floor(u / Shoot2048Config::BLOCK_SIZE)), Shoot2048Config::COL_COUNT - 1);
}

game2048::Coords Shoot2048Utils::GetTouchCoords(engine::Vec2 local) {
  const float u = local.x + GetBoardWidth() * 0.5f;
  const float v = local.y + GetBoardHeight() * 0.5f;
  if (v < 0.f || u < 0.f || u > GetBoardWidth() || v > GetBoardHeight()) return {-1, -1};
  const int col = std::min(static_cast<int>(std::floor(u / Shoot2048Config::BLOCK_SIZE)), Shoot2048Config::COL_COUNT - 1);
  // The top edge needs the same cap, or it would give row 7.
  const int row = std::min(static_cast<int>(std::floor(v / Shoot2048Config::BLOCK_SIZE)), Shoot2048Config::ROW_COUNT - 1);
  return {row, col};
}
