#pragma once
// The Drop 2048 constants. The rule numbers are the rules core's (DropRules), the prices and
// rewards those both 2048 games share with their dialogs, the tints the block view's; this
// gathers them under the game's names, so nothing is written twice.
#include <cstdint>

#include "drop2048/core/DropRules.h"
#include "game2048/Reward2048Config.h"
#include "game2048/NumberDrop.h"

struct Drop2048Config {
  using Rules = drop2048::DropRules;

  static constexpr float BLOCK_SIZE = Rules::BLOCK_SIZE;
  static constexpr int ROW_COUNT = Rules::ROW_COUNT;
  static constexpr int COL_COUNT = Rules::COL_COUNT;
  static constexpr float SPEED_BASE = Rules::SPEED_BASE;
  static constexpr float SPEED_MAX = Rules::SPEED_MAX;
  static constexpr float SPEED_UP_GAP = Rules::SPEED_UP_GAP;
  static constexpr float SPEED_UP_STEP = Rules::SPEED_UP_STEP;
  static constexpr int REVIVE_TIME = Rules::REVIVE_TIME;
  static constexpr int SCORE_REWARD_POWER = Rules::SCORE_REWARD_POWER;

  static constexpr int PRICE_SHOW_NEXT = Reward2048Config::PRICE_SHOW_NEXT;
  static constexpr int PRICE_REVIVE_BASE = Reward2048Config::PRICE_REVIVE_BASE;
  static constexpr int SCORE_REWARD_BASE = Reward2048Config::SCORE_REWARD_BASE;
  static constexpr int SCORE_REWARD_STEP = Reward2048Config::SCORE_REWARD_STEP;
  static constexpr int64_t SHOW_NEXT_SECONDS = Reward2048Config::SHOW_NEXT_SECONDS;
  static_assert(SCORE_REWARD_POWER == Reward2048Config::SCORE_REWARD_POWER);

  static constexpr int COLOR_COUNT = NumberDrop::COLOR_COUNT;
};
