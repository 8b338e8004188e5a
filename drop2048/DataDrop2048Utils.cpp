#include "drop2048/DataDrop2048Utils.h"

#include <cmath>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

std::string DataDrop2048Utils::GAME_NAME;

void DataDrop2048Utils::InitUserData() {
  if (!LoadOnce()) return;
  GAME_NAME = GameConfig::GAME_DROP_2048;
  LoadShared();
}

std::string DataDrop2048Utils::Key(const char* key) {
  return Utils::GameKey(key, GAME_NAME.empty() ? std::string(GameConfig::GAME_DROP_2048) : GAME_NAME);
}

void DataDrop2048Utils::SaveBoardInfo(const drop2048::DropBoard& board) {
  engine::Prefs().SetString(Key(KEY_BOARD), drop2048::WriteBoardInfo(board));
}

drop2048::DropBoard DataDrop2048Utils::GetBoardInfo() {
  std::vector<std::string> problems;
  drop2048::DropBoard board = drop2048::ReadBoardInfo(Utils::GetStoredString(Key(KEY_BOARD), ""), problems);
  LogProblems("stored board", problems);
  return board;
}

void DataDrop2048Utils::SaveNextInfo(const drop2048::DropNextInfo& info) {
  engine::Prefs().SetString(Key(KEY_NEXT_INFO), drop2048::WriteNextInfo(info));
}

std::optional<drop2048::DropNextInfo> DataDrop2048Utils::GetNextInfo() {
  std::vector<std::string> problems;
  auto info = drop2048::ReadNextInfo(Utils::GetStoredString(Key(KEY_NEXT_INFO), ""), problems);
  LogProblems("stored next info", problems);
  return info;
}

void DataDrop2048Utils::SetPlaySeconds(float seconds) { engine::Prefs().SetFloat(Key(KEY_PLAYED_SECONDS), seconds); }
float DataDrop2048Utils::GetPlaySeconds() {
  const float s = engine::Prefs().GetFloat(Key(KEY_PLAYED_SECONDS), 0.f);
  if (!std::isfinite(s) || s < 0.f) {
    engine::Log(engine::LogLevel::Warning, "Drop 2048: stored played seconds %f unusable; 0", static_cast<double>(s));
    return 0.f;
  }
  return s;
}

void DataDrop2048Utils::ClearGameData() {
  GameData2048::ClearGameData();
  engine::Prefs().SetFloat(Key(KEY_PLAYED_SECONDS), 0.f);
}

void DataDrop2048Utils::ResetForTests() {
  GameData2048::ResetForTests();
  GAME_NAME.clear();
}
