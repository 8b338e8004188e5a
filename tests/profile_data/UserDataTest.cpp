/*
 * Exercises the player's coins, switches, logins and launch counts, together with the block game's
 * scores, shapes and boards. Tests seed the store if needed, load the holders, call the static
 * methods and then compare memory, stored values and recorded writes. Logins depend on the virtual
 * clock, and a login on a new day also resets the daily tasks. Values put into the store before
 * Load() stand for an earlier run; Restart() stands for the next one.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"
#include "block1010/Data1010Utils.h"
#include "profile/GameConfig.h"

using UserDataTest = PlayerDataTest;

TEST_F(UserDataTest, FreshInstallDefaultsAndFirstLogin) {
  Load();
  EXPECT_EQ(UserData::coinAmount, 300);
  EXPECT_TRUE(UserData::soundEnable);
  EXPECT_TRUE(UserData::musicEnable);
  EXPECT_TRUE(UserData::vibrateEnable);
  EXPECT_EQ(Data1010Utils::bestScore, 0);
  // Loading alone does not count as a login; the day is added by LoginToday() below.
  EXPECT_EQ(UserData::GetTotalLoginDays(), 0);
  EXPECT_FALSE(UserData::IsVoted());
  EXPECT_EQ(UserData::GetGameOpenTime(), 0);
  // Loading reads; it writes nothing.
  EXPECT_TRUE(store_.writes.empty());

  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_TRUE(UserData::loginCalled);
  EXPECT_EQ(UserData::GetTotalLoginDays(), 1);
  // The list holds UTC day numbers as text, and a single entry has no comma.
  EXPECT_EQ(StoredString(UserData::KEY_LOGIN_DAYS), std::to_string(kNewYear2024Day));
}

TEST_F(UserDataTest, TwoWakesOnOneUtcDayRecordOneDay) {
  Load();
  ASSERT_TRUE(UserData::LoginToday());
  store_.writes.clear();
  // One second short of a full day, so the day number is unchanged and the login is not recorded
  // again.
  clock_->Set(kNewYear2024 + kDay - 1);  // 23:59:59 the same day
  EXPECT_FALSE(UserData::LoginToday());
  EXPECT_EQ(UserData::GetTotalLoginDays(), 1);
  EXPECT_TRUE(store_.writes.empty());
}

TEST_F(UserDataTest, TheDayChangesAtMidnightUtcAndStartsTheDailyTasksAfresh) {
  Load();
  ASSERT_TRUE(UserData::LoginToday());
  DailyTaskUtils::AddDailyLevelComplete();
  DailyTaskUtils::OnTaskComplete(1);

  clock_->Set(kNewYear2024 + kDay);  // 2024-01-02 00:00:00 UTC
  EXPECT_TRUE(UserData::LoginToday());
  // Days are appended in the order they were recorded, here "738885,738886".
  EXPECT_EQ(StoredString(UserData::KEY_LOGIN_DAYS),
            std::to_string(kNewYear2024Day) + "," + std::to_string(kNewYear2024Day + 1));
  // Nothing in this test resets the tasks directly; the successful login did it, clearing the one
  // completed level and the collected mark of task 1.
  EXPECT_EQ(DailyTaskUtils::GetDailyLevelComplete(), 0);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::READY);

  // A clock set back to a recorded day finds it recorded.
  clock_->Set(kNewYear2024 + 10);
  // The whole list is searched, not just its last entry: day 738885 is found although 738886 was
  // recorded after it.
  EXPECT_FALSE(UserData::LoginToday());
  EXPECT_EQ(UserData::GetTotalLoginDays(), 2);
}

TEST_F(UserDataTest, UseCoinRefusesASpendAboveTheBalance) {
  Load();
  // A spend is all or nothing. One coin too many changes neither the balance nor the store, while
  // spending exactly 300 is allowed.
  EXPECT_FALSE(UserData::UseCoin(301));
  EXPECT_EQ(UserData::coinAmount, 300);
  EXPECT_TRUE(store_.writes.empty());

  EXPECT_TRUE(UserData::UseCoin(300));
  EXPECT_EQ(UserData::coinAmount, 0);
  EXPECT_EQ(store_.GetInt(UserData::KEY_COIN, -1), 0);

  // Returns the new balance, not the amount added; the two are equal here because the balance was
  // 0.
  EXPECT_EQ(UserData::AddCoin(50), 50);
  EXPECT_EQ(store_.GetInt(UserData::KEY_COIN, -1), 50);
}

TEST_F(UserDataTest, SetBestScoreWritesOnlyANewBest) {
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 500);
  Load();
  // Seeding the score also went through the recorder, so that write is dropped before counting.
  store_.writes.clear();
  Data1010Utils::SetBestScore(GameConfig::GAME_1010, 400);
  // Equalling the best is not a new best and writes nothing.
  Data1010Utils::SetBestScore(GameConfig::GAME_1010, 500);
  EXPECT_TRUE(store_.writes.empty());
  EXPECT_EQ(Data1010Utils::bestScore, 500);

  // One best score, whatever the game argument.
  Data1010Utils::SetBestScore(GameConfig::GAME_DEFAULT, 501);
  EXPECT_EQ(Data1010Utils::bestScore, 501);
  EXPECT_EQ(store_.writes, std::vector<std::string>{"KEY_1010_BEST"});
  EXPECT_EQ(store_.GetInt("KEY_1010_BEST"), 501);
}

TEST_F(UserDataTest, RatingPromptFiresOnlyOnChosenLaunchCounts) {
  // Launch and level are the numbers that must hold at the moment of asking, after OnGameOpen()
  // has counted the launch.
  struct Case {
    int launch;
    int level;
    bool voted;
    bool shows;
  };
  // The prompt needs a chosen launch, level 10 or higher and no vote yet; each row that expects no
  // prompt breaks one of these, except {17, 1}, which like {5, 9} fails on the level. In this
  // table the launches that show it, 5, 11, 17 and 107, leave 5 when divided by 6, while 6, 108
  // and 1 do not.
  const Case cases[] = {
      {5, 10, false, true},    {11, 10, false, true},  {17, 10, false, true},
      {107, 42, false, true},  {6, 10, false, false},  {108, 10, false, false},
      {1, 10, false, false},   {5, 10, true, false},   {11, 250, true, false},
      {5, 9, false, false},    {17, 1, false, false},
  };
  for (const Case& c : cases) {
    // Every row needs a fresh install. Forgetting the static state leaves the store filled, and
    // emptying the store leaves the static state, so both are done; otherwise the vote from one
    // row would silence the next.
    ForgetMemory();
    store_.mem.DeleteAll();
    // Stored one lower because OnGameOpen() adds one: for launch 5 the store holds 4. The level
    // works the same way, as the current level is one past the best: for level 10 the store holds
    // 9.
    store_.SetInt(UserData::KEY_APP_OPEN_TIME, c.launch - 1);
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, c.level - 1);
    Load();
    if (c.voted) UserData::SetVoted(true);
    UserData::OnGameOpen();
    EXPECT_EQ(UserData::GetGameOpenTime(), c.launch);
    EXPECT_EQ(UserData::ShouldShowVoteOnLaunch(DataBallUtils::currentLevel), c.shows)
        << "launch " << c.launch << ", level " << c.level << ", voted " << c.voted;
  }
}

TEST_F(UserDataTest, FlagsAndSwitchesReadAsTheyAreDefined) {
  // Switches are on when non-zero; the other flags only when exactly 1.
  store_.SetInt(UserData::KEY_SOUND, 0);
  store_.SetInt(UserData::KEY_MUSIC, 2);
  store_.SetInt(UserData::KEY_VOTED, 2);
  // Per-game keys are the prefix followed directly by the game's name, with no separator.
  store_.SetInt(std::string(Data1010Utils::KEY_1010_GAME_OVER) + GameConfig::GAME_1010, 2);
  Load();
  EXPECT_FALSE(UserData::soundEnable);
  // The same stored 2 turns music on but leaves the vote and game-over flags off.
  EXPECT_TRUE(UserData::musicEnable);
  EXPECT_FALSE(UserData::IsVoted());
  EXPECT_FALSE(Data1010Utils::GetGameOver(GameConfig::GAME_1010));
  Data1010Utils::SetGameOver(GameConfig::GAME_1010, true);
  EXPECT_TRUE(Data1010Utils::GetGameOver(GameConfig::GAME_1010));
}

// Empty text is a valid empty list, not a list with one bad piece, so nothing is logged. An empty
// piece between commas, by contrast, is dropped with a warning.
TEST_F(UserDataTest, EmptyStoredListsReadEmpty) {
  store_.SetString(UserData::KEY_LOGIN_DAYS, "");
  store_.SetString(Data1010Utils::KEY_1010_UNLOCKED_SHAPES, "");
  store_.SetString(Data1010Utils::KEY_QUEST_NOTIFIED, "");
  Load();
  EXPECT_TRUE(UserData::loginDays.empty());
  EXPECT_TRUE(Data1010Utils::unlockedGroups.empty());
  EXPECT_TRUE(Data1010Utils::notifiedQuestIDs.empty());
  // Empty text must not be read as the number 0, which would make shape 0 look collected.
  EXPECT_FALSE(Data1010Utils::IsShapeCollected(0));
  Data1010Utils::ClearBoardInfo(GameConfig::GAME_1010);
  EXPECT_TRUE(Data1010Utils::GetBoardInfo(GameConfig::GAME_1010).empty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(UserDataTest, EverythingSurvivesARestartUnderItsKey) {
  Load();
  UserData::LoginToday();
  UserData::AddCoin(25);
  UserData::SetSoundEnable(false);
  UserData::SetMusicEnable(false);
  UserData::SetVibrateEnable(false);
  Data1010Utils::SetBestScore(GameConfig::GAME_1010, 900);
  Data1010Utils::UnlockShape(3);
  Data1010Utils::UnlockShape(1);
  // A repeated unlock adds nothing, and the order of unlocking is kept, so the stored text is
  // "3,1".
  Data1010Utils::UnlockShape(3);
  Data1010Utils::OnQuestNotified(8);
  UserData::OnGameOpen();
  UserData::OnGameOpen();
  UserData::AddPlayTimes();
  UserData::OnGameComplete(GameConfig::GAME_1010);
  UserData::AddWatchVideoCount();
  Data1010Utils::AddHammerUseTime();
  UserData::SetVoted(true);
  const std::string game = GameConfig::GAME_1010;
  // The board contains -1, so the list format has to carry negative numbers through saving and
  // loading.
  Data1010Utils::SaveBoardInfo(game, {0, 3, -1, 7});
  Data1010Utils::SaveShapeInfo(game, {11, 4});
  Data1010Utils::SetGameOver(game, true);
  Data1010Utils::SaveCurrentScore(game, 120);
  Data1010Utils::SetAdReviveTime(game, 1);
  Data1010Utils::SetStarReviveTime(game, 2);

  // The exact keys and forms: other builds and tools read these.
  std::vector<std::pair<std::string, engine::StoredValue>> expected = {
      {"KEY_1010_BEST", 900},
      {"KEY_1010_BOARDBlock_1010", std::string("0,3,-1,7")},
      {"KEY_1010_GAMEOVERBlock_1010", 1},
      {"KEY_1010_REVIVE_TIMEBlock_1010", 1},
      {"KEY_1010_SCOREBlock_1010", 120},
      {"KEY_1010_SHAPEBlock_1010", std::string("11,4")},
      {"KEY_1010_STAR_REVIVEBlock_1010", 2},
      {"KEY_1010_UNLOCK_SHAPES", std::string("3,1")},
      {"KEY_COMPLETE_TIMEBlock_1010", 1},
      {"KEY_GOODS_COIN", 325},
      {"KEY_HAMMER_USE", 1},
      {"KEY_LOGIN_DAYS", std::to_string(kNewYear2024Day)},
      {"KEY_MUSIC", 0},
      {"KEY_OPEN_TIME", 2},
      {"KEY_PLAY_TIMES", 1},
      {"KEY_QUEST_NOTIFY", std::string("8")},
      {"KEY_SOUND", 0},
      {"KEY_VIBRATE", 0},
      {"KEY_VOTED", 1},
      {"KEY_WATCH_AD_TIME", 1},
  };
  for (const auto& [key, value] : expected) {
    // Compares the kind of value as well as its content, so 1 stored as text would fail. A missing
    // key gives an empty optional and fails too.
    EXPECT_EQ(store_.Get(key), std::optional(value)) << key;
  }

  Restart();
  EXPECT_EQ(UserData::coinAmount, 325);
  EXPECT_FALSE(UserData::soundEnable);
  EXPECT_FALSE(UserData::musicEnable);
  EXPECT_FALSE(UserData::vibrateEnable);
  EXPECT_EQ(Data1010Utils::bestScore, 900);
  EXPECT_EQ(Data1010Utils::unlockedGroups, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(Data1010Utils::IsQuestNotified(8));
  // The login day was loaded from the store, so the same day is not recorded a second time.
  EXPECT_FALSE(UserData::LoginToday());
  EXPECT_EQ(Data1010Utils::GetBoardInfo(game), (std::vector<int32_t>{0, 3, -1, 7}));
  EXPECT_EQ(Data1010Utils::GetShapeInfo(game), (std::vector<int32_t>{11, 4}));
  EXPECT_EQ(Data1010Utils::GetCurrentScore(game), 120);
  EXPECT_EQ(UserData::GetGameOpenTime(), 2);
  EXPECT_EQ(UserData::GetGameCompleteTime(game), 1);
  // Completions are counted per game; a game without a stored count reads 0.
  EXPECT_EQ(UserData::GetGameCompleteTime(GameConfig::GAME_DEFAULT), 0);

  // Clears both revive counts, the one for ads and the one for stars.
  Data1010Utils::ClearRefreshTime(game);
  Data1010Utils::ClearShapeInfo(game);
  EXPECT_EQ(Data1010Utils::GetAdReviveTime(game), 0);
  EXPECT_EQ(Data1010Utils::GetStarReviveTime(game), 0);
  // The cleared key still exists with empty text; a deleted key would read as "<missing>".
  EXPECT_EQ(StoredString("KEY_1010_SHAPEBlock_1010"), "");
}
