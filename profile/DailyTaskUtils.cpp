/*
 * Works out the state of each daily task from one collected flag per table row and two counters,
 * levels completed and videos watched. Events raise the counters, GetTaskStatus weighs them
 * against the row's countNeed, and OnTaskComplete records a collection until ResetAllDailyTask
 * clears the day. Each change goes to both the shared static field and its stored key.
 */
#include "profile/DailyTaskUtils.h"

#include "engine/KeyValueStore.h"
#include "profile/Utils.h"

bool DailyTaskUtils::dataInited = false;
std::map<int32_t, bool> DailyTaskUtils::collected;
int32_t DailyTaskUtils::dailyLevelComplete = 0;
int32_t DailyTaskUtils::dailyAdWatch = 0;

void DailyTaskUtils::InitUserData() {
  if (dataInited) return;
  collected.clear();
  for (const DailyTaskInfo& info : DAILY_QUESTS) {
    // Only the exact value 1 counts as collected; a missing key, another number or a value of
    // another type leaves the reward open.
    collected[info.tid] = Utils::GetStoredInt(TaskDataKey(info.tid), FLAG_NOT_COLLECTED) ==
                          FLAG_COLLECTED;
  }
  dailyLevelComplete = Utils::GetStoredCounter(KEY_DAILY_SORT_COMPLETE);
  dailyAdWatch = Utils::GetStoredCounter(KEY_DAILY_AD_WATCH);
  dataInited = true;
}

std::string DailyTaskUtils::TaskDataKey(int32_t tid) {
  return std::string(KEY_TASK_DATA) + std::to_string(tid);
}

std::vector<int32_t> DailyTaskUtils::GetAllTaskIDs() {
  std::vector<int32_t> ids;
  ids.reserve(DAILY_QUESTS.size());
  for (const DailyTaskInfo& info : DAILY_QUESTS) ids.push_back(info.tid);
  return ids;
}

// Returns a copy of the row. An id such as 7, which no row has, falls through to the login row, so
// code that needs a real id takes tid from the result.
DailyTaskInfo DailyTaskUtils::GetTaskInfo(int32_t tid) {
  for (const DailyTaskInfo& info : DAILY_QUESTS) {
    if (info.tid == tid) return info;
  }
  return DAILY_QUESTS.front();
}

std::string DailyTaskUtils::GetTypeDesc(const DailyTaskInfo& info) {
  switch (info.type) {
    case DailyTaskType::LOGIN: return DESC_LOGIN;
    case DailyTaskType::COMPLETE_LEVELS:
      return std::string(DESC_LEVELS_PREFIX) + std::to_string(info.countNeed) + DESC_LEVELS_SUFFIX;
    case DailyTaskType::WATCH_VIDEO: return DESC_WATCH_VIDEO;
  }
  return {};
}

std::string DailyTaskUtils::GetTaskDesc(int32_t tid) { return GetTypeDesc(GetTaskInfo(tid)); }

bool DailyTaskUtils::IsTaskCollected(int32_t tid) {
  InitUserData();
  // The id goes through GetTaskInfo first because operator[] on a map inserts a missing key; an
  // unknown id would otherwise add an entry.
  return collected[GetTaskInfo(tid).tid];
}

// A collected task is not ready. With 7 levels completed, task 2 (5 needed) is ready and task 3
// (10 needed) is not; the login task only has to be uncollected.
bool DailyTaskUtils::IsTaskReady(int32_t tid) {
  InitUserData();
  const DailyTaskInfo info = GetTaskInfo(tid);
  if (IsTaskCollected(info.tid)) return false;
  switch (info.type) {
    case DailyTaskType::LOGIN: return true;
    case DailyTaskType::WATCH_VIDEO: return dailyAdWatch >= info.countNeed;
    case DailyTaskType::COMPLETE_LEVELS: return dailyLevelComplete >= info.countNeed;
  }
  return false;
}

DailyTaskStatus DailyTaskUtils::GetTaskStatus(int32_t tid) {
  // IsTaskReady is false for a collected task as well as for an unfinished one, so this test is
  // what tells them apart.
  if (IsTaskCollected(tid)) return DailyTaskStatus::COMPLETE;
  if (IsTaskReady(tid)) return DailyTaskStatus::READY;
  return DailyTaskStatus::NOT_COMPLETE;
}

