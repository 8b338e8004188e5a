/*
 * Fixes when scheduled calls run: their place in the frame, the frame on which a delay falls due,
 * and how they are cancelled. A step is 1/60 s unless a test gives a length. A frame goes through
 * component updates, next-frame calls, timers, tweens and then end-of-frame calls. A call has an
 * owner, or none with nullptr, and goes away when its owner is cancelled or, for nodes and
 * components, destroyed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine::testing {
namespace {

class SchedulerTest : public EngineTest {
 protected:
  Scheduler& S() { return E().scheduler(); }
  // Counts from the last Built(), so a test calls that right before it schedules.
  int FramesSinceBuilt() const { return static_cast<int>(E().time().frameCount() - builtAt); }
  void Built() { builtAt = E().time().frameCount(); }
  uint64_t builtAt = 0;
  Journal journal;
};

TEST_F(SchedulerTest, FrameOrderIsUpdatesTimersTweensThenEndOfFrame) {
  Node* n = root()->AddChild("N");
  Probe* probe = n->AddComponent<Probe>(&journal, "probe");
  Step(1);
  journal.entries.clear();
  probe->logUpdates = true;
  // Made first but run last: the order comes from the phases of the frame, not from the order of
  // registration.
  S().EndOfFrame(n, [&] { journal.Add("end of frame"); });
  S().NextFrame(n, [&] { journal.Add("next frame"); });
  S().After(n, 0.f, [&] { journal.Add("timer"); });
  Tweens::Fade(n, 0.f, 1.f).OnStart([&] { journal.Add("tween"); });
  Step(1);
  const std::vector<std::string> first = {"probe.update", "next frame", "timer", "tween", "end of frame"};
  EXPECT_EQ(journal.entries, first);

  // Made during this frame's update: next frame and end of this frame.
  journal.entries.clear();
  probe->logUpdates = false;
  probe->onUpdate = [&] {
    probe->onUpdate = nullptr;
    S().NextFrame(n, [&] { journal.Add("next"); });
    S().EndOfFrame(n, [&] {
      journal.Add("eof");
      S().EndOfFrame(n, [&] { journal.Add("eof from eof"); });  // waits for the next frame's end
    });
  };
  Step(1);
  EXPECT_EQ(journal.entries, std::vector<std::string>{"eof"});
  Step(1);
  // The end-of-frame call made in an update ran in that same frame. The two left over run now, the
  // next-frame call first.
  const std::vector<std::string> second = {"eof", "next", "eof from eof"};
  EXPECT_EQ(journal.entries, second);
}

TEST_F(SchedulerTest, AfterFiresOnTheFrameItFallsDue) {
  int fired = 0;
  int firedAt = -1;
  Built();
  S().After(nullptr, 0.5f, [&] {
    ++fired;
    firedAt = FramesSinceBuilt();
  });
  // 0.5 s is 30 frames of 1/60 s: not yet due after 29, and rounding in the summed time must not
  // push it to 31.
  Step(29);
  EXPECT_EQ(fired, 0);
  Step(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedAt, 30);
  Step(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, DueTimersRunInDueOrderAndNewOnesWaitAFrame) {
  std::vector<std::string> order;
  S().After(nullptr, 0.3f, [&] { order.push_back("late"); });
  S().After(nullptr, 0.1f, [&] {
    order.push_back("early");
    S().After(nullptr, 0.f, [&] { order.push_back("zero from a timer"); });
  });
  S().After(nullptr, 0.1f, [&] { order.push_back("early, made second"); });
  Step(1, 0.3f);  // one long frame: everything is due at once
  // Sorted by due time, 0.1 before 0.3, with the order of creation deciding between equals. The
  // timer made inside a callback isn't run in the same pass, even with no delay.
  const std::vector<std::string> expected = {"early", "early, made second", "late"};
  EXPECT_EQ(order, expected);
  Step(1);
  EXPECT_EQ(order.back(), "zero from a timer");
}

TEST_F(SchedulerTest, UnscaledTimersIgnoreTheTimeScale) {
  int scaled = 0, unscaled = 0;
  E().time().SetTimeScale(0.f);
  S().After(nullptr, 0.2f, [&] { ++scaled; });
  S().After(nullptr, 0.2f, [&] { ++unscaled; }, true);
  Wait(1.f);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  E().time().SetTimeScale(1.f);
  // Game time stood still at scale 0, so the scaled timer still had its whole 0.2 s to go.
  Wait(0.2f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulerTest, NamedCallsRepeatAndCancel) {
  struct Service {} service;  // not Trackable: only cancelled explicitly
  int ticks = 0, once = 0;
  S().Schedule(&service, "Tick", 0.5f, [&] { ++ticks; }, 0.25f);
  S().Schedule(&service, "Once", 0.1f, [&] {
    ++once;
    EXPECT_FALSE(S().IsScheduled(&service, "Once"));  // a one-shot is no longer waiting while it runs
  });
  EXPECT_TRUE(S().IsScheduled(&service, "Tick"));
  Wait(1.f);  // 0.5, 0.75, 1.0
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(once, 1);
  S().Cancel(&service, "Tick");
  EXPECT_FALSE(S().IsScheduled(&service, "Tick"));
  Wait(1.f);
  EXPECT_EQ(ticks, 3);

  // The same name twice keeps both; CancelAll drops every kind of call of the owner.
  S().Schedule(&service, "Twice", 0.2f, [&] { ++ticks; });
  S().Schedule(&service, "Twice", 0.3f, [&] { ++ticks; });
  S().NextFrame(&service, [&] { ++ticks; });
  S().EndOfFrame(&service, [&] { ++ticks; });
  S().CancelAll(&service);
  // Longer than both named delays, so a call that survived CancelAll would show up in ticks.
  Wait(0.5f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(S().PendingCount(), 0u);
}

TEST_F(SchedulerTest, CallsOfADestroyedOwnerNeverRun) {
  Node* dialog = root()->AddChild("Dialog");
  Node* button = dialog->AddChild("Button");
  Probe* probe = button->AddComponent<Probe>(&journal, "probe");
  int ran = 0;
  S().After(dialog, 0.5f, [&] { ++ran; });
  S().Schedule(probe, "Blink", 0.2f, [&] { ++ran; }, 0.2f);
  // The node lives until the end of the frame it is destroyed in, so these two still run.
  S().NextFrame(button, [&] { ++ran; });
  S().EndOfFrame(button, [&] { ++ran; });
  dialog->Destroy();
  Step(1);
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(S().IsScheduled(probe, "Blink"));
  Wait(1.f);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(S().PendingCount(), 0u);
}

TEST_F(SchedulerTest, CancellingFromInsideACallback) {
  int a = 0, b = 0;
  // Declared ahead because the first callback needs an id that is known only after the second call
  // is made. It is captured by reference and read when the callback runs.
  Scheduler::CallId second = 0;
  S().After(nullptr, 0.1f, [&] {
    ++a;
    S().Cancel(second);
  });
  second = S().After(nullptr, 0.1f, [&] { ++b; });
  // Both fall due on the same frame, so the cancel has to stop a call that is already due but has
  // not run yet.
  Wait(0.2f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace engine::testing
