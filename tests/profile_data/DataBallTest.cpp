/*
 * Exercises the ball game's saved progress, skipped levels, extra bottles, item stock, themes and
 * switches. Tests load the holders, change them through DataBallUtils, and compare both the static
 * fields and the exact stored text or number. Where a call must leave the store alone, the
 * recorded writes are cleared beforehand and checked afterwards. Restart() forgets the static
 * state and loads again, which proves that a value came back from the store.
 */
#include <gtest/gtest.h>

#include "PlayerDataFixture.h"

using DataBallTest = PlayerDataTest;

TEST_F(DataBallTest, NewPlayerDefaults) {
  Load();
  EXPECT_EQ(DataBallUtils::GAME_NAME, "BALL_SORT");
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 0);
  // The current level is one past the best completed one, so a best of 0 means level 1.
  EXPECT_EQ(DataBallUtils::currentLevel, 1);
  EXPECT_FALSE(DataBallUtils::IsGuideComplete());
  EXPECT_TRUE(DataBallUtils::darkMode);
  EXPECT_FALSE(DataBallUtils::colorBlindMode);
  EXPECT_EQ(DataBallUtils::GetCurrentBall(), 0);
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE), 2);
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::HINT), 0);
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::UNDO), 0);
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::NONE), 0);
  // Undos have their own counter, separate from the goods stock, which reads 0 for UNDO.
  EXPECT_EQ(DataBallUtils::GetUndoTimes(), 5);
  EXPECT_EQ(DataBallUtils::unlockedBalls, std::vector<int32_t>{1});
  EXPECT_EQ(DataBallUtils::unlockedBgs, std::vector<int32_t>{1});
  EXPECT_EQ(DataBallUtils::GetExtraBottle(1), 0);
  // Defaults exist only in memory after loading; no key appears until something changes.
  EXPECT_TRUE(store_.writes.empty());
}

TEST_F(DataBallTest, CompletingMovesOnOnlyPastTheBestLevel) {
  Load();
  DataBallUtils::OnLevelComplete(1);
  DataBallUtils::OnLevelComplete(1);
  EXPECT_EQ(DataBallUtils::maxCompleteLevel, 1);
  EXPECT_EQ(DataBallUtils::currentLevel, 2);
  // The second completion of level 1 is not past the best, so it neither advances nor writes.
  EXPECT_EQ(store_.writes.size(), 1u);

  DataBallUtils::OnLevelComplete(2);
  EXPECT_TRUE(DataBallUtils::IsGuideComplete());
  DataBallUtils::OnLevelComplete(9);  // a jump ahead lands after it
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 10);
  Restart();
  EXPECT_EQ(DataBallUtils::currentLevel, 10);
}

TEST_F(DataBallTest, SkippingALevelTwiceChangesNothingTheSecondTime) {
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 6);
  Load();
  DataBallUtils::OnLevelSkipped(7);
  EXPECT_EQ(store_.GetInt("KEY_MAX_COMPLETE_LEVEL"), 7);
  EXPECT_EQ(StoredString("KEY_SKIPPED_LEVELS"), "7");
  // Skipping the level after the best counts like completing it: best goes from 6 to 7 and current
  // to 8.
  EXPECT_EQ(DataBallUtils::currentLevel, 8);

  // Drops the writes made so far, so the check below sees only the repeated skip.
  store_.writes.clear();
  DataBallUtils::OnLevelSkipped(7);
  EXPECT_TRUE(store_.writes.empty());
  EXPECT_EQ(DataBallUtils::skippedLevels, std::vector<int32_t>{7});

  // A replayed level skipped from the list is recorded but moves nothing on.
  DataBallUtils::OnLevelSkipped(3);
  EXPECT_EQ(DataBallUtils::currentLevel, 8);
  // Skipped levels are kept in the order they were added, not sorted, and 3 is below the best of
  // 7, so progress stays.
  EXPECT_EQ(StoredString("KEY_SKIPPED_LEVELS"), "7,3");
  Restart();
  EXPECT_EQ(DataBallUtils::skippedLevels, (std::vector<int32_t>{7, 3}));
}

TEST_F(DataBallTest, ExtraBottlesAreStoredAsLevelCountPairs) {
  Load();
  DataBallUtils::OnAddBottle(12);
  DataBallUtils::OnAddBottle(12);
  EXPECT_EQ(StoredString("KEY_LEVEL_EXTRA_BOTTLE"), "12,2");
  DataBallUtils::OnAddBottle(40);
  DataBallUtils::OnAddBottle(3);
  // Pairs come out ordered by level, whatever the order of adding: level 3 was added last but is
  // written first, as "3,1" before "12,2" and "40,1".
  EXPECT_EQ(StoredString("KEY_LEVEL_EXTRA_BOTTLE"), "3,1,12,2,40,1");

  Restart();
  EXPECT_EQ(DataBallUtils::GetExtraBottle(12), 2);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(40), 1);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(41), 0);
}