// The raw counter is returned, not capped at countNeed: 7 levels give progress 7 for task 2, which
// needs 5.
int DailyTaskUtils::GetTaskProgress(int32_t tid) {
  InitUserData();
  switch (GetTaskInfo(tid).type) {
    case DailyTaskType::LOGIN: return 1;
    case DailyTaskType::COMPLETE_LEVELS: return dailyLevelComplete;
    case DailyTaskType::WATCH_VIDEO: return dailyAdWatch;
  }
  return 0;
}

int DailyTaskUtils::GetReadyTaskCount() {
  int ready = 0;
  for (const DailyTaskInfo& info : DAILY_QUESTS) {
    if (GetTaskStatus(info.tid) == DailyTaskStatus::READY) ++ready;
  }
  return ready;
}

// Readiness is not checked here, so a caller must confirm it before paying the reward.
void DailyTaskUtils::OnTaskComplete(int32_t tid) {
  InitUserData();
  const int32_t id = GetTaskInfo(tid).tid;
  if (id == VIDEO_TASK_ID) {
    collected[id] = false;
    engine::Prefs().SetInt(TaskDataKey(id), FLAG_NOT_COLLECTED);
    // The count returns to 0 rather than dropping by countNeed, so three videos watched before
    // collecting still make one collection.
    dailyAdWatch = 0;
    engine::Prefs().SetInt(KEY_DAILY_AD_WATCH, dailyAdWatch);
    return;
  }
  collected[id] = true;
  engine::Prefs().SetInt(TaskDataKey(id), FLAG_COLLECTED);
}

void DailyTaskUtils::ResetAllDailyTask() {
  InitUserData();
  dailyLevelComplete = 0;
  engine::Prefs().SetInt(KEY_DAILY_SORT_COMPLETE, dailyLevelComplete);
  dailyAdWatch = 0;
  engine::Prefs().SetInt(KEY_DAILY_AD_WATCH, dailyAdWatch);
  for (const DailyTaskInfo& info : DAILY_QUESTS) {
    collected[info.tid] = false;
    engine::Prefs().SetInt(TaskDataKey(info.tid), FLAG_NOT_COLLECTED);
  }
}

void DailyTaskUtils::AddDailyLevelComplete() {
  InitUserData();
  dailyLevelComplete = Utils::SaturatingAdd(dailyLevelComplete, 1);
  engine::Prefs().SetInt(KEY_DAILY_SORT_COMPLETE, dailyLevelComplete);
}

int DailyTaskUtils::GetDailyLevelComplete() {
  InitUserData();
  return dailyLevelComplete;
}

void DailyTaskUtils::AddDailyAdWatchTime() {
  InitUserData();
  dailyAdWatch = Utils::SaturatingAdd(dailyAdWatch, 1);
  engine::Prefs().SetInt(KEY_DAILY_AD_WATCH, dailyAdWatch);
}

int DailyTaskUtils::GetDailyAdWatchTime() {
  InitUserData();
  return dailyAdWatch;
}

const char* DailyTaskUtils::StatusName(DailyTaskStatus status) {
  switch (status) {
    case DailyTaskStatus::COMPLETE: return "COMPLETE";
    case DailyTaskStatus::READY: return "READY";
    case DailyTaskStatus::NOT_COMPLETE: return "NOT_COMPLETE";
  }
  return "NOT_COMPLETE";
}

nlohmann::json DailyTaskUtils::TasksJson() {
  nlohmann::json tasks = nlohmann::json::object();
  for (const DailyTaskInfo& info : DAILY_QUESTS) {
    // The keys are strings and the default JSON object sorts them as text, so "100" comes before
    // "2" and the table's order is not kept.
    tasks[std::to_string(info.tid)] = {{"status", StatusName(GetTaskStatus(info.tid))},
                                       {"progress", GetTaskProgress(info.tid)},
                                       {"countNeed", info.countNeed}};
  }
  return tasks;
}

// Touches memory only; the stored keys stay, and the next call that needs the data loads it again.
void DailyTaskUtils::ResetForTests() {
  dataInited = false;
  collected.clear();
  dailyLevelComplete = 0;
  dailyAdWatch = 0;
}
