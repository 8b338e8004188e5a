/*
 * Turns the board and the falling block into text and back through the shared list and block
 * helpers. The readers add what they reject to the caller's problems list.
 */
#include "drop2048/core/DropSave.h"

#include "game2048/core/IntList.h"
#include "game2048/core/StoredBoard.h"

namespace drop2048 {

std::string WriteBoardInfo(const DropBoard& board) {
  return game2048::WriteStoredBlocks(game2048::StoredBlocksOf(board.Cells(), /*topFirst=*/false));
}

// Parsing and packing report into the same list, so one call collects the problems of both steps.
DropBoard ReadBoardInfo(std::string_view text, std::vector<std::string>& problems) {
  const auto blocks = game2048::ReadStoredBlocks(text, DropRules::ROW_COUNT, DropRules::COL_COUNT, problems);
  return DropBoard(game2048::BoardFromStored<DropRules::ROW_COUNT, DropRules::COL_COUNT>(
      blocks, game2048::PackSide::BOTTOM, problems));
}

bool CanContinueBoard(const DropBoard& board) { return board.Count() > 0 && !board.IsNoMoveLeft(); }

// The order power, column, next power must match the indices ReadNextInfo uses.
std::string WriteNextInfo(const DropNextInfo& info) {
  return game2048::JoinIntList({info.power, info.col, info.nextPower});
}

std::optional<DropNextInfo> ReadNextInfo(std::string_view text, std::vector<std::string>& problems) {
  const auto values = game2048::ParseIntList(text);
  // The size is tested before any index and each value before it is dereferenced. The values 3, 2,
  // 4 pass; 3, 5, 4 fail, as columns run from 0 to 4.
  if (values.size() == 3 && values[0] && values[1] && values[2] && game2048::IsValidPower(*values[0]) &&
      *values[1] >= 0 && *values[1] < DropRules::COL_COUNT && game2048::IsValidPower(*values[2])) {
    return DropNextInfo{*values[0], *values[1], *values[2]};
  }
  problems.push_back("next info \"" + std::string(text) + "\" is not a power, a column and a power; new ones are drawn");
  return std::nullopt;
}

}  // namespace drop2048
