#pragma once
// The stored form of a Shoot 2048 game's board and launcher: the board as triples row,
// column, power (top row first, columns left to right), the launcher as the list launcher
// power, next power. Reading is tolerant: the text comes from the player's store, so bad
// values are dropped and described in `problems`, never thrown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shoot2048/core/ShootBoard.h"

namespace shoot2048 {

std::string WriteBoardInfo(const ShootBoard& board);
// The stored board with its bad triples dropped and its columns packed against the top.
ShootBoard ReadBoardInfo(std::string_view text, std::vector<std::string>& problems);
// A stored board is continued only when it holds blocks and is not full (a lost game).
bool CanContinueBoard(const ShootBoard& board);

struct ShootNextInfo {
  int launcherPower = 0;
  int nextPower = 0;
  friend bool operator==(const ShootNextInfo&, const ShootNextInfo&) = default;
};
std::string WriteNextInfo(const ShootNextInfo& info);
// Exactly two valid powers, or nothing (reported): the caller generates both then.
std::optional<ShootNextInfo> ReadNextInfo(std::string_view text, std::vector<std::string>& problems);

}  // namespace shoot2048
