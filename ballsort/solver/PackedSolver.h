#pragma once
// The solution search of GameSolver over packed positions: the same moves in the same order
// and the same visited rule, so the same solutions and the same counts, at a fraction of the
// cost per position.
//
// A bottle is one 32-bit code, a nibble per slot (colour + 1, 0 for an empty slot), the
// bottom ball in the highest nibble; every measure the move generator needs (count, top
// colour, top run, one colour) comes from a few bit operations on it. A position is its
// bottles' codes in bottle order; the visited key is the same codes sorted and packed end to
// end into a fixed number of 64-bit words, so the bottle order drops out as in
// GameState::SearchKey. Nodes, keys and the visited table live in buffers that each thread
// keeps from one search to the next: a node costs no allocation of its own.
#include <cstdint>
#include <optional>

#include "ballsort/SortLevelInfo.h"
#include "ballsort/solver/GameSolver.h"

struct PackedSolver {
  // A colour id + 1 must fit a nibble, a bottle's nibbles 32 bits, and a key this many words.
  static constexpr int32_t MAX_COLOR = 14;
  static constexpr int32_t MAX_CAPACITY = 8;
  static constexpr int32_t MAX_KEY_WORDS = 8;
  static constexpr int32_t MAX_BOTTLES = 32;

  // True when every position of the level has a packed form: capacity, bottle count and
  // colour ids within the limits above.
  static bool Fits(const SortLevelInfo& lvInfo);
  // GameSolver::Search for a level that Fits; none for any other level.
  static std::optional<SolveOutcome> Search(const SortLevelInfo& lvInfo, int64_t maxGenerated);
};
