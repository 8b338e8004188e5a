#pragma once
// The Shoot 2048 constants. Rule numbers are the rules core's (ShootRules), prices and rewards
// those both 2048 games share with their dialogs; the tool prices and the animation timings
// belong to this game alone.
#include <cstdint>

#include "game2048/Reward2048Config.h"
#include "shoot2048/core/ShootRules.h"

// The paid tools and the free-coins video, as stored and compared integers.
enum class GoodsType : int { NONE = 0, KNOCK = 1, SWAP = 2, UNDO = 3, WATCH_BONUS = 4 };
// What the previous resolution step did.
enum class MergeAction : int { NONE = 0, MERGE = 1, DROP = 2 };

struct Shoot2048Config {
  using Rules = shoot2048::ShootRules;

  static constexpr int ROW_COUNT = Rules::ROW_COUNT;
  static constexpr int COL_COUNT = Rules::COL_COUNT;
  static constexpr float BLOCK_SIZE = 170.f;
  static constexpr float BLOCK_CONTENT_SIZE = 156.f;

  // The 19 face tints by power - 1; powers past the table keep its last tint.
  static constexpr int COLOR_COUNT = 19;
  static constexpr uint32_t COLOR_LIST[COLOR_COUNT] = {
      0x8C80FB, 0x29A7D2, 0x41A480, 0xC153E4, 0xE69538, 0xFC6969, 0xAD54F6, 0x2497E7, 0xD15AB8, 0x8491A7,
      0xE36485, 0x85C066, 0xE6807E, 0x45A5B5, 0x2E77B8, 0xC54AFF, 0x33BCB9, 0xE55653, 0x3CA57F,
  };

  static constexpr int REVIVE_TIME = Rules::REVIVE_TIME;
  static constexpr int SCORE_REWARD_POWER = Rules::SCORE_REWARD_POWER;
  static_assert(SCORE_REWARD_POWER == Reward2048Config::SCORE_REWARD_POWER);
  static constexpr int PRICE_SHOW_NEXT = Reward2048Config::PRICE_SHOW_NEXT;
  static constexpr int PRICE_REVIVE_BASE = Reward2048Config::PRICE_REVIVE_BASE;
  static constexpr int SCORE_REWARD_BASE = Reward2048Config::SCORE_REWARD_BASE;
  static constexpr int SCORE_REWARD_STEP = Reward2048Config::SCORE_REWARD_STEP;

  static constexpr float TIME_COMBO_WAIT = 0.1f;
  static constexpr float TIME_TAIL_MERGE = 0.4f;
  static constexpr float TIME_DROP_DURING = 0.15f;

  // GOODS_PRICE: coins each tool costs when applied.
  static constexpr int GoodsPrice(GoodsType type) {
    switch (type) {
      case GoodsType::KNOCK: return 100;
      case GoodsType::SWAP: return 125;
      case GoodsType::UNDO: return 75;
      case GoodsType::WATCH_BONUS: return 100;
      case GoodsType::NONE: break;
    }
    return 0;
  }
};
