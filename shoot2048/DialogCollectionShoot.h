#pragma once
// The Shoot 2048 number collection: every number from 4 up to two powers above the highest
// made, with the merge counts over all games. The scene's Collection button opens it.
#include "game2048/Collection2048.h"
#include "shoot2048/NumberShoot.h"

struct ShootCollectionGame {
  using Block = NumberShoot;
  static constexpr const char* NODE_NAME = "DialogCollectionShoot";
  // Merges make 4 and up, so the list ends there.
  static constexpr int LOWEST_POWER = 2;
  static void ShowBlock(NumberShoot* block, int power);
  static int MergeCount(int power);
  static int HighestPower();
};

using ShootCollection = CollectionItem2048<ShootCollectionGame>;
using DialogCollectionShoot = CollectionDialog2048<ShootCollectionGame>;
