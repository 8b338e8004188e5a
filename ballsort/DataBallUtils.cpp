/*
 * Keeps the player's level progress, themes and display modes in static fields that mirror the
 * key-value store. InitUserData loads them once; after that getters read the fields, and a change
 * updates the field and writes it to the store. Goods and undo counts have no field and are read
 * from the store on each call. InitUserData has to run first: unlocking a theme before it would
 * save a list that lacks the ids already stored.
 */
#include "ballsort/DataBallUtils.h"

#include <algorithm>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/ThemeConfig.h"
#include "ballsort/UtilsBall.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/GameConfig.h"
#include "profile/Utils.h"

bool DataBallUtils::dataInited = false;
std::string DataBallUtils::GAME_NAME;
int32_t DataBallUtils::maxCompleteLevel = 0;
// Matches a maxCompleteLevel of 0, since the current level is kept one above it.
int32_t DataBallUtils::currentLevel = 1;
std::vector<int32_t> DataBallUtils::skippedLevels;
std::map<int32_t, int32_t> DataBallUtils::levelExtraBottle;
int32_t DataBallUtils::currentBallId = DataBallUtils::AUTO_BALL_ID;
// False until InitUserData runs, although a player with no stored choice then gets dark mode on.
bool DataBallUtils::darkMode = false;
bool DataBallUtils::colorBlindMode = false;
std::vector<int32_t> DataBallUtils::unlockedBalls;
std::vector<int32_t> DataBallUtils::unlockedBgs;

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

void WriteFlag(const char* key, bool on) {
  engine::Prefs().SetInt(key, on ? DataBallUtils::FLAG_ON : DataBallUtils::FLAG_OFF);
}

void LogDropped(const std::string& key, const char* what, std::string_view piece) {
  // A string_view need not end in a null character, so the piece is printed with an explicit
  // length.
  engine::Log(engine::LogLevel::Warning, "player data: \"%s\" has %s \"%.*s\"; dropped",
              key.c_str(), what, static_cast<int>(piece.size()), piece.data());
}

// A theme that does not exist would draw no balls at all: it reads as the automatic choice.
int32_t ReadBallTheme() {
  const int32_t id = Utils::GetStoredInt(DataBallUtils::KEY_CURRENT_BALL, DataBallUtils::AUTO_BALL_ID);
  if (id == DataBallUtils::AUTO_BALL_ID || (id >= 1 && id <= ThemeConfig::BALL_TOTAL_THEME)) return id;
  engine::Log(engine::LogLevel::Warning,
              "player data: \"%s\" holds ball theme %d, which does not exist; read as the automatic theme",
              DataBallUtils::KEY_CURRENT_BALL, id);
  // Just the value in memory is replaced. The stored id stays as it is, and the warning returns on
  // each load, until ChangeBallTo writes another.
  return DataBallUtils::AUTO_BALL_ID;
}

}  // namespace

void DataBallUtils::InitUserData() {
  if (dataInited) return;
  GAME_NAME = GameConfig::GAME_BALL_SORT;
  // Beyond the last level there is nothing to play: the current level is at most one past it.
  maxCompleteLevel = Utils::GetStoredIntInRange(KEY_MAX_COMPLETE_LEVEL, 0, 0, SortLevelConfig::TOTAL_LEVEL);
  skippedLevels = Utils::GetStoredIntList(KEY_SKIPPED_LEVEL, {});
  // Not stored but derived, so maxCompleteLevel must be loaded before this line. With nothing
  // stored, 0 gives level 1.
  currentLevel = CalculateCurrentLevel();
  levelExtraBottle.clear();
  const std::string pairs = Utils::GetStoredString(KEY_LEVEL_ADDBOTTLE, "");
  if (!pairs.empty()) levelExtraBottle = ParseExtraBottles(pairs, KEY_LEVEL_ADDBOTTLE);
  currentBallId = ReadBallTheme();
  // A missing value reads as on, and a stored value other than FLAG_ON reads as off. Colour-blind
  // mode differs in being off when missing.
  darkMode = Utils::GetStoredInt(KEY_DARK_MODE, FLAG_ON) == FLAG_ON;
  colorBlindMode = Utils::GetStoredInt(KEY_COLOR_BLIND_MODE, FLAG_OFF) == FLAG_ON;
  unlockedBalls = Utils::GetStoredIntList(KEY_BALL_UNLOCK, {DEFAULT_UNLOCKED_ID});
  unlockedBgs = Utils::GetStoredIntList(KEY_BG_UNLOCK, {DEFAULT_UNLOCKED_ID});
  dataInited = true;
}

