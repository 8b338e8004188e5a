// The collectable shape groups of 1010 and the quest that unlocks each, in the order of the
// quest list. Groups 1900, 2000, 2100, 2400 and 2600 have no quest: they can never be
// collected, and so are never offered in play.
#include <array>

#include "block1010/core/Shape1010Utils.h"

namespace {

constexpr std::array<UnlockCondition, Shape1010Utils::SHAPE_COLLECTION_COUNT> kShapeCollection{{
    {1100, UnlockType::FIRST_PLAY, 1},
    {1200, UnlockType::WATCH_VIDEO, 1},
    {1300, UnlockType::WATCH_VIDEO, 10},
    {1400, UnlockType::LOGIN_DAYS, 2},
    {1500, UnlockType::LOGIN_DAYS, 3},
    {1600, UnlockType::LOGIN_DAYS, 4},
    {1700, UnlockType::LOGIN_DAYS, 5},
    {1800, UnlockType::LOGIN_DAYS, 10},
    {2200, UnlockType::LOGIN_DAYS, 15},
    {2300, UnlockType::GET_SCORE, 5000},
    {2500, UnlockType::GET_SCORE, 10000},
    {2700, UnlockType::GET_SCORE, 15000},
    {2800, UnlockType::GET_SCORE, 30000},
    {2900, UnlockType::GET_SCORE, 50000},
    {3100, UnlockType::USE_HAMMER, 1},
    {3200, UnlockType::USE_HAMMER, 10},
    {3300, UnlockType::USE_HAMMER, 100},
    {3400, UnlockType::PLAY_TIMES, 5},
    {3500, UnlockType::PLAY_TIMES, 25},
    {3600, UnlockType::PLAY_TIMES, 50},
}};

}  // namespace

const std::array<UnlockCondition, Shape1010Utils::SHAPE_COLLECTION_COUNT>& Shape1010Utils::SHAPE_COLLECTION =
    kShapeCollection;
