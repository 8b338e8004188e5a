/*
 * Forwards board geometry to DropRules and block tints to NumberDrop, so that the views and the
 * rules core share one set of formulas.
 */
#include "drop2048/Drop2048Utils.h"

#include "drop2048/core/DropRules.h"
#include "game2048/NumberDrop.h"

using drop2048::DropRules;

float Drop2048Utils::GetBoardWidth() { return DropRules::GetBoardWidth(); }
float Drop2048Utils::GetBoardHeight() { return DropRules::GetBoardHeight(); }
float Drop2048Utils::GetBlockPosX(int col) { return DropRules::GetBlockPosX(col); }
float Drop2048Utils::GetBlockPosY(int row) { return DropRules::GetBlockPosY(row); }
// Takes row then column but returns x then y, so the column fills the first slot.
engine::Vec2 Drop2048Utils::GetBlockPos(int row, int col) { return {GetBlockPosX(col), GetBlockPosY(row)}; }
engine::Color Drop2048Utils::GetColorByPower(int power) { return NumberDrop::GetColorByPower(power); }
int Drop2048Utils::GetTouchCol(float localX) { return DropRules::GetTouchCol(localX); }
