#pragma once
// Drop 2048's number collection: every number from 2 up to two powers above the highest made,
// with the lifetime merge counts. The scene's Collection button opens it.
#include "game2048/Collection2048.h"
#include "game2048/NumberDrop.h"

struct DropCollectionGame {
  using Block = NumberDrop;
  static constexpr const char* NODE_NAME = "DialogCollection2048";
  static constexpr int LOWEST_POWER = 1;
  static void ShowBlock(NumberDrop* block, int power);
  static int MergeCount(int power);
  static int HighestPower();
};

using DropCollection = CollectionItem2048<DropCollectionGame>;
using DialogCollection2048 = CollectionDialog2048<DropCollectionGame>;
