/*
 * Checks how presses find their target, how a pressed component keeps the pointer, how pixels map
 * to design units and how application events are delivered. The input tests build rectangles out
 * of Pad components, send pointer calls in pixels, step the engine and compare what the pads wrote
 * to one shared log. That log grows across steps, so repeated taps go through TapAt, which empties
 * it first. The Canvas test needs no engine, and the event test keeps its own list of what was
 * heard.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Input.h"

namespace engine::testing {
namespace {

// A pressable rectangle that records what reaches it.
class Pad : public Component {
 public:
  // The log is borrowed from the fixture, so it must stay alive for as long as the pad can receive
  // pointer calls.
  explicit Pad(std::vector<std::string>* log) : log_(log) {}
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerMove(const PointerEvent& e) override { Add("move", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  Vec2 last;

 private:
  void Add(const char* what, const PointerEvent& e) {
    last = e.world;
    log_->push_back(node()->name() + "." + what);
  }
  std::vector<std::string>* log_;
};

class Clip : public Component {
 public:
  bool ClipsChildren() const override { return true; }
};

class InputTest : public EngineTest {
 protected:
  // The position is the centre of the rectangle: 400 by 400 at 0,0 covers -200 to 200 on both
  // axes. The expected hits in the tests rest on this.
  Node* AddPad(Node* parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->SetPosition(pos);
    n->SetSize(size);
    n->AddComponent<Pad>(&log);
    return n;
  }
  // Taps at a design-space point and returns the name of the node that got the press.
  std::string TapAt(Vec2 design) {
    log.clear();
    const Vec2 px = E().canvas().DesignToScreen(design);
    E().input().PointerDown(px);
    E().input().PointerUp(px);
    Step(1);
    // The suffix has 5 characters, so a longer entry is one that also holds a name: in Front.down
    // the last 5 match and Front is returned. Without any press the result is an empty string.
    for (const std::string& entry : log)
      if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".down") == 0)
        return entry.substr(0, entry.size() - 5);
    return "";
  }
  std::vector<std::string> log;
};

TEST_F(InputTest, PressGoesToTheTopmostHit) {
  Node* back = AddPad(root(), "Back", {0, 0}, {400, 400});
  AddPad(root(), "Front", {100, 0}, {200, 200});       // later sibling: drawn above Back
  Node* panel = AddPad(back, "Panel", {-100, 0}, {100, 100});  // child of Back: above its parent
  Node* hidden = AddPad(root(), "Hidden", {0, 0}, {1000, 1000});
  // Covers the first three points tapped below and comes after Back and Front, so it would win
  // them if inactive nodes took presses.
  hidden->SetActive(false);
  Node* plain = root()->AddChild("Plain");  // draws on top but handles nothing
  plain->SetSize({2000, 2000});
  Node* turned = AddPad(root(), "Turned", {0, 500}, {200, 20});
  turned->SetRotation(90.f);  // a tall thin bar now

  struct Case {
    Vec2 at;
    const char* expected;
  };
  // 150,0 lies in both Back and Front, and the later sibling wins. 0,590 hits Turned only because
  // the quarter turn makes it span 400 to 600 in y; 90,500 would have hit it unturned. 900,900 is
  // inside Plain, which reaches 1000, but Plain takes no presses.
  const Case cases[] = {
      {{150, 0}, "Front"},   {{-100, 0}, "Panel"}, {{-180, 150}, "Back"},
      {{0, 590}, "Turned"},  {{90, 500}, ""},      {{900, 900}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TapAt(c.at), c.expected) << c.at.x << "," << c.at.y;
  (void)panel;
}

TEST_F(InputTest, ClipKeepsPressesOutsideItFromItsChildren) {
  Node* view = AddPad(root(), "ScrollView", {0, 0}, {300, 300});
  view->AddComponent<Clip>();
  Node* content = view->AddChild("Content");
  AddPad(content, "Inside", {0, 0}, {100, 100});
  AddPad(content, "Outside", {0, 400}, {100, 100});  // scrolled out of the view
  EXPECT_EQ(TapAt({0, 0}), "Inside");
  // Outside spans 350 to 450 in y while the view ends at 150, so neither of them takes this press.
  EXPECT_EQ(TapAt({0, 400}), "");
  EXPECT_EQ(TapAt({120, 120}), "ScrollView");
}

TEST_F(InputTest, DialogsAndOverlayAreAboveTheScene) {
  AddPad(root(), "Board", {0, 0}, {1000, 1000});
  AddPad(E().scenes().ActiveScene()->dialogLayer(), "Dialog", {0, 0}, {500, 500});
  EXPECT_EQ(TapAt({0, 0}), "Dialog");
  AddPad(E().overlayRoot(), "AdBreak", {0, 0}, {100, 100});
  EXPECT_EQ(TapAt({0, 0}), "AdBreak");
  // Beyond AdBreak's 50 and Dialog's 250 but inside Board's 500: a higher layer blocks only where
  // its pads are.
  EXPECT_EQ(TapAt({300, 300}), "Board");
  // Takes design units, unlike PointerDown, which takes pixels.
  EXPECT_EQ(E().PointerTargetAt({0, 0})->node()->name(), "AdBreak");
}

TEST_F(InputTest, TopmostByNameIsTheLastDrawnActiveOne) {
  Node* first = root()->AddChild("Close");
  Node* inDialog = E().scenes().ActiveScene()->dialogLayer()->AddChild("Panel")->AddChild("Close");
  Node* hiddenLater = E().scenes().ActiveScene()->dialogLayer()->AddChild("Close");
  hiddenLater->SetActive(false);
  // The inactive Close comes later but is skipped. Find goes the other way and returns the first
  // one in draw order.
  EXPECT_EQ(E().FindTopmost("Close"), inDialog);
  EXPECT_EQ(E().Find("Close"), first);
  Node* overlay = E().overlayRoot()->AddChild("Close");
  EXPECT_EQ(E().FindTopmost("Close"), overlay);
  EXPECT_EQ(E().FindTopmost("Nothing"), nullptr);
}

TEST_F(InputTest, ThePressedComponentKeepsThePointer) {
  Node* piece = AddPad(root(), "Piece", {0, 0}, {100, 100});
  AddPad(root(), "Elsewhere", {500, 0}, {100, 100});
  auto px = [](Vec2 d) { return E().canvas().DesignToScreen(d); };
  E().input().PointerDown(px({0, 0}));
  Step(1);
  EXPECT_TRUE(E().input().PointerPressed());
  EXPECT_TRUE(E().input().PointerDownThisFrame());
  EXPECT_EQ(E().input().Captured(), piece->GetComponent<Pad>());
  // This point is over Elsewhere, yet the log must name only Piece: the target is chosen at the
  // press and kept until the release.
  E().input().PointerMove(px({500, 0}));
  Step(1);
  EXPECT_FALSE(E().input().PointerDownThisFrame());
  EXPECT_EQ(E().input().PointerPosition(), Vec2(500, 0));
  E().input().PointerUp(px({500, 0}));
  Step(1);
  EXPECT_TRUE(E().input().PointerUpThisFrame());
  EXPECT_FALSE(E().input().PointerPressed());
  const std::vector<std::string> expected = {"Piece.down", "Piece.move", "Piece.up"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(piece->GetComponent<Pad>()->last, Vec2(500, 0));
}

TEST_F(InputTest, DisabledInputReachesNobodyButEndsADragInProgress) {
  AddPad(root(), "Piece", {0, 0}, {100, 100});
  auto px = [](Vec2 d) { return E().canvas().DesignToScreen(d); };
  E().input().PointerDown(px({0, 0}));
  Step(1);
  E().input().SetEnabled(false);
  // The release comes with input already off and Piece still hears one up, so it isn't left in the
  // middle of a drag. The press after it must leave no entry.
  E().input().PointerUp(px({0, 0}));
  E().input().PointerDown(px({0, 0}));
  Step(1);
  EXPECT_FALSE(E().input().PointerPressed());
  const std::vector<std::string> expected = {"Piece.down", "Piece.up"};
  EXPECT_EQ(log, expected);
}

TEST_F(InputTest, DestroyedCaptureIsDropped) {
  Node* piece = AddPad(root(), "Piece", {0, 0}, {100, 100});
  auto px = [](Vec2 d) { return E().canvas().DesignToScreen(d); };
  E().input().PointerDown(px({0, 0}));
  Step(1);
  piece->Destroy();
  // Destruction waits for the end of the frame, so this step has to pass before the captured
  // component is really gone.
  Step(1);
  E().input().PointerMove(px({10, 0}));
  E().input().PointerUp(px({10, 0}));
  Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"Piece.down"});
}

TEST(Canvas, MapsPixelsToDesignUnits) {
  Canvas c;
  EXPECT_EQ(c.DesignScale(), 1.f);
  // Design space has its origin in the centre and y pointing up, so the top-left pixel is half of
  // 1080 to the left and half of 1920 above.
  EXPECT_EQ(c.ScreenToDesign(0, 0), Vec2(-540, 960));
  EXPECT_EQ(c.ScreenToDesign(540, 960), Vec2(0, 0));
  c.SetScreenSize(540, 960);  // the default window
  EXPECT_EQ(c.DesignScale(), 0.5f);
  EXPECT_EQ(c.ScreenToDesign(540, 0), Vec2(540, 960));
  EXPECT_EQ(c.DesignToScreen({540, -960}), Vec2(540, 960));
  // A wide tablet following the height shows more than the design width.
  c.SetScreenSize(1536, 2048);
  // Match 1 scales by height: 2048 / 1920 is about 1.067, and 1536 divided by that is 1440. Match
  // 0 scales by width: 1536 / 1080 is about 1.422, and 2048 divided by that is 1440 too.
  c.SetMatch(1.f);
  EXPECT_NEAR(c.VisibleDesignSize().x, 1440.f, 1e-3f);
  EXPECT_NEAR(c.VisibleDesignSize().y, 1920.f, 1e-3f);
  c.SetMatch(0.f);
  EXPECT_NEAR(c.VisibleDesignSize().y, 1440.f, 1e-3f);
  const Vec2 round = c.ScreenToDesign(c.DesignToScreen({123, -45}));
  EXPECT_NEAR(round.x, 123.f, 1e-3f);
  EXPECT_NEAR(round.y, -45.f, 1e-3f);
}

class EventsTest : public EngineTest {};

TEST_F(EventsTest, PostedEventsArriveInTheTickAndOwnersUnsubscribe) {
  std::vector<std::string> heard;
  // A plain object, not a node, so its subscriptions are ended by hand with UnsubscribeAll, while
  // the dialog's end with its node.
  struct Lifecycle {} service;
  Node* dialog = root()->AddChild("Dialog");
  E().events().Subscribe(&service, AppEvent::BackKey, [&] { heard.push_back("service back"); });
  E().events().Subscribe(dialog, AppEvent::BackKey, [&] {
    heard.push_back("dialog back");
    // Subscribing from a handler: hears the next event, not this one.
    E().events().Subscribe(nullptr, AppEvent::BackKey, [&] { heard.push_back("late"); });
  });
  E().events().Subscribe(&service, AppEvent::FocusLost, [&] { heard.push_back("focus lost"); });
  E().events().Post(AppEvent::BackKey);
  E().events().Post(AppEvent::FocusLost);
  EXPECT_TRUE(heard.empty());
  Step(1);
  const std::vector<std::string> first = {"service back", "dialog back", "focus lost"};
  EXPECT_EQ(heard, first);
  heard.clear();
  dialog->Destroy();
  E().events().UnsubscribeAll(&service);
  Step(1);
  // Emit runs the handlers at once, where Post waits for the tick. Only the handler added during
  // the first BackKey is left to hear it.
  E().events().Emit(AppEvent::BackKey);
  EXPECT_EQ(heard, std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace engine::testing
