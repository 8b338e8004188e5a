// Buttons and scroll views driven through the engine's input router on the virtual clock.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/CanvasScaler.h"
#include "engine/views/ScrollView.h"

namespace {

using engine::E;
using engine::Node;
using engine::Vec2;

constexpr float kFrame = 1.f / 60.f;

// Works on the one global engine, so it is reset before and after each test. The pointer helpers
// take design units and convert them to the pixels the router expects; tests usually run a frame
// after each event so that views can react.
class InteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    E().Reset();
    // 1080 x 1920 pixels: one design unit per pixel, design (0,0) at pixel (540, 960).
    E().canvas().SetScreenSize(1080, 1920);
  }
  void TearDown() override {
    // The click hook is static and may hold references to test locals, so it is cleared here, not
    // left for the next test to call.
    engine::Button::SetGlobalClickHook({});
    E().Reset();
  }
  static Vec2 Px(Vec2 design) { return E().canvas().DesignToScreen(design); }
  static void Down(Vec2 d) { E().input().PointerDown(Px(d)); }
  static void Move(Vec2 d) { E().input().PointerMove(Px(d)); }
  static void Up(Vec2 d) { E().input().PointerUp(Px(d)); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) E().Tick(kFrame);
  }
};

TEST_F(InteractionTest, PressShowsThePressedLookAndReleaseInsideClicks) {
  Node* n = E().overlayRoot()->AddChild("Collect");
  n->SetSize({200.f, 100.f});
  // A scale other than 1 shows that the pressed look multiplies the node's own scale and that
  // release restores 2, not 1.
  n->SetScale(2.f);
  auto* button = n->AddComponent<engine::Button>();
  int clicks = 0, hooked = 0;
  // Records who ran when: 0 is the global hook and 1 the button's listener, so {0, 1} means the
  // hook comes first.
  std::vector<int> order;
  button->AddOnClick([&] {
    ++clicks;
    order.push_back(1);
  });
  engine::Button::SetGlobalClickHook([&](engine::Button& b) {
    EXPECT_EQ(&b, button);
    ++hooked;
    order.push_back(0);
  });

  Down({10.f, 10.f});
  Frames();
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(n->scale().x, 2.f * engine::Button::kPressedScale);
  EXPECT_LT(n->color().r, 1.f);
  EXPECT_EQ(clicks, 0);

  Up({10.f, 10.f});
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(n->scale().x, 2.f);
  EXPECT_EQ(n->color(), engine::Color::White());
}

TEST_F(InteractionTest, DraggingOffCancelsAndNonInteractableIgnoresPresses) {
  Node* n = E().overlayRoot()->AddChild("Home");
  n->SetSize({200.f, 100.f});
  auto* button = n->AddComponent<engine::Button>();
  int clicks = 0;
  button->AddOnClick([&] { ++clicks; });

  Down({0.f, 0.f});
  Frames();
  // The button is 200 wide and centred on 0, so x = 300 is well past its edge at 100.
  Move({300.f, 0.f});
  Frames();
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(n->scale().x, 1.f);
  Move({0.f, 0.f});  // coming back does not revive the press
  Up({0.f, 0.f});
  Frames();
  EXPECT_EQ(clicks, 0);

  button->SetInteractable(false);
  Down({0.f, 0.f});
  Up({0.f, 0.f});
  Frames();
  EXPECT_EQ(clicks, 0);
  // A click made from code obeys the interactable flag just as a pointer press does.
  button->Click();
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  Down({0.f, 0.f});
  Frames();
  // The release is 50 units from the press but still inside the button, so it counts as a click.
  Up({50.f, 0.f});
  Frames();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, AListenerMayRemoveListenersWhileClicking) {
  Node* n = E().overlayRoot()->AddChild("Close");
  n->SetSize({100.f, 100.f});
  auto* button = n->AddComponent<engine::Button>();
  int second = 0;
  // Clears the list while it is being run, including the entry of this very listener.
  button->AddOnClick([&] { button->RemoveAllListeners(); });
  button->AddOnClick([&] { ++second; });
  button->Click();
  EXPECT_EQ(second, 1);  // this click still runs everyone it started with
  button->Click();
  EXPECT_EQ(second, 1);
}

// Plain pointers to nodes and a component held by the engine; they must not be used after the
// engine is reset.
struct ListFixture {
  Node* list = nullptr;
  Node* content = nullptr;
  engine::ScrollView* scroll = nullptr;
};