int DataBallUtils::CalculateCurrentLevel() { return maxCompleteLevel + 1; }

int DataBallUtils::GetCurrentLevel() { return currentLevel; }

bool DataBallUtils::IsGuideComplete() { return currentLevel > GUIDE_LAST_LEVEL; }

// Progress does not go backwards: with 10 levels complete, finishing level 7 again leaves the
// current level at 11, while finishing level 11 moves it to 12.
void DataBallUtils::OnLevelComplete(int level) {
  if (level > maxCompleteLevel) {
    maxCompleteLevel = level;
    engine::Prefs().SetInt(KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
  }
  currentLevel = CalculateCurrentLevel();
}

void DataBallUtils::OnLevelSkipped(int level) {
  // A level already on the list is left alone, so the list holds no duplicates from here and a
  // repeated skip writes nothing.
  if (Contains(skippedLevels, level)) return;
  skippedLevels.push_back(level);
  // A skipped level counts as passed for progress, which is what lets the player go on to the next
  // one.
  if (level > maxCompleteLevel) {
    maxCompleteLevel = level;
    engine::Prefs().SetInt(KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
  }
  currentLevel = CalculateCurrentLevel();
  SaveSkippedLevelList();
}

void DataBallUtils::SaveSkippedLevelList() {
  Utils::SetStoredIntList(KEY_SKIPPED_LEVEL, skippedLevels);
}

// Clears level progress, skips and extra bottles, in memory and in the store. Goods, undo times,
// themes and display modes are kept.
void DataBallUtils::ResetAllLevels() {
  skippedLevels.clear();
  SaveSkippedLevelList();
  maxCompleteLevel = 0;
  engine::Prefs().SetInt(KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
  currentLevel = CalculateCurrentLevel();
  levelExtraBottle.clear();
  SaveLevelExtraBottle();
}

void DataBallUtils::OnAddBottle(int level) {
  // Indexing creates a missing level with count 0, so its first extra bottle makes it 1. The
  // saturating add stops at the type's limit instead of overflowing.
  int32_t& count = levelExtraBottle[level];
  count = Utils::SaturatingAdd(count, 1);
  SaveLevelExtraBottle();
}

int DataBallUtils::GetExtraBottle(int level) {
  // Uses find because indexing would insert a zero entry for each level asked about, and the next
  // save would store it.
  auto it = levelExtraBottle.find(level);
  return it == levelExtraBottle.end() ? 0 : it->second;
}

void DataBallUtils::SaveLevelExtraBottle() {
  engine::Prefs().SetString(KEY_LEVEL_ADDBOTTLE, FormatExtraBottles(levelExtraBottle));
}

// Flattens the map into level, count, level, count in rising level order: one bottle on level 3
// and two on level 7 become 3, 1, 7, 2. ParseExtraBottles reads the same order back.
std::string DataBallUtils::FormatExtraBottles(const std::map<int32_t, int32_t>& map) {
  std::vector<int32_t> flat;
  flat.reserve(map.size() * 2);
  for (const auto& [level, count] : map) {
    flat.push_back(level);
    flat.push_back(count);
  }
  return Utils::JoinIntList(flat);
}

std::map<int32_t, int32_t> DataBallUtils::ParseExtraBottles(const std::string& text,
                                                            const std::string& key) {
  std::map<int32_t, int32_t> map;
  const std::vector<std::string_view> pieces = Utils::SplitPieces(text);
  size_t i = 0;
  // Steps by whole pairs, so an unreadable pair is skipped without shifting the rest: from 3, x,
  // 7, 2 level 7 still gets 2. Writing the test as i + 1 avoids the unsigned wrap that size() - 1
  // would give for no pieces.
  for (; i + 1 < pieces.size(); i += 2) {
    const std::optional<int32_t> level = Utils::ParseDecimalInt(pieces[i]);
    const std::optional<int32_t> count = Utils::ParseDecimalInt(pieces[i + 1]);
    if (!level || !count) {
      const std::string pair = std::string(pieces[i]) + "," + std::string(pieces[i + 1]);
      LogDropped(key, "the unreadable pair", pair);
      continue;
    }
    if (auto it = map.find(*level); it != map.end()) {
      engine::Log(engine::LogLevel::Warning,
                  "player data: \"%s\" names level %d twice; the pair %d,%d is dropped for the "
                  "later %d,%d",
                  key.c_str(), *level, *level, it->second, *level, *count);
    }
    map[*level] = *count;
  }
  // With an odd number of pieces i stops on the last one: five pieces end the loop at 4, and piece
  // 4 is reported.
  if (i < pieces.size()) LogDropped(key, "an unpaired last piece", pieces[i]);
  return map;
}

const char* DataBallUtils::GoodsName(BallGoodsType goods) {
  switch (goods) {
    case BallGoodsType::NONE: return "NONE";
    case BallGoodsType::UNDO: return "UNDO";
    case BallGoodsType::ADD_TUBE: return "ADD_TUBE";
    case BallGoodsType::HINT: return "HINT";
  }
  // Reached for a value outside the listed enumerators, such as one cast from an integer.
  return "NONE";
}

// The enumerator's name is part of the storage key, so changing a string in GoodsName would cut
// players off from the stock they have saved.
std::string DataBallUtils::GoodsKey(BallGoodsType goods) {
  return std::string(KEY_GOODS) + GoodsName(goods);
}

int DataBallUtils::GetGoodsAmount(BallGoodsType goods) {
  switch (goods) {
    case BallGoodsType::ADD_TUBE:
      return Utils::GetStoredIntInRange(GoodsKey(goods), UtilsBall::DEFAULT_ADD_TUBE, 0, Utils::COUNTER_MAX);
    case BallGoodsType::HINT:
      return Utils::GetStoredIntInRange(GoodsKey(goods), UtilsBall::DEFAULT_HINT, 0, Utils::COUNTER_MAX);
    case BallGoodsType::NONE:
    case BallGoodsType::UNDO:
      break;
  }
  // No stock is kept for these: the undo is paid with coins.
  return 0;
}

bool DataBallUtils::OnUseGoods(BallGoodsType goods) {
  const int amount = GetGoodsAmount(goods);
  // Goods without a stock report 0 and so are refused here before anything is written.
  if (amount <= 0) return false;
  engine::Prefs().SetInt(GoodsKey(goods), amount - 1);
  return true;
}

int DataBallUtils::GetUndoTimes() {
  return Utils::GetStoredIntInRange(KEY_UNDO_TIMES, UtilsBall::UNDO_TIME, 0, Utils::COUNTER_MAX);
}

bool DataBallUtils::UseUndoOnce() {
  const int times = GetUndoTimes();
  if (times <= 0) return false;
  engine::Prefs().SetInt(KEY_UNDO_TIMES, times - 1);
  return true;
}

// Writes the number as given; the range is applied by GetUndoTimes when it is read back.
void DataBallUtils::SetUndoTimes(int times) { engine::Prefs().SetInt(KEY_UNDO_TIMES, times); }

// Checks neither that the theme exists nor that it is unlocked, so the caller must. An id that
// does not exist stays in use until the next load, when ReadBallTheme turns it into the automatic
// theme.
void DataBallUtils::ChangeBallTo(int32_t bid) {
  currentBallId = bid;
  engine::Prefs().SetInt(KEY_CURRENT_BALL, currentBallId);
}

int32_t DataBallUtils::GetCurrentBall() { return currentBallId; }

bool DataBallUtils::IsBallUnlocked(int32_t bid) { return Contains(unlockedBalls, bid); }

bool DataBallUtils::IsBgUnlocked(int32_t bid) { return Contains(unlockedBgs, bid); }

void DataBallUtils::UnlockBall(int32_t bid) {
  if (Contains(unlockedBalls, bid)) return;
  unlockedBalls.push_back(bid);
  Utils::SetStoredIntList(KEY_BALL_UNLOCK, unlockedBalls);
}

void DataBallUtils::UnlockBg(int32_t bid) {
  if (Contains(unlockedBgs, bid)) return;
  unlockedBgs.push_back(bid);
  Utils::SetStoredIntList(KEY_BG_UNLOCK, unlockedBgs);
}

void DataBallUtils::SetDarkMode(bool dark) {
  darkMode = dark;
  WriteFlag(KEY_DARK_MODE, dark);
}

void DataBallUtils::SetColorBlindMode(bool mode) {
  colorBlindMode = mode;
  WriteFlag(KEY_COLOR_BLIND_MODE, mode);
}

bool DataBallUtils::IsDarkMode() { return darkMode; }

bool DataBallUtils::IsColorBlindMode() { return colorBlindMode; }

// Resets the fields but leaves the store untouched, so the next InitUserData loads whatever is
// stored at that time.
void DataBallUtils::ResetForTests() {
  dataInited = false;
  GAME_NAME.clear();
  maxCompleteLevel = 0;
  currentLevel = 1;
  skippedLevels.clear();
  levelExtraBottle.clear();
  currentBallId = AUTO_BALL_ID;
  darkMode = false;
  colorBlindMode = false;
  unlockedBalls.clear();
  unlockedBgs.clear();
}
