/*
 * Runs PlayServiceRank against a fake service that records each report, then against the local
 * implementation and its leaderboard panel. Scores come from the in-memory store or a registered
 * source. Sign-in triggers a one-time upload of them, and each signed-in leaderboard tap uploads
 * them again before the screen opens. The "already uploaded" mark lives in the store, while the
 * service and the rank object hold the session, so a test can mimic a new process by resetting the
 * latter two and keeping the store.
 */
#include <utility>

#include "ServicesTestSupport.h"
#include "block1010/Data1010Utils.h"
#include "engine/views/Button.h"
#include "engine/views/Label.h"
#include "profile/GameConfig.h"

namespace services_test {
namespace {

constexpr const char* kBallSortBoard = "zandrel.ballsort.level";
constexpr const char* kShootBoard = "zandrel.shoot2048.best";
constexpr const char* kBlockBoard = "zandrel.block1010.best";

// Answers in the same call, without any delay, so a test can check the outcome on the very next
// line. Sign-in succeeds or fails as signInSucceeds says at that moment.
class FakeGameServices final : public sdk::GameServices {
 public:
  void Initialize(bool) override { ++initializeCalls; }
  void ConfigureLeaderboards(std::vector<sdk::LeaderboardInfo> b) override { boards = std::move(b); }
  void SignIn(SignInDone done) override {
    ++signInCalls;
    // Set before the callback runs, so code inside the callback that asks IsSignedIn() already
    // sees the new state.
    signedIn = signInSucceeds;
    done(signInSucceeds, signInSucceeds ? "" : "player cancelled");
  }
  bool IsSignedIn() const override { return signedIn; }
  void ReportScore(const std::string& id, int64_t score) override { reports.emplace_back(id, score); }
  void ShowLeaderboards() override { ++shows; }

  int initializeCalls = 0;
  int signInCalls = 0;
  int shows = 0;
  bool signInSucceeds = true;
  bool signedIn = false;
  std::vector<sdk::LeaderboardInfo> boards;
  std::vector<std::pair<std::string, int64_t>> reports;
};

using Reports = std::vector<std::pair<std::string, int64_t>>;

class PlayServiceRankTest : public ServicesTest {
 protected:
  // The base must run first: it resets PlayServiceRank and rebuilds the game registry, and it
  // makes store_ the active preferences. The fake, the scores and the score source are then put on
  // top of that clean state.
  void SetUp() override {
    ServicesTest::SetUp();
    sdk::SetGameServices(&services_);
    store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 11);  // level 12 reached
    store_.SetInt(Data1010Utils::KEY_1010_BEST, 900);
    // The lambda reads shootBest_ when a score is asked for, so a test can change the member after
    // SetUp and the next upload sees the new value.
    PlayServiceRank::RegisterScoreSource(GameConfig::GAME_SHOOT_2048, [this] { return shootBest_; });
  }
  PlayServiceRank& rank() { return PlayServiceRank::Instance(); }
  // Hands over the reports and leaves the list empty, so each check covers only what was sent
  // since the previous call.
  Reports TakeReports() { return std::exchange(services_.reports, {}); }

  FakeGameServices services_;
  int shootBest_ = 4096;
  // Compared as a vector, so the order counts as well as the values. The Ball Sort entry is the
  // stored level plus one: 11 completed is reported as 12.
  const Reports kAllThree = {{kBallSortBoard, 12}, {kShootBoard, 4096}, {kBlockBoard, 900}};
};

TEST_F(PlayServiceRankTest, TheFirstSignInUploadsAllScoresOnceAndEveryLeaderboardTapUploadsAgain) {
  // Signed out: the tap signs in and stops there.
  rank().ShowLeaderBoard();
  EXPECT_EQ(services_.signInCalls, 1);
  EXPECT_EQ(TakeReports(), kAllThree);
  EXPECT_EQ(services_.shows, 0);
  // This stored mark is what keeps the second GoogleLogin() below from uploading again.
  EXPECT_EQ(store_.GetInt(PlayServiceRank::KEY_LEADERBOARD_INITED), 1);
  EXPECT_TRUE(ResumeGuard::ShowAdOnResume());

  rank().GoogleLogin();
  EXPECT_TRUE(TakeReports().empty()) << "later sign-ins upload nothing";

  for (int tap = 0; tap < 2; ++tap) {
    // Armed again on each pass, so the false value checked below must come from this tap and not
    // from the one before.
    ResumeGuard::Set(true);
    rank().ShowLeaderBoard();
    EXPECT_EQ(TakeReports(), kAllThree);
    EXPECT_EQ(services_.shows, tap + 1);
    EXPECT_FALSE(ResumeGuard::ShowAdOnResume()) << "leaving for the leaderboards suppresses the resume ad";
  }
  EXPECT_EQ(services_.initializeCalls, 1);
  ASSERT_EQ(services_.boards.size(), 3u);
  EXPECT_EQ(services_.boards[0].id, kBallSortBoard);

  // A later process signs in again without the first-time upload.
  PlayServiceRank::ResetForTests();
  // The fake is not touched by ResetForTests(), so its session is ended by hand. The mark in
  // store_ stays, and that alone must hold back the upload.
  services_.signedIn = false;
  rank().GoogleLogin();
  EXPECT_TRUE(TakeReports().empty());
}

TEST_F(PlayServiceRankTest, OnlyScoresAboveZeroAndGamesWithASourceAreUploaded) {
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 0);
  shootBest_ = 0;
  rank().GoogleLogin();
  EXPECT_EQ(TakeReports(), (Reports{{kBallSortBoard, 12}}));

