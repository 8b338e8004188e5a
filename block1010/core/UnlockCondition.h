#pragma once
// The quest that unlocks one collectable shape group.
#include <cstdint>
#include <string_view>

enum class UnlockType : int32_t {
  WATCH_VIDEO = 1,
  LOGIN_DAYS = 2,
  GET_SCORE = 3,
  USE_HAMMER = 4,
  PLAY_TIMES = 5,
  FIRST_PLAY = 6,
  // Defined for the quest list's buy button; no collectable group uses it.
  STAR_BUY = 7,
};

// The quest text of a kind, with "{0}" standing for the needed value; empty for any other value.
constexpr std::string_view GetUnlockTypeText(UnlockType type) {
  switch (type) {
    case UnlockType::WATCH_VIDEO: return "WATCH AD ×{0}";
    case UnlockType::LOGIN_DAYS: return "LOGIN FOR {0} DAYS";
    case UnlockType::GET_SCORE: return "GET {0} POINTS";
    case UnlockType::USE_HAMMER: return "USE HAMMER {0} TIMES";
    case UnlockType::PLAY_TIMES: return "PLAY GAME {0} TIMES";
    case UnlockType::FIRST_PLAY: return "PLAY ONCE";
    case UnlockType::STAR_BUY: return "USE {0}×STAR";
  }
  return "";
}

struct UnlockCondition {
  // The shape group this quest unlocks.
  int32_t shapeGid = 0;
  UnlockType conditionID = UnlockType::FIRST_PLAY;
  // The count or score needed.
  int32_t valueNeed = 0;
};
