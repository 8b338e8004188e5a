#pragma once
// One Drop 2048 game as plain values: the board, the score, the merges of this game, the round
// tally and the column the next block falls in. A landing returns the events it caused; a
// refused one returns nothing and changes nothing. The fall itself (height, speed, steering
// while it falls) is the controller's, asked through DropRules and DropBoard::CanSteer.
//
// Round cycle: StartRound (what the round start shows), a block falls and Land; after a
// resolution with a move left, StartRound again. No move left is either revived
// (ClearReviveRows, then StartRound) or ends the game.
#include <cstdint>
#include <optional>
#include <vector>

#include "drop2048/core/DropBoard.h"
#include "drop2048/core/DropEvents.h"
#include "game2048/core/MergeStats.h"
#include "game2048/core/RoundTally.h"

namespace drop2048 {

class DropGame {
 public:
  DropGame() : DropGame(DropBoard{}) {}
  // A game on a given board: a continued one (with its score, merges and spawn column) or the
  // tutorial's. The highest block on it counts as already seen, so it earns no bonus again.
  explicit DropGame(DropBoard board, std::int64_t score = 0, game2048::MergeStats stats = {},
                    int nextBlockCol = DropRules::FIRST_SPAWN_COL);

  const DropBoard& Board() const { return board_; }
  std::int64_t Score() const { return score_; }
  const game2048::MergeStats& Stats() const { return stats_; }
  int MergeCombo() const { return tally_.MergeCombo(); }
  int MaxPowerOnBoard() const { return tally_.MaxPowerOnBoard(); }
  // The column the next block spawns in: the column the last one landed in.
  int NextBlockCol() const { return nextBlockCol_; }

  game2048::RoundStart StartRound();

  // The falling block of `power` comes to rest in `col`, one above the column's highest block,
  // and the board resolves. Refused for a full or off-board column or a power outside 1..30.
  bool CanLand(int col) const { return !board_.IsColFull(col); }
  std::optional<DropEvents> Land(int col, int power);

  // Revive: every block in the top rows is crushed; the columns stay packed below.
  DropEvents ClearReviveRows();

 private:
  void Resolve(std::vector<BlockId>& queue, DropEvents& events);
  void DoCombine(const MatchList& group, std::vector<BlockId>& queue, size_t head, DropEvents& events);

  DropBoard board_;
  std::int64_t score_ = 0;
  game2048::MergeStats stats_;
  game2048::RoundTally tally_;
  int nextBlockCol_ = DropRules::FIRST_SPAWN_COL;
};

}  // namespace drop2048
