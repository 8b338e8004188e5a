/*
 * Starts tweens on nodes of a test engine, advances its clock by known amounts, then checks node
 * properties, callback counts and the number of tweens still active. The fixture gives each test a
 * ball node under the root, and the tests chain options onto what the factory calls return before
 * the first frame runs. Step takes whole frames of 1/60 s and Wait takes seconds, so expected
 * values follow from plain arithmetic on the elapsed share. Callbacks capture test locals by
 * reference, so those locals must outlive the frames in which a callback can run.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Tween.h"

namespace engine::testing {
namespace {

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the next line already needs its root().
    EngineTest::SetUp();
    node = root()->AddChild("Ball");
  }
  Node* node = nullptr;
};

TEST_F(TweenTest, MoveEndsExactlyOnItsLastFrameAndCompletesOnce) {
  int completed = 0;
  Tweens::LocalMove(node, {0, 100}, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Nine of 18 frames is half of 0.3 s, so a linear move to 100 stands at 50; the tolerance
  // absorbs the rounding of summed frame times.
  Step(9);
  EXPECT_NEAR(node->position().y, 50.f, 1e-3f);
  Step(8);
  EXPECT_EQ(completed, 0);
  Step(1);  // the 18th frame of 1/60 s is 0.3 s
  EXPECT_EQ(node->position().y, 100.f);
  EXPECT_EQ(completed, 1);
  // Extra frames after the end show that OnComplete does not fire again and that the finished
  // tween has left the active list.
  Step(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(E().tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  std::vector<float> startedAt;
  Tweens::LocalMoveX(node, 200.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    startedAt.push_back(node->position().x);
  });
  Wait(0.25f);
  node->SetPosition({100, 0});  // moved during the delay: the tween starts from here
  Wait(0.25f);
  EXPECT_EQ(node->position().x, 100.f);
  // Half of the 1 s move from 100 to 200 gives 150. A frame is worth about 1.67 units, so the
  // tolerance of 0.5 would catch a start that is one frame late.
  Wait(0.5f);
  EXPECT_NEAR(node->position().x, 150.f, 0.5f);
  ASSERT_EQ(startedAt.size(), 1u);
  EXPECT_EQ(startedAt[0], 100.f);
}

TEST_F(TweenTest, NodeShortcutsDriveTheirProperty) {
  Node* other = root()->AddChild("Other");
  other->SetPosition({10, 0});
  Node* child = other->AddChild("Child");
  Tweens::Scale(node, 2.f, 0.5f);
  Tweens::Size(node, {30, 40}, 0.5f);
  Tweens::Color(node, Color(1, 0, 0, 1), 0.5f);
  // Color ends with a = 1 while Fade ends with alpha 0, and both are asserted below, so alpha()
  // must be kept apart from the colour's own a.
  Tweens::Fade(node, 0.f, 0.5f);
  Tweens::Move(child, {110, 50}, 0.5f);  // world target under a moved parent
  Tweens::Rotate(node, 90.f, 0.5f);
  Wait(0.5f);
  EXPECT_EQ(node->scale(), Vec2(2, 2));
  EXPECT_EQ(node->size(), Vec2(30, 40));
  EXPECT_EQ(node->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(node->alpha(), 0.f);
  EXPECT_EQ(node->rotation(), 90.f);
  EXPECT_NEAR(child->WorldPosition().x, 110.f, 1e-4f);
  EXPECT_NEAR(child->position().x, 100.f, 1e-4f);
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedNot) {
  // From 350 to 10 the plain difference is -340 and the short way is +20. The tween therefore runs
  // to 370 and the result is not wrapped back to 10.
  node->SetRotation(350.f);
  Tweens::Rotate(node, 10.f, 1.f).SetEase(Ease::Linear);
  Wait(0.5f);
  EXPECT_NEAR(node->rotation(), 360.f, 1e-3f);
  Wait(0.5f);
  EXPECT_NEAR(node->rotation(), 370.f, 1e-3f);  // the same angle as 10

  Node* spinner = root()->AddChild("Spinner");
  // Two full turns end at the starting angle, so the short way would not turn at all; this mode
  // keeps the whole 720 and is at 360 halfway.
  Tweens::Rotate(spinner, 720.f, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Wait(0.5f);
  EXPECT_NEAR(spinner->rotation(), 360.f, 1e-2f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBack) {
  node->SetPosition({5, 5});
  // From swaps the ends: the given value becomes the start and the position held at the call, (5,
  // 5), becomes the end.
  Tweens::LocalMove(node, {0, 100}, 0.5f).SetEase(Ease::Linear).From();
  EXPECT_EQ(node->position(), Vec2(0, 100));  // at once, before any frame
  Wait(0.5f);
  EXPECT_EQ(node->position(), Vec2(5, 5));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  node->SetPosition({10, 20});
  Tweens::LocalMove(node, {5, -20}, 0.2f).SetRelative();
  Wait(0.2f);
  EXPECT_EQ(node->position(), Vec2(15, 0));
}

TEST_F(TweenTest, CounterHandsOutEveryValueAndEndsOnTheTarget) {
  std::vector<float> seen;
  Tweens::Counter(0.f, 60.f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Wait(0.5f);
  // Half a second is 30 frames with one call each. The start value is not handed out: the first
  // value seen is 60 / 30 = 2.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_NEAR(seen[0], 2.f, 1e-3f);
  EXPECT_EQ(seen.back(), 60.f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

  float value = 3.f;
  // Here the start comes from the getter, so the counter runs from 3 to 9 and writes back through
  // the setter.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 9.f, 0.1f);
  Wait(0.1f);
  EXPECT_EQ(value, 9.f);
}

TEST_F(TweenTest, PunchSwingsAndComesBackToTheStart) {
  node->SetPosition({0, 10});
  float highest = 10.f, lowest = 10.f;
  // A vertical punch of 60 units over 0.5 s, 15 swings a second, no swing back past the start.
  Tweens::PunchPosition(node, {0, 60}, 0.5f, 15, 0.f).OnUpdate([&] {
    highest = std::max(highest, node->position().y);
    lowest = std::min(lowest, node->position().y);
  });
  Wait(0.5f);
  EXPECT_EQ(node->position(), Vec2(0, 10));
  // The full punch would reach 10 + 60 = 70; the swing is only sampled once a frame, so the
  // highest sample may miss the peak by a few units.
  EXPECT_NEAR(highest, 70.f, 6.f);
  EXPECT_GE(lowest, 10.f - 1e-3f);

  Node* icon = root()->AddChild("Icon");
  float widest = 0.f;
  // The absolute value is tracked because this punch may swing to either side of zero.
  Tweens::PunchRotation(icon, 20.f, 1.2f, 5).OnUpdate([&] { widest = std::max(widest, std::fabs(icon->rotation())); });
  Tweens::PunchScale(node, {0.2f, 0.2f}, 0.3f);
  Wait(1.2f);
  EXPECT_EQ(icon->rotation(), 0.f);
  EXPECT_EQ(node->scale(), Vec2(1, 1));
  EXPECT_GT(widest, 10.f);
}

// One moment in an endless 1 s move from 0 to 100: the loop type, the seconds waited, and the x
// expected then.
struct LoopCase {
  LoopType type;
  float at;
  float expectedX;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndlessLoopsNeverComplete) {
  const LoopCase& c = GetParam();
  int completed = 0, steps = 0;
  Tweens::LocalMoveX(node, 100.f, 1.f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  Wait(c.at);
  EXPECT_NEAR(node->position().x, c.expectedX, 0.5f);
  EXPECT_EQ(completed, 0);
  // The cast drops the unfinished play, so 2.25 s means 2 completed steps. The cases avoid whole
  // seconds, where one frame of rounding could change the count.
  EXPECT_EQ(steps, static_cast<int>(c.at));
  EXPECT_TRUE(Tweens::IsTweening(node));
}

// Yoyo at 1.75 is three quarters of the way back, so 25; at 2.25 it is on its way out again, also
// 25. Incremental adds 100 for each finished play: 100 + 100 + 50 = 250.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 1.5f, 50.f},
                                           LoopCase{LoopType::Restart, 2.25f, 25.f},
                                           LoopCase{LoopType::Yoyo, 1.75f, 25.f},
                                           LoopCase{LoopType::Yoyo, 2.25f, 25.f},
                                           LoopCase{LoopType::Incremental, 2.5f, 250.f}));

TEST_F(TweenTest, FiniteLoopsCompleteAfterTheLastPlay) {
  int completed = 0;
  Tweens::LocalMoveX(node, 100.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completed;
  });
  Wait(0.5f);
  EXPECT_EQ(node->position().x, 100.f);
  Wait(0.5f);
  EXPECT_EQ(node->position().x, 0.f);  // a yoyo with an even count ends where it started
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByIdOfEveryKind) {
  Node* a = root()->AddChild("A");
  Node* b = root()->AddChild("B");
  Node* c = root()->AddChild("C");
  Tweens::LocalMoveX(a, 100.f, 1.f).SetId(20001);
  Tweens::LocalMoveX(b, 100.f, 1.f).SetId("ComboTween");
  Tweens::LocalMoveX(c, 100.f, 1.f).SetId(a);  // an object as id, not the target
  Tweens::LocalMoveX(node, 100.f, 1.f).SetId(std::string("Other"));
  Step(1);
  // This ends the tween on a itself. Kill(a) further down would otherwise count two, this one by
  // target and the one on c by id.
  EXPECT_EQ(Tweens::Kill(20001), 1);
  EXPECT_EQ(Tweens::Kill(std::string("ComboTween")), 1);  // strings compare by text
  EXPECT_FALSE(Tweens::IsTweening("ComboTween"));
  // A pointer id matches both the tween with that id and the one targeting that object.
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_EQ(Tweens::Kill(20002), 0);
  const float bx = b->position().x;
  Step(10);
  EXPECT_EQ(b->position().x, bx);
  // The tweens on b and node started together with the same settings, so node was also at bx after
  // the first frame; being ahead now shows it kept running.
  EXPECT_GT(node->position().x, bx);
  EXPECT_TRUE(Tweens::IsTweening("Other"));
  EXPECT_EQ(E().tweens().ActiveCount(), 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndReportsIt) {
  int completed = 0, killed = 0;
  Tweens::LocalMoveX(node, 100.f, 1.f).SetId(7).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(3);
  // With true the tween is moved to its end and reports completion before it goes, so both
  // OnComplete and OnKill run once.
  Tweens::Kill(7, true);
  EXPECT_EQ(node->position().x, 100.f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);

  Node* other = root()->AddChild("Other");
  Tweens::LocalMoveX(other, 100.f, 1.f).OnComplete([&] { ++completed; });
  Tweens::Scale(other, 3.f, 1.f);
  // Both tweens on the node are counted, and without completion they stop where they are: no frame
  // has run, so x stays 0 and completed keeps its earlier 1.
  EXPECT_EQ(Tweens::KillTarget(other), 2);
  Step(5);
  EXPECT_EQ(other->position().x, 0.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  Node* dialog = root()->AddChild("Dialog");
  E().time().SetTimeScale(0.f);
  // SetUpdate(true) puts this tween on unscaled time; the one on node follows game time and stands
  // still at scale 0.
  Tweens::LocalMoveX(dialog, -500.f, 0.25f).SetUpdate(true);
  Tweens::LocalMoveX(node, 100.f, 0.25f);
  Wait(0.25f);
  EXPECT_EQ(dialog->position().x, -500.f);
  EXPECT_EQ(node->position().x, 0.f);
  E().time().SetTimeScale(2.f);
  Step(8);  // 8 frames at double speed are 0.27 s of game time
  EXPECT_EQ(node->position().x, 100.f);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  TweenHandle self;
  int updates = 0;
  // The callback reads self by reference, which works because the handle is assigned before any
  // frame can call it.
  self = Tweens::LocalMoveX(node, 100.f, 1.f).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  Node* other = root()->AddChild("Other");
  int otherKilled = 0;
  // This tween finishes after about 6 frames, and KillAll then runs inside its own completion. Its
  // OnKill must still be counted only once, and the 5 s scale must go too.
  Tweens::LocalMoveX(other, 50.f, 0.1f).OnComplete([&] { Tweens::KillAll(); }).OnKill([&] { ++otherKilled; });
  Tweens::Scale(other, 2.f, 5.f);
  Wait(0.5f);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(otherKilled, 1);
  EXPECT_EQ(E().tweens().ActiveCount(), 0);

  // A tween made in a completion callback starts on the next frame.
  float startedAtFrame = -1;
  Tweens::LocalMoveX(node, 0.f, 0.05f).OnComplete([&] {
    Tweens::Fade(node, 0.f, 1.f).OnStart([&] { startedAtFrame = static_cast<float>(E().time().frameCount()); });
  });
  Wait(0.05f);
  const auto completedFrame = E().time().frameCount();
  // The fade was made during the completing frame but has not started, so the -1 marker is still
  // there; the next Step starts it.
  EXPECT_LT(startedAtFrame, 0.f);
  Step(1);
  EXPECT_EQ(startedAtFrame, static_cast<float>(completedFrame + 1));
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutTouchingIt) {
  Node* parent = root()->AddChild("Parent");
  Node* child = parent->AddChild("Child");
  int completed = 0;
  TweenHandle h = Tweens::LocalMoveX(child, 100.f, 0.5f).OnComplete([&] { ++completed; });
  // A counter has no target node, so the id is what ties it to child and makes it end with that
  // node.
  Tweens::Counter(0.f, 1.f, 0.5f, [](float) {}).SetId(child);  // owned through its id
  Step(2);
  parent->Destroy();  // the subtree goes at the end of this frame
  Step(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(E().tweens().ActiveCount(), 0);
  // Runs past the 0.5 s the move would have needed, so a completion that was merely late would
  // show up here.
  Wait(0.5f);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
  TweenHandle h = Tweens::LocalMoveX(node, 100.f, 1.f).SetEase(Ease::Linear).SetId("p");
  Wait(0.25f);
  E().tweens().Pause("p");
  Wait(0.5f);
  EXPECT_NEAR(node->position().x, 25.f, 0.1f);
  // A quarter of the move was done before the pause, so the remaining 0.75 s brings it exactly to
  // 100.
  h->Play();
  Wait(0.75f);
  EXPECT_EQ(node->position().x, 100.f);
}

}  // namespace
}  // namespace engine::testing
