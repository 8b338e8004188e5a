#pragma once
// What Ball Sort remembers between runs: progress, skipped levels, extra bottles bought per
// level, aid-item stock, the chosen ball theme, unlocked themes and backgrounds, and the night
// and colour-blind switches.
//
// Loaded from the process store once (InitUserData), answered from memory, every change written
// through at once. The player's current level is always the highest level completed or skipped,
// plus one; replaying an earlier level changes nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Aid items. The stored key of an item ends in its enumerator's name.
enum class BallGoodsType : int32_t { NONE = 0, UNDO = 1, ADD_TUBE = 2, HINT = 3 };

struct DataBallUtils {
  // --- stored keys (case-sensitive, trailing underscores included) -----------------------
  static constexpr const char* KEY_MAX_COMPLETE_LEVEL = "KEY_MAX_COMPLETE_LEVEL";
  static constexpr const char* KEY_SKIPPED_LEVEL = "KEY_SKIPPED_LEVELS";
  static constexpr const char* KEY_LEVEL_ADDBOTTLE = "KEY_LEVEL_EXTRA_BOTTLE";
  static constexpr const char* KEY_CURRENT_BALL = "KEY_CURRENT_BALL_ID";
  static constexpr const char* KEY_DARK_MODE = "KEY_IS_DARK_MODE_";
  static constexpr const char* KEY_COLOR_BLIND_MODE = "KEY_COLORBLIND_MODE_";
  static constexpr const char* KEY_BALL_UNLOCK = "key_ball_unlocked_list";
  static constexpr const char* KEY_BG_UNLOCK = "key_bg_unlocked_list";
  static constexpr const char* KEY_UNDO_TIMES = "KEY_UNDO_LEFT_";
  // Followed by the item's enumerator name ("KEY_BALL_GOOD_ADD_TUBE").
  static constexpr const char* KEY_GOODS = "KEY_BALL_GOOD_";

  static constexpr int32_t FLAG_ON = 1;
  static constexpr int32_t FLAG_OFF = 0;
  // Theme 0: no chosen theme, the theme follows the level.
  static constexpr int32_t AUTO_BALL_ID = 0;
  // Ball theme and background every player owns.
  static constexpr int32_t DEFAULT_UNLOCKED_ID = 1;
  // The last of the two tutorial levels.
  static constexpr int32_t GUIDE_LAST_LEVEL = 2;

  // --- in-memory state --------------------------------------------------------------------
  static bool dataInited;
  static std::string GAME_NAME;  // "BALL_SORT" once loaded
  static int32_t maxCompleteLevel;
  static int32_t currentLevel;
  // Levels skipped with a video, in the order skipped, no duplicates.
  static std::vector<int32_t> skippedLevels;
  // Level -> extra bottles bought for it.
  static std::map<int32_t, int32_t> levelExtraBottle;
  static int32_t currentBallId;
  static bool darkMode;
  static bool colorBlindMode;
  static std::vector<int32_t> unlockedBalls;
  static std::vector<int32_t> unlockedBgs;

  static void InitUserData();

  // --- progress ---------------------------------------------------------------------------
  static int CalculateCurrentLevel();
  static int GetCurrentLevel();
  // Both tutorial levels are done.
  static bool IsGuideComplete();
  static void OnLevelComplete(int level);
  // A second skip of the same level does nothing at all.
  static void OnLevelSkipped(int level);
  static void SaveSkippedLevelList();
  static void ResetAllLevels();

  // --- extra bottles ----------------------------------------------------------------------
  static void OnAddBottle(int level);
  static int GetExtraBottle(int level);
  static void SaveLevelExtraBottle();
  // The stored form: level,count pairs in ascending level order ("12,1,40,1").
  static std::string FormatExtraBottles(const std::map<int32_t, int32_t>& map);
  // Reads the stored form. A pair with a piece that is not a decimal integer is dropped whole
  // (so the pairs after it keep their alignment), an odd piece at the end is dropped, and when
  // a level appears twice its last pair wins, as it would have had the map been written in
  // that order. Each drop is logged under `key`.
  static std::map<int32_t, int32_t> ParseExtraBottles(const std::string& text,
                                                      const std::string& key);

  // --- aid items and the undo counter -----------------------------------------------------
  static const char* GoodsName(BallGoodsType goods);
  static std::string GoodsKey(BallGoodsType goods);
  static int GetGoodsAmount(BallGoodsType goods);
  // Takes one item; false, writing nothing, when there is none.
  static bool OnUseGoods(BallGoodsType goods);
  static int GetUndoTimes();
  static bool UseUndoOnce();
  static void SetUndoTimes(int times);

  // --- themes, backgrounds and switches ---------------------------------------------------
  static void ChangeBallTo(int32_t bid);
  static int32_t GetCurrentBall();
  static bool IsBallUnlocked(int32_t bid);
  static bool IsBgUnlocked(int32_t bid);
  static void UnlockBall(int32_t bid);
  // The background purchase records the background here, in the same list form.
  static void UnlockBg(int32_t bid);
  static void SetDarkMode(bool dark);
  static void SetColorBlindMode(bool mode);
  static bool IsDarkMode();
  static bool IsColorBlindMode();

  // Back to the state of a process that has not loaded anything.
  static void ResetForTests();
};