// A 1000-unit viewport over 3000 units of content: 2000 units of travel.
ListFixture MakeList() {
  ListFixture f;
  f.list = E().overlayRoot()->AddChild("List");
  f.list->SetSize({800.f, 1000.f});
  f.scroll = f.list->AddComponent<engine::ScrollView>();
  f.content = f.list->AddChild("Content");
  f.content->SetSize({800.f, 3000.f});
  f.scroll->SetContent(f.content);
  // Puts the list at its top, so tests start with the content at y = -1000.
  f.scroll->SetNormalizedPosition(1.f);
  return f;
}

TEST_F(InteractionTest, NormalisedPositionMapsTopToOneAndBottomToZero) {
  ListFixture f = MakeList();
  EXPECT_FLOAT_EQ(f.scroll->ScrollRange(), 2000.f);
  EXPECT_FLOAT_EQ(f.content->position().y, -1000.f);  // content top at the viewport top
  f.scroll->SetNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(f.content->position().y, 1000.f);
  // The content's y is 1000 - 2000 * position, so 0.25 gives 500.
  f.scroll->SetNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(f.content->position().y, 500.f);
  EXPECT_FLOAT_EQ(f.scroll->normalizedPosition(), 0.25f);
  f.scroll->SetNormalizedPosition(7.f);
  EXPECT_FLOAT_EQ(f.scroll->normalizedPosition(), 1.f);
  // Content shorter than the viewport: nothing scrolls, it sits at the top.
  f.content->SetSize({800.f, 400.f});
  f.scroll->SetNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(f.scroll->ScrollRange(), 0.f);
  // The content is 600 shorter than the viewport; with its top at the viewport top, the centre
  // lies at 600 / 2 = 300.
  EXPECT_FLOAT_EQ(f.content->position().y, 300.f);
  EXPECT_FLOAT_EQ(f.scroll->normalizedPosition(), 1.f);
}

TEST_F(InteractionTest, AGlideReachesItsPositionOnUnscaledTimeAndStopsWithTheView) {
  ListFixture f = MakeList();
  E().time().SetTimeScale(0.f);  // a paused game still scrolls its lists
  f.scroll->TweenNormalizedPosition(0.25f, 0.1f);
  // Three frames are 0.05 s, half of the glide, so only a value between the ends is asserted; five
  // more take it past 0.1 s.
  Frames(3);
  EXPECT_GT(f.scroll->normalizedPosition(), 0.25f);
  EXPECT_LT(f.scroll->normalizedPosition(), 1.f);
  Frames(5);
  EXPECT_NEAR(f.scroll->normalizedPosition(), 0.25f, 1e-4f);
  f.scroll->TweenNormalizedPosition(1.f, 1.f);
  Frames(2);
  // The glide is a tween whose target is the scroll view component itself, not its node, so it can
  // be stopped through that pointer.
  EXPECT_EQ(engine::Tweens::KillTarget(f.scroll), 1);
  const float stopped = f.scroll->normalizedPosition();
  Frames(5);
  EXPECT_EQ(f.scroll->normalizedPosition(), stopped);
}

TEST_F(InteractionTest, DragFollowsTheFingerThenCoastsAndStops) {
  ListFixture f = MakeList();
  Down({0.f, 0.f});
  Frames();
  for (int i = 1; i <= 10; ++i) {
    Move({0.f, 40.f * static_cast<float>(i)});
    Frames();
  }
  EXPECT_FLOAT_EQ(f.content->position().y, -1000.f + 400.f);
  // 400 of the 2000 units of travel are used up: 1 - 400 / 2000 = 0.8.
  EXPECT_NEAR(f.scroll->normalizedPosition(), 0.8f, 1e-5f);
  EXPECT_GT(f.scroll->velocity(), 1000.f);  // 40 units a frame is 2400 per second
  Up({0.f, 400.f});
  Frames();
  const float released = f.content->position().y;
  Frames(30);
  const float after = f.content->position().y;
  EXPECT_GT(after, released + 100.f);  // inertia carries it on
  // Ten seconds of frames let the inertia die out, so the velocity is exactly 0 and the content no
  // longer creeps.
  Frames(600);
  EXPECT_EQ(f.scroll->velocity(), 0.f);  // and it comes to rest
  const float rest = f.content->position().y;
  Frames(10);
  EXPECT_EQ(f.content->position().y, rest);
  EXPECT_GE(f.scroll->normalizedPosition(), 0.f);
}

