// The stored lists of the player data ("1,2,3") and the level,count pair list of the extra
// bottles ("12,1,40,1"), read as the holders read them from a store that another program (or
// a damaged disk) wrote. Reading never fails, and what it keeps writes back to text that
// reads as the same list.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ballsort/DataBallUtils.h"
#include "block1010/Data1010Utils.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "profile/DailyTaskUtils.h"
#include "profile/UserData.h"
#include "profile/Utils.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::MemoryStore* store = [] {
    engine::SetLogToStderr(false);
    auto* s = new engine::MemoryStore;
    engine::SetPrefs(s);
    return s;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::vector<int32_t> list = Utils::SplitIntList(text, "FUZZ");
  Check(Utils::SplitIntList(Utils::JoinIntList(list), "FUZZ") == list);

  const std::map<int32_t, int32_t> pairs = DataBallUtils::ParseExtraBottles(text, "FUZZ");
  Check(DataBallUtils::ParseExtraBottles(DataBallUtils::FormatExtraBottles(pairs), "FUZZ") == pairs);

  // The same text under every stored list of the holders, loaded as at start.
  store->DeleteAll();
  for (const char* key : {UserData::KEY_LOGIN_DAYS, Data1010Utils::KEY_1010_UNLOCKED_SHAPES, Data1010Utils::KEY_QUEST_NOTIFIED,
                          DataBallUtils::KEY_SKIPPED_LEVEL, DataBallUtils::KEY_LEVEL_ADDBOTTLE,
                          DataBallUtils::KEY_BALL_UNLOCK, DataBallUtils::KEY_BG_UNLOCK})
    store->SetString(key, text);
  UserData::ResetForTests();
  DataBallUtils::ResetForTests();
  DailyTaskUtils::ResetForTests();
  Data1010Utils::ResetForTests();
  UserData::InitUserData();
  DataBallUtils::InitUserData();
  DailyTaskUtils::InitUserData();
  Data1010Utils::InitUserData();
  UserData::LoginToday();
  Check(DataBallUtils::GetCurrentLevel() >= 1);
  DataBallUtils::GetExtraBottle(DataBallUtils::GetCurrentLevel());
  DataBallUtils::IsBallUnlocked(DataBallUtils::GetCurrentBall());
  DailyTaskUtils::GetReadyTaskCount();
  return 0;
}
