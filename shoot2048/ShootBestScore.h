#pragma once
// The Shoot 2048 best score as the hub and other readers outside the game see it.
//
// The best score is stored under "KEY_BEST_" followed by the game name "Shoot_2048" (an
// integer, 0 when absent), the key the Shoot 2048 data holder keeps it under. Until that
// holder is built in, this reads the stored key directly; once it exists, Get() answers from
// it (DataShootUtils::GetBestScore), so that both always agree.
#include <string>

struct ShootBestScore {
  static constexpr const char* KEY_BEST_PREFIX = "KEY_BEST_";
  static constexpr int DEFAULT_BEST = 0;

  // "KEY_BEST_Shoot_2048".
  static std::string Key();
  // The stored best score, DEFAULT_BEST when none was stored.
  static int Get();
};
