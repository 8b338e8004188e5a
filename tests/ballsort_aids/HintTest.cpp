// The hint: the offer dialog and its video, and the five-move playback through the real touch
// rule with its steps label, progress and Continue.
#include "tests/ballsort_aids/AidsFixture.h"

#include "dialogs/DialogParts.h"
#include "engine/views/Image.h"
#include "ui/LayoutUtils.h"

namespace {

class HintTest : public AidsTest {
 protected:
  static DialogHint* Dialog() {
    engine::Node* n = C()->views.dialogLayer->FindChild(DialogHint::NODE_NAME);
    return n && !n->destroyed() ? n->GetComponent<DialogHint>() : nullptr;
  }
  static std::string StepsText() { return C()->views.hintSteps->text(); }
  // Opens the offer and lets it settle.
  static void OpenOffer() {
    TapNode(BallSortBars::HINT_NAME);
    ASSERT_NE(Dialog(), nullptr) << "no hint offer";
    Run(0.3);
  }
  // The offer's video watched to the end; the playback starts half a second later.
  static void EarnHint() {
    VideoReady();
    TapNode(DialogHint::SHOW_HINT_NAME);
    ASSERT_TRUE(VideoShowing());
    FinishVideo();
  }
};

TEST_F(HintTest, AHintAfterThreeMovesRestartsTheLevelAndPlaysFiveRealMoves) {
  OpenBallSort(2);
  WaitPlayable();
  const Board start = State()["bottles"];
  PlayMoves(Solution(3));
  ASSERT_EQ(State()["history"], 3);

  OpenOffer();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{DialogHint::NODE_NAME});
  EXPECT_EQ(Dialog()->level, 3);
  EXPECT_EQ(State()["hintSteps"], 0) << "nothing is shown before the reward";
  EarnHint();
  EXPECT_TRUE(Dialog()->givingRewards);
  Run(DialogHint::REWARD_DELAY);
  Frames(1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(State()["showingHint"]);
  EXPECT_FALSE(C()->views.headerSection->active());
  EXPECT_FALSE(C()->views.bottomSection->active());
  EXPECT_TRUE(C()->views.hintSection->active());
  EXPECT_FALSE(C()->views.btnContinue->node()->active());
  EXPECT_EQ(StepsText(), "0/5");
  EXPECT_FLOAT_EQ(C()->views.hintProgress->fillAmount(), 0.f);
  EXPECT_EQ(State()["history"], 0);
  EXPECT_EQ(State()["bottles"], start) << "back to the level's start";

  // The player's touches are refused while the moves play.
  const std::vector<MoveDef> five = Solution(GameBallSortController::HINT_MOVES);
  TapBottle(five[0].sourceIndex);
  EXPECT_EQ(State()["selected"], -1);

  // The steps label counts the moves as they are made, each a real move of the history.
  std::vector<std::string> labels{StepsText()};
  double fifthAt = -1.0;
  double elapsed = 0.0;
  const bool continued = RunUntil(
      [&] {
        elapsed += kFrame;
        const std::string now = StepsText();
        if (now != labels.back()) {
          labels.push_back(now);
          const int step = static_cast<int>(labels.size()) - 1;
          EXPECT_EQ(State()["hintSteps"], GameBallSortController::HINT_MOVES - step) << now;
          if (step == GameBallSortController::HINT_MOVES) fifthAt = elapsed;
        }
        return C()->views.btnContinue->node()->active();
      },
      12.0);
  ASSERT_TRUE(continued) << "Continue never showed";
  EXPECT_EQ(labels, (std::vector<std::string>{"0/5", "1/5", "2/5", "3/5", "4/5", "5/5"}));
  // After the fifth move: its pause, then one more second.
  EXPECT_NEAR(elapsed - fifthAt, GameBallSortController::HINT_STEP_WAIT + GameBallSortController::HINT_END_WAIT,
              2.0 * kFrame);
  EXPECT_FALSE(C()->views.hintSteps->node()->active());
  EXPECT_FALSE(C()->views.hintProgressTrack->active());
  EXPECT_FLOAT_EQ(C()->views.hintProgress->fillAmount(), 1.f);
  EXPECT_EQ(State()["history"], 5);
  EXPECT_EQ(State()["bottles"], Played(start, five));
  EXPECT_FALSE(C()->CanOperate());

  engine::EventLog::Clear();
  TapNode(BallSortBars::CONTINUE_NAME);
  EXPECT_EQ(CountSound(engine::EventLog::Drain(), AudioManager::CLIP_CLICK), 1);
  EXPECT_FALSE(State()["showingHint"]);
  EXPECT_FALSE(C()->views.hintSection->active());
  EXPECT_TRUE(C()->views.headerSection->active());
  EXPECT_TRUE(C()->views.bottomSection->active());
  // Play goes on from there.
  const MoveDef sixth = Solution(GameBallSortController::HINT_MOVES + 1).back();
  PlayMove(sixth.sourceIndex, sixth.destIndex);
  EXPECT_EQ(State()["history"], 6);
}

TEST_F(HintTest, WithNoMovesMadeTheBoardStaysAndTheMovesKeepTheirPace) {
  // No shipped solution takes a ball, within its first five moves, from the bottle the move
  // before filled, so every step follows the one before by the same pause.
  OpenBallSort(2);
  WaitPlayable();
  const BottleSc* first = Bottle(0);
  OpenOffer();
  EarnHint();
  Run(DialogHint::REWARD_DELAY);
  Frames(1);
  ASSERT_TRUE(State()["showingHint"]);
  EXPECT_EQ(Bottle(0), first) << "no moves to take back: the same bottles";

  // When each step label appears, from the start of the playback.
  std::vector<double> at;
  double elapsed = 0.0;
  std::string last = StepsText();
  ASSERT_TRUE(RunUntil(
      [&] {
        elapsed += kFrame;
        if (StepsText() != last) {
          last = StepsText();
          at.push_back(elapsed);
        }
        return C()->views.btnContinue->node()->active();
      },
      12.0));
  ASSERT_EQ(at.size(), static_cast<size_t>(GameBallSortController::HINT_MOVES));
  EXPECT_NEAR(at[0], GameBallSortController::HINT_START_WAIT, 2.0 * kFrame);
  for (size_t k = 1; k < at.size(); ++k)
    EXPECT_NEAR(at[k] - at[k - 1], GameBallSortController::HINT_STEP_WAIT, 2.0 * kFrame) << "move " << k + 1;
  EXPECT_EQ(State()["history"], 5);
}

TEST_F(HintTest, FourMovesOrFewerOfferNoHint) {
  // Level 1 is solved in one move.
  OpenBallSort(0);
  WaitPlayable();
  C()->OnClickHint();
  Frames(1);
  EXPECT_EQ(Toast(), "No hint for this level...");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(HintTest, AVideoClosedEarlyGivesNoHintAndCloseWaitsOutTheReward) {
  OpenBallSort(2);
  WaitPlayable();
  OpenOffer();
  VideoReady();
  TapNode(DialogHint::SHOW_HINT_NAME);
  CloseVideo();
  Run(1.0);
  ASSERT_NE(Dialog(), nullptr) << "the offer stays for another try";
  EXPECT_FALSE(Dialog()->givingRewards);
  EXPECT_FALSE(State()["showingHint"]);

  EarnHint();
  TapNode(DialogParts::CLOSE_NAME);
  Run(DialogHint::REWARD_DELAY - 0.1);
  EXPECT_NE(Dialog(), nullptr) << "close is ignored once the reward is earned";
  EXPECT_FALSE(State()["showingHint"]);
  Run(0.1);
  Frames(1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(State()["showingHint"]);
}

TEST_F(HintTest, WithoutAVideoTheOfferSaysSoAndCloseLeavesTheGameAsItWas) {
  OpenBallSort(2);
  WaitPlayable();
  OpenOffer();
  VideoUnready();
  TapNode(DialogHint::SHOW_HINT_NAME);
  Frames(1);
  EXPECT_EQ(Toast(), "Ads not ready...");
  EXPECT_NE(Dialog(), nullptr);

  engine::EventLog::Clear();
  TapNode(DialogParts::CLOSE_NAME);
  Frames(1);
  EXPECT_EQ(CountSound(engine::EventLog::Drain(), AudioManager::CLIP_CLICK), 1);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(State()["showingHint"]);
  EXPECT_TRUE(C()->CanOperate());
}

TEST_F(HintTest, TheOfferSlidesInOnRealTimeAndItsButtonShines) {
  OpenBallSort(2);
  WaitPlayable();
  DialogHint* dialog = DialogHint::Create(C()->views.dialogLayer, C());
  const float width = DialogHint::PANEL_SIZE.x;
  EXPECT_FLOAT_EQ(dialog->panel->position().x, -(width * 0.5f + LayoutUtils::RealWidth() * 0.5f));
  EXPECT_FLOAT_EQ(dialog->panel->position().y, DialogHint::REST_POSITION.y);
  engine::E().time().SetTimeScale(0.f);
  Run(0.3);
  EXPECT_NEAR(dialog->panel->position().x, 0.f, 0.01f);
  EXPECT_NEAR(dialog->panel->position().y, DialogHint::REST_POSITION.y, 0.01f);
  engine::E().time().SetTimeScale(1.f);
  EXPECT_EQ(dialog->btnText->text(), DialogHint::BUTTON_TEXT);

  // From half a second after opening: each strip sweeps in 1 s and rests 0.8 s.
  engine::Node* mask = dialog->btnShowHint->FindChild(ButtonShine::MASK_NAME);
  ASSERT_NE(mask, nullptr);
  engine::Node* line1 = mask->FindChild(ButtonShine::LINE1_NAME);
  engine::Node* line2 = mask->FindChild(ButtonShine::LINE2_NAME);
  const struct {
    double at;  // since the shine started
    float line1, line2;
  } steps[] = {{0.5, -20.f, 40.f}, {1.4, 500.f, 560.f}, {2.3, -20.f, 40.f}};
  Run(DialogHint::SHINE_DELAY);
  double now = 0.0;
  for (const auto& step : steps) {
    Run(step.at - now);
    now = step.at;
    EXPECT_NEAR(line1->position().x, step.line1, 20.f) << step.at;
    EXPECT_NEAR(line2->position().x, step.line2, 20.f) << step.at;
  }
}

}  // namespace
