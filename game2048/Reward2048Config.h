#pragma once
// The prices and rewards both 2048 games share with their dialogs.
#include <cstdint>

#include "game2048/NextBuffStore.h"

struct Reward2048Config {
  // The next-number preview: its coin price and how long one purchase lasts.
  static constexpr int PRICE_SHOW_NEXT = 75;
  static constexpr int64_t SHOW_NEXT_SECONDS = NextBuffStore::BUFF_SECONDS;
  // The first revive's price; it doubles with each revive already used.
  static constexpr int PRICE_REVIVE_BASE = 50;
  // The score bonus: coins at SCORE_REWARD_POWER (512), SCORE_REWARD_STEP more per power above.
  static constexpr int SCORE_REWARD_POWER = 9;
  static constexpr int SCORE_REWARD_BASE = 80;
  static constexpr int SCORE_REWARD_STEP = 40;
  // Without the video the score bonus pays this share (integer division).
  static constexpr int SCORE_REWARD_DEFAULT_DIVISOR = 5;

  static constexpr int64_t RevivePrice(int revivesUsed) { return int64_t{PRICE_REVIVE_BASE} << revivesUsed; }
  static constexpr int ScoreBonusCoins(int power) {
    return SCORE_REWARD_BASE + SCORE_REWARD_STEP * (power > SCORE_REWARD_POWER ? power - SCORE_REWARD_POWER : 0);
  }
  static constexpr int ScoreBonusDefaultCoins(int power) { return ScoreBonusCoins(power) / SCORE_REWARD_DEFAULT_DIVISOR; }
};
