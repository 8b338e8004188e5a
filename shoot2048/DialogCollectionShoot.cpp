#include "shoot2048/DialogCollectionShoot.h"

#include "shoot2048/DataShootUtils.h"

void ShootCollectionGame::ShowBlock(NumberShoot* block, int power) {
  block->InitBlock(power, 1, 1, game2048::BlockStatus::ON_BOARD);
}

int ShootCollectionGame::MergeCount(int power) { return DataShootUtils::GetNumberMergeCount(power); }

int ShootCollectionGame::HighestPower() { return DataShootUtils::GetAllBlockStats().MaxPower(); }
