#pragma once
// A player without a screen, for property tests and benchmarks: it picks a tray piece, turns
// it if it may, and drops it where it fits.
#include <cstdint>
#include <optional>

#include "block1010/core/Coords.h"
#include "block1010/core/Game1010.h"
#include "block1010/core/RandomRange.h"

struct BotMove {
  int32_t slot = 0;
  // Quarter-turns to make before the drop (rotatable pieces only).
  int32_t turns = 0;
  // Where the first block of the turned piece goes.
  Coords anchor;
};

class Bot1010 {
 public:
  enum class Style {
    // Any piece, any turn, the first free place from a random start: fast and careless.
    Random,
    // The move that completes the most lines, then the largest piece; ties broken at random.
    Greedy,
  };

  struct GameSummary {
    int32_t score = 0;
    int32_t drops = 0;
    int32_t lines = 0;
    int32_t knocks = 0;
  };

  // nullopt when no piece fits anywhere (the crushes under way counted as gone or not, as the
  // board says now).
  static std::optional<BotMove> ChooseMove(const Game1010& game, const RandomRange& random, Style style);

  // Plays a new game to its end, or `maxDrops` drops: removes each drop's crushed blocks at
  // once, and uses the hammer on the first tray piece while hammer uses are left.
  static GameSummary PlayGame(Game1010& game, const RandomRange& random, Style style, int32_t maxDrops);
};
