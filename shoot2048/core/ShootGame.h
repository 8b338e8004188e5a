#pragma once
// One Shoot 2048 game as plain values: the board, the score, the merges of this game and the
// round tally, with the moves a controller asks for. Every move returns the events it caused;
// a refused move returns nothing and changes nothing. No clock and no randomness here: the
// controller draws the powers (GeneratePower) and paces the events.
//
// Round cycle: StartRound (what the round start shows), then Launch, or a tool (Knock, Swap,
// Undo); after a resolution that did not fill the board, StartRound again. A full board is
// either revived (ClearReviveRows, then StartRound) or ends the game.
#include <cstdint>
#include <optional>
#include <vector>

#include "game2048/core/MergeStats.h"
#include "game2048/core/RoundTally.h"
#include "shoot2048/core/ShootBoard.h"
#include "shoot2048/core/ShootEvents.h"

namespace shoot2048 {

class ShootGame {
 public:
  // A new game on an empty board.
  ShootGame() : ShootGame(ShootBoard{}) {}
  // A game on a given board: a continued one (with its score and merges) or the tutorial's.
  // The highest block on it counts as already seen, so it earns no score bonus again.
  explicit ShootGame(ShootBoard board, std::int64_t score = 0, game2048::MergeStats stats = {});

  const ShootBoard& Board() const { return board_; }
  std::int64_t Score() const { return score_; }
  const game2048::MergeStats& Stats() const { return stats_; }
  int MergeCombo() const { return tally_.MergeCombo(); }
  int MaxPowerOnBoard() const { return tally_.MaxPowerOnBoard(); }

  // Round start: every block rests with STABLE priority again; the answer says whether the
  // score bonus (a new highest block of 512 or more) or a combo message is due.
  game2048::RoundStart StartRound();

  // A launch of a block of `power` into `col`: it lands one below the column's lowest block
  // and the board resolves. Refused for a full or off-board column or a power outside 1..30.
  bool CanLaunch(int col) const { return board_.GetTargetRowOfCol(col) != ShootRules::NO_TARGET_ROW; }
  std::optional<ShootEvents> Launch(int col, int power);

  // Hammer: the block at `cell` is removed, then the board resolves. Refused on an empty cell.
  std::optional<ShootEvents> Knock(const Coords& cell);
  // Swap: two blocks exchange cells (the same block twice leaves the board as it was), both
  // are checked for merges and the board resolves. Refused unless both cells hold blocks.
  std::optional<ShootEvents> Swap(const Coords& picked, const Coords& touched);

  // Undo: possible while the last launched block landed without merging and nothing changed
  // the board since; it is lifted off (it is the lowest block of its column, so no gap opens).
  // The controller puts its power back in the launcher.
  bool CanUndo() const;
  BlockId UndoBlock() const { return CanUndo() ? undoBlock_ : game2048::kNoBlock; }
  std::optional<Removed> Undo();

  // Revive: every block in the rows nearest the launcher is crushed. Nothing else moves, as
  // the columns stay packed against the top.
  ShootEvents ClearReviveRows();

 private:
  // Runs the resolution loop over `queue` (blocks to check, first in first out).
  void Resolve(std::vector<BlockId>& queue, ShootEvents& events);
  void DoCombine(const MatchList& group, bool followsMerge, std::vector<BlockId>& queue, size_t head,
                 ShootEvents& events);

  ShootBoard board_;
  std::int64_t score_ = 0;
  game2048::MergeStats stats_;
  game2048::RoundTally tally_;
  BlockId undoBlock_ = game2048::kNoBlock;
};

}  // namespace shoot2048
