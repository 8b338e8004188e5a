#pragma once
// The Shoot 2048 best score as the hub and the leaderboard upload see it: the data holder's,
// so that every reader agrees with what the game stored.
#include <string>

struct ShootBestScore {
  // The stored key, "KEY_BEST_Shoot_2048".
  static std::string Key();
  static int Get();
};
