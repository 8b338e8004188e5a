#pragma once
// A seeded bot that plays whole Shoot 2048 games on the rules alone: it launches into random
// open columns and, by the odds it is given, uses the hammer, the swap, the undo and revives,
// following the round cycle a controller follows. Benchmarks and property tests play it; the
// observer sees the game after every move together with that move's events.
#include <cstdint>

#include "shoot2048/core/ShootGame.h"

namespace shoot2048 {

struct ShootBotOptions {
  int revives = 0;         // full boards revived before the game ends (at most REVIVE_TIME)
  int knockPercent = 0;    // chance per round of a hammer blow on a random block
  int swapPercent = 0;     // chance per round of a swap of two random blocks
  int undoPercent = 0;     // chance per round of an undo when one is possible
  int maxLaunches = 1 << 20;  // a guard for odds that keep the board from ever filling
};

struct ShootBotResult {
  std::int64_t score = 0;
  int launches = 0;
  int merges = 0;
};

template <game2048::RangeSource Rng, class Observer>
ShootBotResult PlayShootBotGame(Rng& rng, const ShootBotOptions& options, Observer&& observe) {
  ShootGame game;
  ShootBotResult result;
  auto see = [&](const ShootEvents& events) {
    for (const ShootEvent& e : events) result.merges += std::holds_alternative<Merged>(e) ? 1 : 0;
    observe(game, events);
  };
  auto randomBlock = [&]() {
    const int n = game.Board().Count();
    int k = static_cast<int>(rng.Range(0, n));
    Coords found{0, 0};
    game.Board().Cells().ForEach(true, [&](const Coords& c, const Block&) {
      if (k-- == 0) found = c;
    });
    return found;
  };
  auto chance = [&](int percent) { return percent > 0 && static_cast<int>(rng.Range(0, 100)) < percent; };

  int launcher = GeneratePower(rng);
  int next = GeneratePower(rng);
  int revivesUsed = 0;
  game.StartRound();
  for (;;) {
    if (chance(options.undoPercent) && game.CanUndo()) {
      const auto lifted = game.Undo();
      see(ShootEvents{*lifted});
      next = launcher;
      launcher = lifted->power;
    } else if (game.Board().Count() > 0 && chance(options.knockPercent)) {
      see(*game.Knock(randomBlock()));
      game.StartRound();
    } else if (game.Board().Count() > 0 && chance(options.swapPercent)) {
      const Coords a = randomBlock();
      const Coords b = randomBlock();
      see(*game.Swap(a, b));
      game.StartRound();
    }

    int open = 0;
    for (int col = 0; col < ShootRules::COL_COUNT; ++col) open += game.CanLaunch(col) ? 1 : 0;
    int pick = static_cast<int>(rng.Range(0, open));
    int col = 0;
    while (!game.CanLaunch(col) || pick-- > 0) ++col;
    see(*game.Launch(col, launcher));
    ++result.launches;
    launcher = next;
    next = GeneratePower(rng);

    if (result.launches >= options.maxLaunches) break;
    if (game.Board().IsBoardFull()) {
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
ShootBotResult PlayShootBotGame(Rng& rng, const ShootBotOptions& options = {}) {
  return PlayShootBotGame(rng, options, [](const ShootGame&, const ShootEvents&) {});
}

}  // namespace shoot2048
