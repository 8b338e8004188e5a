#pragma once
// One node of the solution search: the bottles of a position, the node it was reached from
// and the move that led here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ballsort/SortLevelInfo.h"
#include "ballsort/solver/MoveDef.h"
#include "ballsort/solver/TubeData.h"

class GameState {
 public:
  // Move priorities, best first. A move that fills a bottle with one colour; one that adds to
  // a one-colour bottle from a one-colour bottle; one that adds to a one-colour bottle from a
  // mixed one; one that moves a whole top run elsewhere; and the moves that split a run.
  static constexpr int32_t PRIORITY_COMPLETES = 5;
  static constexpr int32_t PRIORITY_MERGES_MONO = 4;
  static constexpr int32_t PRIORITY_ONTO_MONO = 2;
  static constexpr int32_t PRIORITY_WHOLE_RUN = 1;
  static constexpr int32_t PRIORITY_MONO_ONTO_SMALLER = 0;
  static constexpr int32_t PRIORITY_COMPLETES_FROM_LARGER = -1;
  static constexpr int32_t PRIORITY_SPLITS_RUN = -2;

  std::vector<TubeData> allTubes;  // in bottle order
  int32_t capacity = 0;
  const GameState* parentState = nullptr;  // none for the start node
  std::optional<MoveDef> moveBeforeState;  // none for the start node

  GameState() = default;
  // The start node of a level: bottle i holds the balls of slots i*capacity .. +capacity-1.
  explicit GameState(const SortLevelInfo& levelInfo);

  // Every bottle is empty or full of one colour.
  bool IsGameComplete() const;

  // The moves the search tries from here, best first; moves of equal priority keep the order
  // of generation (lower source, then lower destination first).
  std::vector<MoveDef> GetAllPossibleMoves() const;
  // How many balls the move from `source` to `dest` could pour; 0 when the search does not
  // consider it (the move generator is stricter than the game's rule).
  int32_t CheckMoveHeight(const TubeData& source, const TubeData& dest) const;
  // Sort order of the moves: negative when `move1` comes first.
  static int32_t MovePriority(const MoveDef& move1, const MoveDef& move2) { return move2.priority - move1.priority; }

  void DoMove(const MoveDef& m);
  // A copy of the position; the copy has no parent and no move until the caller sets them.
  GameState DeepCopy() const;

  // The state key as text: every tube's slots from the bottom as decimal integers without a
  // separator, the tube texts sorted and joined with ",". Positions that differ only in the
  // order of their bottles give the same text.
  std::string ToString() const;
  // The key the search tells visited positions by: the same grouping as ToString (bottle
  // order left out) but in a compact form that keeps every slot apart. ToString runs
  // colour ids together ("112" is 1,12 as well as 11,2), which would merge distinct
  // positions once ten or more colours are in play.
  std::string SearchKey() const;
};