TEST_F(DataBallTest, ResetAllLevelsStartsOver) {
  Load();
  DataBallUtils::OnLevelComplete(20);
  DataBallUtils::OnLevelSkipped(21);
  DataBallUtils::OnAddBottle(21);
  DataBallUtils::ResetAllLevels();
  EXPECT_EQ(DataBallUtils::currentLevel, 1);
  EXPECT_EQ(store_.GetInt("KEY_MAX_COMPLETE_LEVEL", -1), 0);
  EXPECT_EQ(StoredString("KEY_SKIPPED_LEVELS"), "");
  EXPECT_EQ(StoredString("KEY_LEVEL_EXTRA_BOTTLE"), "");
  DataBallUtils::OnLevelSkipped(21);  // no longer remembered as skipped
  // An already skipped level is ignored, so reaching 22 proves that the reset also cleared the
  // skip list in memory. With 21 still remembered, the current level would stay at 1.
  EXPECT_EQ(DataBallUtils::currentLevel, 22);
}

TEST_F(DataBallTest, ItemStockRunsOutWithoutWriting) {
  Load();
  // Set after Load() and still obeyed: the stock is read from the store when used, not cached at
  // loading. Otherwise the default of 2 would allow a second use.
  store_.SetInt("KEY_BALL_GOOD_ADD_TUBE", 1);
  store_.writes.clear();
  EXPECT_TRUE(DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE));
  EXPECT_EQ(store_.GetInt("KEY_BALL_GOOD_ADD_TUBE", -1), 0);
  EXPECT_FALSE(DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE));
  EXPECT_FALSE(DataBallUtils::OnUseGoods(BallGoodsType::HINT));
  EXPECT_FALSE(DataBallUtils::OnUseGoods(BallGoodsType::UNDO));
  // One entry for the one successful use; the three refused uses wrote nothing.
  EXPECT_EQ(store_.writes, std::vector<std::string>{"KEY_BALL_GOOD_ADD_TUBE"});

  // A stock kept under UNDO is not consulted: undos are paid with coins.
  store_.SetInt("KEY_BALL_GOOD_UNDO", 4);
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::UNDO), 0);

  DataBallUtils::SetUndoTimes(1);
  EXPECT_TRUE(DataBallUtils::UseUndoOnce());
  EXPECT_FALSE(DataBallUtils::UseUndoOnce());
  EXPECT_EQ(store_.GetInt("KEY_UNDO_LEFT_", -1), 0);
}

TEST_F(DataBallTest, ThemesAndSwitchesPersistUnderTheirKeys) {
  Load();
  DataBallUtils::ChangeBallTo(4);
  DataBallUtils::UnlockBall(4);
  DataBallUtils::UnlockBall(4);
  DataBallUtils::UnlockBg(3);
  DataBallUtils::SetDarkMode(false);
  DataBallUtils::SetColorBlindMode(true);
  EXPECT_EQ(store_.GetInt("KEY_CURRENT_BALL_ID"), 4);
  // Ball 1 is there by default, and unlocking 4 twice adds it once.
  EXPECT_EQ(StoredString("key_ball_unlocked_list"), "1,4");
  EXPECT_EQ(StoredString("key_bg_unlocked_list"), "1,3");
  EXPECT_EQ(store_.GetInt("KEY_IS_DARK_MODE_", -1), 0);
  EXPECT_EQ(store_.GetInt("KEY_COLORBLIND_MODE_", -1), 1);

  Restart();
  EXPECT_EQ(DataBallUtils::GetCurrentBall(), 4);
  EXPECT_TRUE(DataBallUtils::IsBallUnlocked(4));
  EXPECT_FALSE(DataBallUtils::IsBallUnlocked(2));
  EXPECT_TRUE(DataBallUtils::IsBgUnlocked(3));
  EXPECT_FALSE(DataBallUtils::IsDarkMode());
  EXPECT_TRUE(DataBallUtils::IsColorBlindMode());

  // Flags are on only when exactly 1.
  store_.SetInt("KEY_IS_DARK_MODE_", 2);
  store_.SetInt("KEY_COLORBLIND_MODE_", 2);
  Restart();
  // A stored 2 reads as off even for dark mode, whose default is on. The default does not stand in
  // for a readable number other than 1.
  EXPECT_FALSE(DataBallUtils::darkMode);
  EXPECT_FALSE(DataBallUtils::colorBlindMode);
}
