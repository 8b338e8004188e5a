/*
 * Converts the board and the launcher's two powers to text and back, giving the shared game2048
 * helpers this game's size and packing side. Reading a board parses first and builds second, with
 * both steps reporting into the same problems list.
 */
#include "shoot2048/core/ShootSave.h"

#include "game2048/core/IntList.h"
#include "game2048/core/StoredBoard.h"

namespace shoot2048 {

std::string WriteBoardInfo(const ShootBoard& board) {
  return game2048::WriteStoredBlocks(game2048::StoredBlocksOf(board.Cells(), /*topFirst=*/true));
}

ShootBoard ReadBoardInfo(std::string_view text, std::vector<std::string>& problems) {
  const auto blocks = game2048::ReadStoredBlocks(text, ShootRules::ROW_COUNT, ShootRules::COL_COUNT, problems);
  return ShootBoard(game2048::BoardFromStored<ShootRules::ROW_COUNT, ShootRules::COL_COUNT>(
      blocks, game2048::PackSide::TOP, problems));
}

bool CanContinueBoard(const ShootBoard& board) { return board.Count() > 0 && !board.IsBoardFull(); }

std::string WriteNextInfo(const ShootNextInfo& info) { return game2048::JoinIntList({info.launcherPower, info.nextPower}); }

std::optional<ShootNextInfo> ReadNextInfo(std::string_view text, std::vector<std::string>& problems) {
  const auto values = game2048::ParseIntList(text);
  // The size test comes first so both indexes exist, and each optional is tested before it is
  // dereferenced. One bad value rejects the pair.
  if (values.size() == 2 && values[0] && values[1] && game2048::IsValidPower(*values[0]) &&
      game2048::IsValidPower(*values[1])) {
    return ShootNextInfo{*values[0], *values[1]};
  }
  problems.push_back("next info \"" + std::string(text) + "\" is not two powers; new ones are drawn");
  return std::nullopt;
}

}  // namespace shoot2048
