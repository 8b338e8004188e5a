#pragma once
// The stored form of a Drop 2048 game's board and falling block: the board as triples row,
// column, power (bottom row first, columns left to right), the falling block as the list
// power, column, next power. Reading is tolerant: the text comes from the player's store, so
// bad values are dropped and described in `problems`, never thrown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drop2048/core/DropBoard.h"

namespace drop2048 {

std::string WriteBoardInfo(const DropBoard& board);
// The stored board with its bad triples dropped and its columns packed against the bottom.
DropBoard ReadBoardInfo(std::string_view text, std::vector<std::string>& problems);
// A stored board is continued only when it holds blocks and none rests in the top row.
bool CanContinueBoard(const DropBoard& board);

struct DropNextInfo {
  int power = 0;  // the falling block's
  int col = DropRules::FIRST_SPAWN_COL;
  int nextPower = 0;
  friend bool operator==(const DropNextInfo&, const DropNextInfo&) = default;
};
std::string WriteNextInfo(const DropNextInfo& info);
// Exactly a valid power, a column of the board and a valid power, or nothing (reported): the
// caller draws fresh powers and keeps its spawn column then.
std::optional<DropNextInfo> ReadNextInfo(std::string_view text, std::vector<std::string>& problems);

}  // namespace drop2048
