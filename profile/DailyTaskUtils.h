#pragma once
// The daily tasks: the table of tasks, the day's counters and which rewards were collected
// today. Each day starts afresh when the login-day check records a new day
// (UserData::LoginToday calls ResetAllDailyTask).
//
// Like the other data holders it loads the store once and answers from memory, writing every
// change through. Nothing at start-up is obliged to load it first, so every operation loads it
// on first use.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class DailyTaskType : int32_t { LOGIN = 1, COMPLETE_LEVELS = 2, WATCH_VIDEO = 100 };

enum class DailyTaskStatus : int32_t {
  COMPLETE = 1,      // reward collected today
  READY = 2,         // can be collected
  NOT_COMPLETE = 3,
};

struct DailyTaskInfo {
  int32_t tid;
  DailyTaskType type;
  int32_t countNeed;
  int32_t rewardCount;  // coins
};

struct DailyTaskUtils {
  // The task of the video: collecting it starts it over instead of closing it for the day.
  static constexpr int32_t VIDEO_TASK_ID = 100;

  // Shown in this order.
  static constexpr std::array<DailyTaskInfo, 5> DAILY_QUESTS = {{
      {1, DailyTaskType::LOGIN, 1, 50},
      {2, DailyTaskType::COMPLETE_LEVELS, 5, 50},
      {3, DailyTaskType::COMPLETE_LEVELS, 10, 75},
      {4, DailyTaskType::COMPLETE_LEVELS, 20, 100},
      {VIDEO_TASK_ID, DailyTaskType::WATCH_VIDEO, 1, 100},
  }};

  static constexpr const char* DESC_LOGIN = "Login Today";
  static constexpr const char* DESC_WATCH_VIDEO = "Watch a Video";
  // The level text is DESC_LEVELS_PREFIX, the count in decimal, DESC_LEVELS_SUFFIX.
  static constexpr const char* DESC_LEVELS_PREFIX = "Complete  ";
  static constexpr const char* DESC_LEVELS_SUFFIX = "  levels  of  Zandrel";

  // Followed by the decimal task id: 1 when that task's reward was collected today.
  static constexpr const char* KEY_TASK_DATA = "KEY_DAILY_TASK_DATA_";
  // Ball Sort levels completed today.
  static constexpr const char* KEY_DAILY_SORT_COMPLETE = "DAILY_SORT_COMPLETE_";
  // Videos watched from the daily list since the video task was last collected.
  static constexpr const char* KEY_DAILY_AD_WATCH = "KEY_DAILY_AD_WATCH";

  static constexpr int32_t FLAG_COLLECTED = 1;
  static constexpr int32_t FLAG_NOT_COLLECTED = 0;

  // --- in-memory state --------------------------------------------------------------------
  static bool dataInited;
  static std::map<int32_t, bool> collected;  // by task id, every task of the table
  static int32_t dailyLevelComplete;
  static int32_t dailyAdWatch;

  static void InitUserData();

  static std::vector<int32_t> GetAllTaskIDs();
  // A task id not in the table reads as the first row; every operation below takes an unknown
  // id as that row.
  static DailyTaskInfo GetTaskInfo(int32_t tid);
  static std::string GetTaskDesc(int32_t tid);
  static std::string GetTypeDesc(const DailyTaskInfo& info);

  static DailyTaskStatus GetTaskStatus(int32_t tid);
  static bool IsTaskCollected(int32_t tid);
  static bool IsTaskReady(int32_t tid);
  static int GetTaskProgress(int32_t tid);
  // The number shown on every scene's daily badge (hidden when 0).
  static int GetReadyTaskCount();

  // Marks the task's reward as collected (the caller pays the coins). The video task is
  // instead started over: flag 0 and the video count back to 0.
  static void OnTaskComplete(int32_t tid);
  // A new day: both counters and every collected flag back to 0.
  static void ResetAllDailyTask();

  static void AddDailyLevelComplete();
  static int GetDailyLevelComplete();
  static void AddDailyAdWatchTime();
  static int GetDailyAdWatchTime();

  static std::string TaskDataKey(int32_t tid);

  // "COMPLETE", "READY" or "NOT_COMPLETE".
  static const char* StatusName(DailyTaskStatus status);
  // Every task of the table for the automation state of the scenes that show the badge: an
  // object keyed by the decimal task id, each with its "status" (StatusName), "progress" and
  // "countNeed".
  static nlohmann::json TasksJson();

  static void ResetForTests();
};
