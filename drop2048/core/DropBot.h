#pragma once
// A seeded bot that plays whole Drop 2048 games on the rules alone: each block lands in a
// random open column (as if steered there and dropped at once) and no move left is revived by
// the count it is given, following the round cycle a controller follows. Benchmarks and
// property tests play it; the observer sees the game after every move with its events.
#include <cstdint>

#include "drop2048/core/DropGame.h"

namespace drop2048 {

struct DropBotOptions {
  int revives = 0;            // no-move-left ends revived before the game ends
  int maxLandings = 1 << 20;  // a guard against a game that never ends
};

struct DropBotResult {
  std::int64_t score = 0;
  int landings = 0;
  int merges = 0;
};

template <game2048::RangeSource Rng, class Observer>
DropBotResult PlayDropBotGame(Rng& rng, const DropBotOptions& options, Observer&& observe) {
  DropGame game;
  DropBotResult result;
  auto see = [&](const DropEvents& events) {
    for (const DropEvent& e : events) result.merges += std::holds_alternative<Merged>(e) ? 1 : 0;
    observe(game, events);
  };
  int next = GeneratePower(rng);
  int revivesUsed = 0;
  game.StartRound();
  for (;;) {
    const int power = next;
    next = GeneratePower(rng);
    int open = 0;
    for (int col = 0; col < DropRules::COL_COUNT; ++col) open += game.CanLand(col) ? 1 : 0;
    int pick = static_cast<int>(rng.Range(0, open));
    int col = 0;
    while (!game.CanLand(col) || pick-- > 0) ++col;
    see(*game.Land(col, power));
    ++result.landings;
    if (result.landings >= options.maxLandings) break;
    if (game.Board().IsNoMoveLeft()) {
      if (revivesUsed >= options.revives || !IsReviveOffered(revivesUsed)) break;
      ++revivesUsed;
      see(game.ClearReviveRows());
    }
    game.StartRound();
  }
  result.score = game.Score();
  return result;
}

template <game2048::RangeSource Rng>
DropBotResult PlayDropBotGame(Rng& rng, const DropBotOptions& options = {}) {
  return PlayDropBotGame(rng, options, [](const DropGame&, const DropEvents&) {});
}

}  // namespace drop2048
