/*
 * Tests sequences, which play tweens, gaps and callbacks along one timeline. A test builds a
 * sequence, calls Built() where it counts frames, then waits in steps of 1/60 s and looks at the
 * node's values or at what the callbacks recorded. Positions on the timeline are laid down while
 * building, whereas a tween reads its start value only when its turn comes. A sequence is freed
 * once it completes, so a later check goes through an id or a handle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/Tween.h"

namespace engine::testing {
namespace {

class SequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    node = root()->AddChild("Label");
  }
  // The frame (counted from 1 after the sequence was built) on which each mark was reached.
  std::function<void()> Mark(const char* name) {
    // Reads builtAt when the mark fires, not when it is made, so Built() may come after the
    // sequence is put together. Only the pointer to the name is kept, which string literals allow.
    return [this, name] { marks.push_back({name, static_cast<int>(E().time().frameCount() - builtAt)}); };
  }
  void Built() { builtAt = E().time().frameCount(); }

  Node* node = nullptr;
  uint64_t builtAt = 0;
  std::vector<std::pair<std::string, int>> marks;
};

// One row of the duration table: build fills an empty sequence, and expected is the length in
// seconds it must then report.
struct DurationCase {
  const char* name;
  std::function<void(Sequence&, Node*)> build;
  float expected;
};

class SequenceDurations : public SequenceTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(SequenceDurations, AddUp) {
  Sequence& s = Tweens::Sequence();
  GetParam().build(s, node);
  EXPECT_NEAR(s.Duration(), GetParam().expected, 1e-5f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Builders, SequenceDurations,
    ::testing::Values(
        DurationCase{"append, interval, append",
                     [](Sequence& s, Node* n) {
                       s.Append(Tweens::Fade(n, 0.f, 0.5f)).AppendInterval(0.25f).Append(Tweens::Scale(n, 2.f, 0.3f));
                     },
                     1.05f},
        DurationCase{"insert reaches past the end, append follows it",
                     [](Sequence& s, Node* n) {
                       // The insert at 1.0 moves the end to 1.5, leaving a gap after 0.5, and the
                       // next append ends at 1.7.
                       s.Append(Tweens::Fade(n, 0.f, 0.5f)).Insert(1.f, Tweens::Scale(n, 2.f, 0.5f));
                       s.Append(Tweens::Rotate(n, 5.f, 0.2f));
                     },
                     1.7f},
        DurationCase{"join runs alongside",
                     [](Sequence& s, Node* n) {
                       // Join starts together with the item before it, at 0, and is over at 0.2,
                       // so the end stays at 0.5.
                       s.Append(Tweens::Fade(n, 0.f, 0.5f)).Join(Tweens::Scale(n, 2.f, 0.2f));
                     },
                     0.5f},
        DurationCase{"a delay becomes a gap",
                     [](Sequence& s, Node* n) { s.Append(Tweens::Fade(n, 0.f, 0.3f).SetDelay(0.2f)); }, 0.5f},
        DurationCase{"finite loops count, endless ones play once",
                     [](Sequence& s, Node* n) {
                       // Two loops of 0.25 take 0.5, and the endless tween adds a single 0.25;
                       // counted in full it would leave the sequence without an end.
                       s.Append(Tweens::Fade(n, 0.f, 0.25f).SetLoops(2, LoopType::Yoyo));
                       s.Append(Tweens::Scale(n, 2.f, 0.25f).SetLoops(-1));
                     },
                     0.75f},
        DurationCase{"prepend interval shifts everything",
                     [](Sequence& s, Node* n) {
                       // The fade now runs from 0.3 to 0.8, and the callback sits at that end
                       // without adding length.
                       s.Append(Tweens::Fade(n, 0.f, 0.5f)).PrependInterval(0.3f).AppendCallback([] {});
                     },
                     0.8f},
        DurationCase{"callbacks past the end extend it",
                     [](Sequence& s, Node*) { s.InsertCallback(0.4f, [] {}); }, 0.4f}));

TEST_F(SequenceTest, ComboLabelTimeline) {
  node->SetPosition({0, 150});
  node->SetScale(0.f);
  Sequence& s = Tweens::Sequence().SetId("ComboTween");
  s.Append(Tweens::Scale(node, 1.f, 0.5f).SetEase(Ease::OutBack));
  s.AppendInterval(0.5f);
  s.Append(Tweens::Fade(node, 0.f, 0.5f).SetEase(Ease::Linear));
  // Placed at 1.0, where the fade begins, so the label moves and fades together until 1.5.
  s.Insert(1.f, Tweens::LocalMove(node, {0, 250}, 0.5f).SetEase(Ease::Linear));
  s.OnComplete(Mark("done"));
  Built();
  Wait(0.25f);
  EXPECT_GT(node->scale().x, 0.5f);
  Wait(0.25f);
  EXPECT_NEAR(node->scale().x, 1.f, 1e-5f);
  Wait(0.5f);
  EXPECT_NEAR(node->alpha(), 1.f, 1e-5f);
  EXPECT_NEAR(node->position().y, 150.f, 1e-3f);
  // Brings the time to 1.25 s, halfway through both: alpha 0.5, and y 200 between 150 and 250.
  Wait(0.25f);
  EXPECT_NEAR(node->alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(node->position().y, 200.f, 1e-2f);
  Wait(0.25f);
  EXPECT_EQ(node->alpha(), 0.f);
  EXPECT_EQ(node->position().y, 250.f);
  ASSERT_EQ(marks.size(), 1u);
  // 1.5 s at 60 frames a second.
  EXPECT_EQ(marks[0].second, 90);
  EXPECT_FALSE(Tweens::IsTweening("ComboTween"));
}

TEST_F(SequenceTest, CallbacksFireOnTheFrameTheyAreReached) {
  Sequence& s = Tweens::Sequence();
  s.AppendCallback(Mark("at 0"));
  s.AppendInterval(0.5f);
  s.AppendCallback(Mark("at 0.5"));
  s.InsertCallback(0.2f, Mark("at 0.2"));
  s.PrependInterval(0.1f);  // everything moves 0.1 s later
  Built();
  Wait(1.f);
  // The marks were placed at 0, 0.2 and 0.5 s. With the prepended 0.1 s they fall at 0.1, 0.3 and
  // 0.6 s, which are frames 6, 18 and 36.
  const std::vector<std::pair<std::string, int>> expected = {{"at 0", 6}, {"at 0.2", 18}, {"at 0.5", 36}};
  EXPECT_EQ(marks, expected);
}

TEST_F(SequenceTest, ItemsReadTheirStartValueWhenReached) {
  // A ball flies up, then down from wherever the first move left it.
  Sequence& s = Tweens::Sequence();
  s.Append(Tweens::LocalMoveY(node, 300.f, 0.15f));
  // Must start from 300, not from the 0 the node had while the sequence was built. Halfway, 0.5
  // cubed is 0.125, so 25 of the 200 units are covered.
  s.Append(Tweens::LocalMoveY(node, 100.f, 0.2f).SetEase([](float t) { return t * t * t; }));
  Wait(0.15f);
  EXPECT_EQ(node->position().y, 300.f);
  Wait(0.1f);
  EXPECT_NEAR(node->position().y, 300.f - 200.f * 0.125f, 0.5f);
  Wait(0.1f);
  EXPECT_EQ(node->position().y, 100.f);
}

TEST_F(SequenceTest, EndlessShineLoopRestartsFromItsStart) {
  // A strip slides from -210 to 210 in 1.5 s, rests 1.4 s, forever.
  Node* line = node->AddChild("Line1");
  line->SetPosition({-210, 0});
  int passes = 0;
  Sequence& s = Tweens::Sequence().SetLoops(-1);
  s.Append(Tweens::LocalMoveX(line, 210.f, 1.5f).SetEase(Ease::Linear));
  s.AppendInterval(1.4f);
  s.AppendCallback([&] { ++passes; });
  Wait(1.f);
  // 420 units in 1.5 s is 280 a second, so after 1 s the strip is at -210 + 280 = 70.
  EXPECT_NEAR(line->position().x, 70.f, 0.5f);
  Wait(2.9f);  // 3.9 s: the second play is one second in again
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(line->position().x, 70.f, 0.5f);
  // One pass takes 1.5 + 1.4 = 2.9 s, so by 30 s ten have ended, the last at 29 s.
  Wait(2.9f * 9);  // 30 s
  EXPECT_EQ(passes, 10);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysBackwards) {
  Sequence& s = Tweens::Sequence().SetLoops(2, LoopType::Yoyo);
  s.Append(Tweens::LocalMoveX(node, 100.f, 0.5f).SetEase(Ease::Linear));
  s.Append(Tweens::LocalMoveY(node, 100.f, 0.5f).SetEase(Ease::Linear));
  const TweenHandle handle = s;  // the sequence itself is freed once it completes
  Wait(1.25f);
  // 1.25 s is 0.25 s into the way back. The last item is undone first, so y has come halfway down
  // while x still holds 100.
  EXPECT_NEAR(node->position().x, 100.f, 1e-3f);
  EXPECT_NEAR(node->position().y, 50.f, 0.5f);
  Wait(0.5f);
  EXPECT_NEAR(node->position().x, 50.f, 0.5f);
  EXPECT_EQ(node->position().y, 0.f);
  Wait(0.25f);
  EXPECT_EQ(node->position(), Vec2(0, 0));
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(SequenceTest, KillAndCompleteFromInsideTheSequence) {
  int after = 0;
  Sequence& s = Tweens::Sequence().SetId(20001);
  s.AppendInterval(0.1f);
  s.AppendCallback([] { Tweens::Kill(20001); });
  s.AppendInterval(0.1f);
  s.AppendCallback([&] { ++after; });
  Wait(0.5f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(E().tweens().ActiveCount(), 0);

  // Complete jumps to the end: OnComplete runs, the inner callbacks only when asked for.
  int inner = 0, completed = 0;
  Sequence& t = Tweens::Sequence();
  t.AppendInterval(1.f).AppendCallback([&] { ++inner; }).Append(Tweens::Fade(node, 0.f, 1.f));
  t.OnComplete([&] { ++completed; });
  Step(1);
  // Only one frame of the 1 s gap has played, so the fade hasn't begun, and completing must still
  // bring alpha to its end value.
  t.Complete();
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(node->alpha(), 0.f);
}

TEST_F(SequenceTest, DelayedCallChainStopsWithItsOwner) {
  struct Owner : Component {};
  Node* holder = root()->AddChild("Holder");
  Owner* owner = holder->AddComponent<Owner>();
  std::vector<int> ran;
  Tweens::Sequence()
      .SetTarget(owner)
      .AppendInterval(0.5f)
      .AppendCallback([&] { ran.push_back(1); })
      .AppendInterval(0.2f)
      .AppendCallback([&] { ran.push_back(2); });
  Tweens::DelayedCall(owner, 0.6f, [&] { ran.push_back(3); });
  Wait(0.55f);
  // Comes at 0.55 s: the callback at 0.5 has run, while the delayed call at 0.6 and the second
  // callback at 0.7 must not. Both are owned by the component, which goes with its node.
  holder->Destroy();
  Wait(1.f);
  EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlay) {
  SetLogToStderr(false);
  Tweener& running = Tweens::Fade(node, 0.f, 1.f);
  // One step sets the fade playing on its own, which is what makes the sequence refuse it.
  Step(1);
  Sequence& s = Tweens::Sequence();
  s.Append(running);
  EXPECT_EQ(s.ItemCount(), 0u);
  Sequence& other = Tweens::Sequence();
  Tweener& fresh = Tweens::Scale(node, 2.f, 1.f);
  s.Append(fresh);
  other.Append(fresh);  // already in a sequence
  EXPECT_EQ(other.ItemCount(), 0u);
  SetLogToStderr(true);
}

}  // namespace
}  // namespace engine::testing
