#include "shoot2048/DataShootUtils.h"

#include <vector>

#include "engine/KeyValueStore.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

const char* const DataShootUtils::GAME_NAME = GameConfig::GAME_SHOOT_2048;

std::string DataShootUtils::Key(const char* prefix) { return Utils::GameKey(prefix, GAME_NAME); }

void DataShootUtils::InitUserData() {
  if (LoadOnce()) LoadShared();
}

void DataShootUtils::SaveBoardInfo(const shoot2048::ShootBoard& board) {
  engine::Prefs().SetString(Key(KEY_BOARD), shoot2048::WriteBoardInfo(board));
}

shoot2048::ShootBoard DataShootUtils::GetBoardInfo() {
  std::vector<std::string> problems;
  shoot2048::ShootBoard board = shoot2048::ReadBoardInfo(Utils::GetStoredString(Key(KEY_BOARD), ""), problems);
  LogProblems("stored board", problems);
  return board;
}

void DataShootUtils::SaveNextInfo(const shoot2048::ShootNextInfo& info) {
  engine::Prefs().SetString(Key(KEY_NEXT_INFO), shoot2048::WriteNextInfo(info));
}

std::optional<shoot2048::ShootNextInfo> DataShootUtils::GetNextInfo() {
  std::vector<std::string> problems;
  auto info = shoot2048::ReadNextInfo(Utils::GetStoredString(Key(KEY_NEXT_INFO), ""), problems);
  LogProblems("stored next info", problems);
  return info;
}
