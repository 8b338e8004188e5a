/*
 * Draws the collection's blocks at column 0, row -1, and answers its queries from the statistics
 * in DataDrop2048Utils.
 */
#include "drop2048/DialogCollection2048.h"

#include "drop2048/DataDrop2048Utils.h"

void DropCollectionGame::ShowBlock(NumberDrop* block, int power) {
  block->InitBlock(power, 0, -1, game2048::BlockStatus::ON_BOARD);
}

int DropCollectionGame::MergeCount(int power) { return DataDrop2048Utils::GetNumberMergeCount(power); }

int DropCollectionGame::HighestPower() { return DataDrop2048Utils::GetAllBlockStats().MaxPower(); }
