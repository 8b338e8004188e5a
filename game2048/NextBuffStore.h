#pragma once
// The next-number preview both 2048 games sell: one end time under one key without a game
// suffix, so a preview bought in either game runs in both for what is left of it.
#include <cstdint>

struct NextBuffStore {
  static constexpr const char* KEY_SHOW_NEXT_BUFF = "KEY_SHOW_NEXT_BUFF_";
  // What a fresh install holds: no preview.
  static constexpr const char* DEFAULT_END_TIME = "0";
  // One purchase lasts this long (seconds).
  static constexpr int64_t BUFF_SECONDS = 1200;

  // Stores now + BUFF_SECONDS.
  static void SetShowNextBuff();
  // The stored end time (seconds since 0001-01-01 UTC). A value that is not a whole decimal
  // number reads as no preview; one further ahead than a purchase can reach is held to now +
  // BUFF_SECONDS. Both are logged.
  static int64_t GetShowNextBuffEndTime();
  // Seconds of preview left now, 0 when none.
  static float SecondsLeft();
};
