#pragma once
// The coin rewards of a 1010 game: the score bonus at every SCORE_BONUS step, and the reward of
// the game-over dialog.
#include <algorithm>
#include <cstdint>

#include "block1010/core/Utils1010.h"

struct Reward1010 {
  // The score bonus by video is SCORE_BONUS_MULTIPLY times the plain one, but never above this.
  static constexpr int32_t SCORE_BONUS_ADS_MAX = 200;
  // The game-over reward: a coin per GAME_OVER_SCORE_STEP points, GAME_OVER_MIN when that is
  // nothing, GAME_OVER_MAX above GAME_OVER_MAX_SCORE; a video makes it GAME_OVER_VIDEO_MULTIPLY
  // times as much.
  static constexpr int32_t GAME_OVER_SCORE_STEP = 100;
  static constexpr int32_t GAME_OVER_MIN = 5;
  static constexpr int32_t GAME_OVER_MAX = 100;
  static constexpr int32_t GAME_OVER_MAX_SCORE = 10099;
  static constexpr int32_t GAME_OVER_VIDEO_MULTIPLY = 3;

  // The plain score bonus for a score reached at a multiple of SCORE_BONUS: 10 at the first
  // step, 5 more at each further one.
  static constexpr int32_t ScoreBonusDefault(int32_t score) {
    const int32_t steps = std::max(1, score / Utils1010::SCORE_BONUS);
    return Utils1010::SCORE_BONUS_COIN_BASE + Utils1010::SCORE_BONUS_COIN_STEP * (steps - 1);
  }
  static constexpr int32_t ScoreBonusAds(int32_t score) {
    return std::min(SCORE_BONUS_ADS_MAX, Utils1010::SCORE_BONUS_MULTIPLY * ScoreBonusDefault(score));
  }
  static constexpr int32_t GetCoinBonus(int32_t score) {
    if (score > GAME_OVER_MAX_SCORE) return GAME_OVER_MAX;
    const int32_t coins = score / GAME_OVER_SCORE_STEP;
    return coins <= 0 ? GAME_OVER_MIN : coins;
  }
  static constexpr int32_t GameOverReward(int32_t score, bool byVideo) {
    return GetCoinBonus(score) * (byVideo ? GAME_OVER_VIDEO_MULTIPLY : 1);
  }
};