TEST_F(InteractionTest, ElasticEndsStretchAndSpringBackClampedEndsHold) {
  ListFixture f = MakeList();
  // Pull down at the top by 400 units: it gives way less than the finger moved.
  Down({0.f, 0.f});
  Frames();
  Move({0.f, -400.f});
  Frames();
  const float pulled = f.content->position().y;
  EXPECT_LT(pulled, -1000.f);
  EXPECT_GT(pulled, -1400.f);
  EXPECT_GT(f.scroll->normalizedPosition(), 1.f);
  Up({0.f, -400.f});
  // One second is allowed for the spring back to the top.
  Frames(60);
  EXPECT_NEAR(f.content->position().y, -1000.f, 0.5f);
  EXPECT_NEAR(f.scroll->normalizedPosition(), 1.f, 1e-3f);

  f.scroll->SetMovementType(engine::ScrollMovement::Clamped);
  Down({0.f, 0.f});
  Frames();
  Move({0.f, -400.f});
  Frames();
  EXPECT_FLOAT_EQ(f.content->position().y, -1000.f);
  Up({0.f, -400.f});
  Frames();
  // Flung hard towards the bottom: it stops exactly there.
  Down({0.f, 0.f});
  Frames();
  // The finger covers 1500 of the 2000 units, so the last 500 have to come from inertia, which
  // must not carry the content past the end.
  for (int i = 1; i <= 5; ++i) {
    Move({0.f, 300.f * static_cast<float>(i)});
    Frames();
  }
  Up({0.f, 1500.f});
  Frames(300);
  EXPECT_FLOAT_EQ(f.scroll->normalizedPosition(), 0.f);
}

TEST_F(InteractionTest, AButtonInAListHandsALongDragToTheList) {
  ListFixture f = MakeList();
  Node* row = f.content->AddChild("Row0");
  row->SetPosition({0.f, 1400.f});  // at the viewport top area: world y = 400
  row->SetSize({800.f, 150.f});
  auto* button = row->AddComponent<engine::Button>();
  int clicks = 0;
  button->AddOnClick([&] { ++clicks; });

  // A short wobble is still a tap.
  Down({0.f, 400.f});
  Frames();
  Move({0.f, 405.f});
  Frames();
  Up({0.f, 405.f});
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(f.content->position().y, -1000.f);

  // A long drag scrolls the list and clicks nothing.
  Down({0.f, 400.f});
  Frames();
  // A move of 100 units is enough to make this a drag: the button gives up its press and the list
  // takes over the pointer.
  Move({0.f, 300.f});
  Frames();
  EXPECT_FALSE(button->pressed());
  EXPECT_TRUE(f.scroll->dragging());
  Move({0.f, 200.f});
  Frames();
  // The list was already at its top, so dragging down stretches it past the end and y falls below
  // -1000.
  EXPECT_LT(f.content->position().y, -1000.f);
  Up({0.f, 200.f});
  Frames();
  EXPECT_FALSE(f.scroll->dragging());
  // The one click is still the earlier tap.
  EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, PressesOutsideTheViewportDoNotReachTheRows) {
  ListFixture f = MakeList();
  Node* row = f.content->AddChild("Row9");
  row->SetPosition({0.f, -1400.f});  // world y = -2400: scrolled out of view
  row->SetSize({800.f, 150.f});
  auto* button = row->AddComponent<engine::Button>();
  int clicks = 0;
  button->AddOnClick([&] { ++clicks; });
  // The pointer is exactly over the row, but the viewport only spans y from -500 to 500, so the
  // press must not reach it.
  Down({0.f, -2400.f});
  Frames();
  Up({0.f, -2400.f});
  Frames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(InteractionTest, TheCanvasScalerSetsTheMatchAndFollowsItsRule) {
  Node* root = E().overlayRoot()->AddChild("SceneRoot");
  // The match given at construction is applied at once, without a frame.
  auto* scaler = root->AddComponent<engine::CanvasScaler>(engine::CanvasScaler::kMatchHeight);
  EXPECT_EQ(E().canvas().match(), 1.f);
  // A rule of the screen shape, re-applied each frame: a window made wider switches the fit.
  scaler->SetRule([](int w, int h) { return static_cast<float>(h) / static_cast<float>(w) >= 1.7666667f ? 0.f : 1.f; });
  // 1920 / 1080 is about 1.78 and passes the threshold, so the rule returns 0; it takes effect as
  // soon as it is set.
  EXPECT_EQ(E().canvas().match(), 0.f);  // 1080 x 1920
  // 1600 / 1200 is about 1.33, below the threshold. The new size is picked up by the next frame,
  // after which the height alone sets the scale.
  E().canvas().SetScreenSize(1200, 1600);
  Frames();
  EXPECT_EQ(E().canvas().match(), 1.f);
  EXPECT_FLOAT_EQ(E().canvas().DesignScale(), 1600.f / 1920.f);
}

}  // namespace
