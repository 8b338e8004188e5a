/*
 * Holds 1010 progress in two ways. The best score, unlocked groups and notified quests live in
 * static members that InitUserData fills, after which lookups use memory and a change goes to
 * memory and store together. The saved game, revive counters and hammer count have no copy in
 * memory, so their getters and setters go straight to the store under keys built by GameKey where
 * they belong to one game. InitUserData must run before the cached setters, because they compare
 * with, and write back, what memory holds.
 */
#include "block1010/Data1010Utils.h"

#include <algorithm>
#include <string>

#include "engine/KeyValueStore.h"
#include "profile/Utils.h"

std::vector<int32_t> Data1010Utils::unlockedGroups;
std::vector<int32_t> Data1010Utils::notifiedQuestIDs;
int32_t Data1010Utils::bestScore = 0;
bool Data1010Utils::dataInited = false;

namespace {

// Linear search; the lists are used as sets that keep the order of arrival.
bool Contains(const std::vector<int32_t>& list, int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

std::string GameKey(const char* key, std::string_view game) { return Utils::GameKey(key, game); }

}  // namespace

void Data1010Utils::InitUserData() {
  // A second load would be wasted work, since the setters below keep memory and store in step.
  if (dataInited) return;
  bestScore = Utils::GetStoredInt(KEY_1010_BEST, 0);
  unlockedGroups = Utils::GetStoredIntList(KEY_1010_UNLOCKED_SHAPES, {});
  notifiedQuestIDs = Utils::GetStoredIntList(KEY_QUEST_NOTIFIED, {});
  dataInited = true;
}

void Data1010Utils::UnlockShape(int32_t gid) {
  // A group already held causes no write, so the list stays free of duplicates. A new one rewrites
  // the whole stored list, not just the added entry.
  if (Contains(unlockedGroups, gid)) return;
  unlockedGroups.push_back(gid);
  Utils::SetStoredIntList(KEY_1010_UNLOCKED_SHAPES, unlockedGroups);
}

bool Data1010Utils::IsShapeCollected(int32_t gid) { return Contains(unlockedGroups, gid); }

void Data1010Utils::OnQuestNotified(int32_t gid) {
  if (Contains(notifiedQuestIDs, gid)) return;
  notifiedQuestIDs.push_back(gid);
  Utils::SetStoredIntList(KEY_QUEST_NOTIFIED, notifiedQuestIDs);
}

bool Data1010Utils::IsQuestNotified(int32_t gid) { return Contains(notifiedQuestIDs, gid); }

void Data1010Utils::AddHammerUseTime() { Utils::IncrementStoredInt(KEY_HAMMER_USE_TIME); }
int Data1010Utils::GetHammerUseCount() { return Utils::GetStoredInt(KEY_HAMMER_USE_TIME, 0); }

void Data1010Utils::SaveBoardInfo(std::string_view game, const std::vector<int32_t>& list) {
  Utils::SetStoredIntList(GameKey(KEY_1010_BOARD, game), list);
}
std::vector<int32_t> Data1010Utils::GetBoardInfo(std::string_view game) {
  return Utils::GetStoredIntList(GameKey(KEY_1010_BOARD, game), {});
}
// Clearing stores an empty list under the same key instead of removing the key.
void Data1010Utils::ClearBoardInfo(std::string_view game) { Utils::SetStoredIntList(GameKey(KEY_1010_BOARD, game), {}); }

void Data1010Utils::SaveShapeInfo(std::string_view game, const std::vector<int32_t>& list) {
  Utils::SetStoredIntList(GameKey(KEY_1010_SHAPE, game), list);
}
std::vector<int32_t> Data1010Utils::GetShapeInfo(std::string_view game) {
  return Utils::GetStoredIntList(GameKey(KEY_1010_SHAPE, game), {});
}
void Data1010Utils::ClearShapeInfo(std::string_view game) { Utils::SetStoredIntList(GameKey(KEY_1010_SHAPE, game), {}); }

void Data1010Utils::SetGameOver(std::string_view game, bool isOver) {
  Utils::SetStoredFlag(GameKey(KEY_1010_GAME_OVER, game), isOver);
}
bool Data1010Utils::GetGameOver(std::string_view game) { return Utils::IsStoredFlagOn(GameKey(KEY_1010_GAME_OVER, game)); }

void Data1010Utils::SaveCurrentScore(std::string_view game, int score) {
  engine::Prefs().SetInt(GameKey(KEY_1010_SCORE, game), score);
}
int Data1010Utils::GetCurrentScore(std::string_view game) { return Utils::GetStoredInt(GameKey(KEY_1010_SCORE, game), 0); }

void Data1010Utils::SetBestScore(std::string_view /*game*/, int score) {
  // With a best of 500, a score of 500 or less returns here without touching the store, and 501
  // replaces it.
  if (score <= bestScore) return;
  bestScore = score;
  engine::Prefs().SetInt(KEY_1010_BEST, bestScore);
}

void Data1010Utils::SetAdReviveTime(std::string_view game, int times) {
  engine::Prefs().SetInt(GameKey(KEY_1010_AD_REVIVE_TIME, game), times);
}
int Data1010Utils::GetAdReviveTime(std::string_view game) {
  return Utils::GetStoredInt(GameKey(KEY_1010_AD_REVIVE_TIME, game), 0);
}
void Data1010Utils::SetStarReviveTime(std::string_view game, int times) {
  engine::Prefs().SetInt(GameKey(KEY_1010_STAR_REVIVE_TIME, game), times);
}
int Data1010Utils::GetStarReviveTime(std::string_view game) {
  return Utils::GetStoredInt(GameKey(KEY_1010_STAR_REVIVE_TIME, game), 0);
}
void Data1010Utils::ClearRefreshTime(std::string_view game) {
  SetAdReviveTime(game, 0);
  SetStarReviveTime(game, 0);
}

// Resets memory only; the store keeps its values, and the next InitUserData reads them again.
void Data1010Utils::ResetForTests() {
  unlockedGroups.clear();
  notifiedQuestIDs.clear();
  bestScore = 0;
  dataInited = false;
}