  // The games again, Shoot 2048 without a source this time.
  PlayServiceRank::ResetForTests();
  for (GameDescriptor game : GameRegistry::All()) {
    // Without a score function the game counts as having no source, which HasScoreSource()
    // confirms at the end. The block game is still at 0, so only Ball Sort is left to report.
    if (game.gameId == GameConfig::GAME_SHOOT_2048) game.score = nullptr;
    GameRegistry::Register(std::move(game));
  }
  // Called directly because the earlier login has already used up the first-time upload. The fake
  // is still signed in.
  rank().UploadAllScores();
  EXPECT_EQ(TakeReports(), (Reports{{kBallSortBoard, 12}}));
  EXPECT_FALSE(PlayServiceRank::HasScoreSource(GameConfig::GAME_SHOOT_2048));
}

TEST_F(PlayServiceRankTest, AFailedSignInShowsNothingAndTheNextTapTriesAgain) {
  services_.signInSucceeds = false;
  rank().ShowLeaderBoard();
  EXPECT_TRUE(TakeReports().empty());
  // A failed attempt must leave no mark. Otherwise the successful retry below would not count as
  // the first sign-in and would upload nothing.
  EXPECT_FALSE(store_.Has(PlayServiceRank::KEY_LEADERBOARD_INITED));
  EXPECT_EQ(services_.shows, 0);

  services_.signInSucceeds = true;
  rank().ShowLeaderBoard();
  EXPECT_EQ(services_.signInCalls, 2);
  EXPECT_EQ(TakeReports(), kAllThree);
}

TEST_F(PlayServiceRankTest, ScoreReportsGoToTheGamesLeaderboardOnlyWhenSignedIn) {
  rank().AddScoreToLeaderBoard(GameConfig::GAME_1010, 50);
  EXPECT_TRUE(TakeReports().empty()) << "signed out";
  rank().GoogleLogin();
  // Throws away the first-time upload so that the final comparison holds only the scores passed in
  // below.
  TakeReports();
  // A score passed in goes out unchanged: 30 arrives as 30, with no one added as for the stored
  // level.
  rank().AddScoreToLeaderBoard(GameConfig::GAME_BALL_SORT, 30);
  rank().AddScoreToLeaderBoard(GameConfig::GAME_SHOOT_2048, 8192);
  rank().AddScoreToLeaderBoard(GameConfig::GAME_1010, 1500);
  rank().AddScoreToLeaderBoard(GameConfig::GAME_DROP_2048, 77);  // has no leaderboard
  EXPECT_EQ(TakeReports(), (Reports{{kBallSortBoard, 30}, {kShootBoard, 8192}, {kBlockBoard, 1500}}));
}

class LocalLeaderboardTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    sdk::SetGameServices(&local_);
  }
  sdk::LocalGameServices local_;
};

TEST_F(LocalLeaderboardTest, EachLeaderboardKeepsThePlayersBest) {
  local_.ReportScore(kBlockBoard, 500);
  local_.ReportScore(kBlockBoard, 300);
  EXPECT_EQ(local_.Best(kBlockBoard), 500);
  local_.ReportScore(kBlockBoard, 800);
  // The best is kept in the preferences under the prefix followed by the leaderboard id. The lower
  // 300 left 500 standing, and 800 replaced it.
  EXPECT_EQ(store_.GetInt(std::string(sdk::LocalGameServices::KEY_BOARD_PREFIX) + kBlockBoard), 800);
  EXPECT_EQ(local_.Best(kShootBoard), 0);
}

TEST_F(LocalLeaderboardTest, TheLeaderboardScreenListsTheBestsAndCloses) {
  // 41 completed levels appear as 42 in the first row. Unlike the fixture above, this one sets no
  // Shoot 2048 score, so the second row shows the placeholder text.
  store_.SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 41);
  store_.SetInt(Data1010Utils::KEY_1010_BEST, 2300);
  PlayServiceRank::Instance().ShowLeaderBoard();  // signs in
  EXPECT_EQ(local_.panel(), nullptr);
  // The first tap only signed in, so it takes this second one to build the panel.
  PlayServiceRank::Instance().ShowLeaderBoard();
  engine::Node* panel = local_.panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Drain("opened"), nlohmann::json::array({{{"what", "leaderboards"}}}));

  // Returns a marker with the path when a node is missing, so a failed comparison names the path
  // instead of crashing on a null node.
  auto text = [panel](const std::string& path) {
    engine::Node* n = panel->FindPath(path);
    return n ? n->GetComponent<engine::Label>()->text() : std::string("<missing " + path + ">");
  };
  EXPECT_EQ(text("Card/Row0/Name"), GameRegistry::FindById(GameConfig::GAME_BALL_SORT)->leaderboardTitle);
  EXPECT_EQ(text("Card/Row0/Score"), "42");
  EXPECT_EQ(text("Card/Row1/Score"), sdk::LocalGameServices::kNoScoreText) << "no Shoot 2048 score yet";
  EXPECT_EQ(text("Card/Row2/Score"), "2300");

  Run(0.5);
  EXPECT_FLOAT_EQ(panel->EffectiveAlpha(), 1.f);
  engine::Node* close = panel->Find(sdk::LocalGameServices::kCloseName);
  ASSERT_NE(close, nullptr);
  close->GetComponent<engine::Button>()->Click();
  // One frame is run before checking that the node is gone from the overlay. The panel pointer
  // must not be used from here on.
  engine::E().Tick(1.f / 60.f);
  EXPECT_EQ(local_.panel(), nullptr);
  EXPECT_EQ(engine::E().overlayRoot()->Find(sdk::LocalGameServices::kPanelName), nullptr);
}

}  // namespace
}  // namespace services_test
