/*
 * Pins down the node tree: lookup, sibling order, transforms, activity, the order of component
 * calls, and what a destroyed node takes with it. The life-cycle tests hang Probe components on
 * nodes, step the engine and compare the journal, whose entries read name.event. Destroy leaves
 * the node in place until the end of the frame, so a test steps once before it looks for the
 * effect. Tweens, timers and subscriptions owned by a destroyed node or its components must go
 * with it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Tween.h"

namespace engine::testing {
namespace {

class NodeTest : public EngineTest {
 protected:
  Journal journal;
};

TEST_F(NodeTest, FindByNameAndPath) {
  Node* header = root()->AddChild("Header");
  Node* amount = header->AddChild("AmountText");
  Node* other = root()->AddChild("Other");
  Node* deepAmount = other->AddChild("Deep")->AddChild("AmountText");
  EXPECT_EQ(root()->FindChild("Header"), header);
  EXPECT_EQ(root()->FindChild("AmountText"), nullptr);
  EXPECT_EQ(root()->Find("AmountText"), amount);  // the first in draw order
  EXPECT_EQ(root()->FindPath("Other/Deep/AmountText"), deepAmount);
  EXPECT_EQ(root()->FindPath("Header/Missing"), nullptr);
  // Root goes past root() to the scene's top node, which also holds the dialog layer.
  EXPECT_EQ(amount->Root(), E().scenes().ActiveScene()->top());
}

TEST_F(NodeTest, SiblingOrder) {
  Node* a = root()->AddChild("A");
  Node* b = root()->AddChild("B");
  Node* c = root()->AddChild("C");
  // The order goes from A B C to B C A here, back to A B C, then to A C B once C moves to index 1.
  a->SetAsLastSibling();
  EXPECT_EQ(root()->Child(0), b);
  EXPECT_EQ(root()->Child(2), a);
  EXPECT_EQ(a->SiblingIndex(), 2);
  a->SetAsFirstSibling();
  EXPECT_EQ(root()->Child(0), a);
  c->SetSiblingIndex(1);
  EXPECT_EQ(root()->Child(1), c);
  EXPECT_EQ(root()->Child(2), b);
  b->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(root()->Child(2), b);
}

TEST_F(NodeTest, TransformsAndReparentingKeepTheScreenPosition) {
  Node* board = root()->AddChild("Board");
  board->SetPosition({100, 50});
  board->SetScale(2.f);
  board->SetRotation(90.f);
  Node* cell = board->AddChild("Cell");
  cell->SetPosition({10, 0});
  cell->SetSize({20, 10});
  // Scale, then turn, then shift: 10,0 doubles to 20,0, the quarter turn makes it 0,20, and adding
  // the board's 100,50 gives 100,70.
  const Vec2 world = cell->WorldPosition();
  EXPECT_NEAR(world.x, 100.f, 1e-4f);
  EXPECT_NEAR(world.y, 70.f, 1e-4f);
  const Rect r = cell->WorldRect();  // turned a quarter and doubled: 20 wide, 40 high
  EXPECT_NEAR(r.size.x, 20.f, 1e-3f);
  EXPECT_NEAR(r.size.y, 40.f, 1e-3f);
  EXPECT_NEAR(cell->WorldToLocal(cell->LocalToWorld({3, 4})).y, 4.f, 1e-4f);

  Node* layer = root()->AddChild("Layer");
  layer->SetPosition({-40, 0});
  // With true the world transform is kept, so the local values have to change: under an unturned
  // layer at -40,0 the cell's local position becomes 140,70, with rotation 90 and scale 2.
  cell->SetParent(layer, true);
  EXPECT_EQ(cell->parent(), layer);
  EXPECT_EQ(board->ChildCount(), 0u);
  EXPECT_NEAR(cell->WorldPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(cell->WorldPosition().y, 70.f, 1e-3f);
  EXPECT_NEAR(cell->rotation(), 90.f, 1e-3f);
  EXPECT_NEAR(cell->WorldScale().x, 2.f, 1e-4f);

  // The refused move below is expected, so log output is off around it. The switch isn't part of
  // the fixture and has to be set back by hand.
  SetLogToStderr(false);
  board->SetParent(cell);  // under a node that is not its descendant: fine
  layer->SetParent(cell);  // under its own child: refused
  SetLogToStderr(true);
  EXPECT_EQ(layer->parent(), root());
  EXPECT_EQ(board->parent(), cell);
}

TEST_F(NodeTest, EffectiveAlphaAndActivity) {
  Node* panel = root()->AddChild("Panel");
  Node* label = panel->AddChild("Label");
  panel->SetAlpha(0.5f);
  label->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(label->EffectiveAlpha(), 0.25f);
  panel->SetActive(false);
  // A node's own flag doesn't change when its parent is switched off; ActiveInHierarchy is what
  // takes the parents into account.
  EXPECT_TRUE(label->active());
  EXPECT_FALSE(label->ActiveInHierarchy());
}

TEST_F(NodeTest, StartComesBeforeTheFirstUpdateAndInactiveNodesRest) {
  Node* n = root()->AddChild("N");
  Probe* p = n->AddComponent<Probe>(&journal, "p");
  // Awake runs inside AddComponent, before any step and even on an inactive node, as h.awake shows
  // below. Start waits for the first frame in which the node is active.
  EXPECT_EQ(journal.entries, std::vector<std::string>{"p.awake"});
  Node* hidden = root()->AddChild("Hidden");
  hidden->SetActive(false);
  Probe* h = hidden->AddComponent<Probe>(&journal, "h");
  Step(3);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(h->updates, 0);
  EXPECT_FALSE(h->started());
  hidden->SetActive(true);
  Step(1);
  EXPECT_EQ(h->updates, 1);
  const std::vector<std::string> expected = {"p.awake", "h.awake", "p.start", "h.start"};
  EXPECT_EQ(journal.entries, expected);
}

TEST_F(NodeTest, WhatIsAddedDuringAnUpdateStartsNextFrame) {
  Node* spawner = root()->AddChild("Spawner");
  Probe* p = spawner->AddComponent<Probe>(&journal, "spawner");
  Probe* spawned = nullptr;
  p->onUpdate = [&] {
    // Without this the second frame would spawn everything again, and spawned would point at a
    // newer component that has no updates yet.
    if (spawned) return;
    // New nodes and components change the lists being walked.
    for (int i = 0; i < 50; ++i) root()->AddChild("Filler" + std::to_string(i));
    spawned = root()->AddChild("Child")->AddComponent<Probe>(&journal, "child");
    spawner->AddComponent<Probe>(&journal, "second");
  };
  Step(1);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->updates, 0);
  Step(1);
  EXPECT_EQ(spawned->updates, 1);
  // Two Probes sit on this node by now; the lookup gives the first one added.
  EXPECT_EQ(spawner->GetComponent<Probe>(), p);
}

TEST_F(NodeTest, DestroyIsDeferredAndTakesTheSubtreeChildrenFirst) {
  Node* dialog = root()->AddChild("Dialog");
  Node* panel = dialog->AddChild("Panel");
  dialog->AddComponent<Probe>(&journal, "dialog");
  panel->AddComponent<Probe>(&journal, "panel");
  panel->AddChild("Button")->AddComponent<Probe>(&journal, "button");
  Step(1);
  journal.entries.clear();

  Probe* killer = root()->AddChild("Killer")->AddComponent<Probe>(&journal, "killer");
  bool seenAfterDestroy = false;
  killer->onUpdate = [&] {
    // Once the dialog is gone the captured pointers dangle, so a later frame must not reach the
    // calls below.
    if (!root()->FindChild("Dialog")) return;
    dialog->Destroy();
    dialog->Destroy();  // twice is fine
    panel->Destroy();   // and so is a descendant of a destroyed node
    seenAfterDestroy = root()->Find("Button") != nullptr;
  };
  Step(1);
  EXPECT_TRUE(seenAfterDestroy);  // still there for the rest of the frame
  EXPECT_EQ(root()->FindChild("Dialog"), nullptr);
  // One destroy entry per component, although the dialog was destroyed twice and the panel both by
  // itself and through its parent.
  const std::vector<std::string> expected = {"killer.awake", "killer.start", "button.destroy", "panel.destroy",
                                             "dialog.destroy"};
  EXPECT_EQ(journal.entries, expected);
}

TEST_F(NodeTest, DestroyCancelsTweensAndCallsOfTheWholeSubtree) {
  Node* bottle = root()->AddChild("Bottle");
  Node* ball = bottle->AddChild("Ball");
  Probe* probe = ball->AddComponent<Probe>(&journal, "ball");
  int ran = 0;
  Tweens::LocalMoveY(ball, 100.f, 1.f);
  Tweens::Counter(0, 1, 1.f, [](float) {}).SetId(bottle);  // owned through its id
  Tweens::Sequence().SetTarget(probe).AppendInterval(0.5f).AppendCallback([&] { ++ran; });
  E().scheduler().After(probe, 0.5f, [&] { ++ran; });
  E().scheduler().Schedule(ball, "Shine", 0.5f, [&] { ++ran; });
  E().events().Subscribe(probe, AppEvent::BackKey, [&] { ++ran; });
  Node* keeper = root()->AddChild("Keeper");
  Tweens::Fade(keeper, 0.f, 1.f);
  Step(1);
  // Four: the move on the ball, the counter, the sequence, which counts as one, and the keeper's
  // fade. Only the last belongs to something outside the bottle's subtree.
  EXPECT_EQ(E().tweens().ActiveCount(), 4);
  bottle->Destroy();
  Step(1);
  EXPECT_EQ(E().tweens().ActiveCount(), 1);
  EXPECT_EQ(E().scheduler().PendingCount(), 0u);
  EXPECT_EQ(E().events().SubscriberCount(AppEvent::BackKey), 0u);
  E().events().Emit(AppEvent::BackKey);
  // Long enough to pass the 0.5 s at which the sequence and both timers would have called back.
  Wait(1.f);
  EXPECT_EQ(ran, 0);
}

TEST_F(NodeTest, ACallbackOwnerSeenThroughAnotherBaseIsStillGuarded) {
  struct Callback {
    virtual ~Callback() = default;
  };
  // The interface comes first, so `this` is not at the address of the Component.
  struct Dialog : Callback, Component {
    void Start() override {
      // The id and the owner are given as a Dialog pointer, whose address differs from that of the
      // Component inside it.
      Tweens::Counter(0, 1, 5.f, [this](float v) { value = v; }).SetId(this);
      E().scheduler().After(this, 0.5f, [this] { value = -1.f; });
    }
    float value = 0.f;
  };
  Node* n = root()->AddChild("Dialog");
  Dialog* d = n->AddComponent<Dialog>();
  // Makes sure one object really has two addresses here. If they were equal, the test would pass
  // without trying the case in its name.
  ASSERT_NE(static_cast<const void*>(d), static_cast<const void*>(static_cast<Component*>(d)));
  Step(1);
  EXPECT_TRUE(Tweens::IsTweening(d));
  n->Destroy();
  Step(1);
  Wait(1.f);  // neither the counter nor the timer may touch the freed dialog
  EXPECT_EQ(E().tweens().ActiveCount(), 0);
  EXPECT_EQ(E().scheduler().PendingCount(), 0u);
  EXPECT_FALSE(E().scheduler().IsScheduled(d, "Later"));  // asking about a dead owner is harmless
}

TEST_F(NodeTest, OnDestroyMayDestroyOthersAndFreeingATreeTearsItDown) {
  Node* a = root()->AddChild("A");
  Node* b = root()->AddChild("B");
  Probe* pa = a->AddComponent<Probe>(&journal, "a");
  b->AddComponent<Probe>(&journal, "b");
  struct Chain : Component {
    Node* next = nullptr;
    // Runs while A is being torn down, so B is marked in the middle of the clean-up, and the
    // single step below has to remove both.
    void OnDestroy() override { next->Destroy(); }
  };
  a->AddComponent<Chain>()->next = b;
  (void)pa;
  a->Destroy();
  Step(1);
  EXPECT_EQ(root()->ChildCount(), 0u);

  // A tree owned outside the scene, freed without Destroy: its components still hear it.
  journal.entries.clear();
  int ran = 0;
  {
    // The unique_ptr owns the tree, so leaving this block frees it at once, with the timer and the
    // tween still waiting. The 0.2 s wait after it goes past their 0.1 s.
    auto loose = std::make_unique<Node>("Loose");
    loose->AddChild("Kid")->AddComponent<Probe>(&journal, "kid");
    E().scheduler().After(loose.get(), 0.1f, [&] { ++ran; });
    Tweens::Fade(loose.get(), 0.f, 0.1f).OnComplete([&] { ++ran; });
  }
  Wait(0.2f);
  EXPECT_EQ(ran, 0);
  const std::vector<std::string> expected = {"kid.awake", "kid.destroy"};
  EXPECT_EQ(journal.entries, expected);
}

}  // namespace
}  // namespace engine::testing
