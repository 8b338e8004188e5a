#pragma once
// The process-wide runtime: frame time and the wall clock, the active scene and the persistent
// overlay, tweens, delayed calls, input and app events, the random source and the canvas, and
// the frame loop that drives them.
//
// One Tick runs, in this order:
//   1. time advances (scaled delta = real delta x time scale; unscaled = real delta) and the
//      wall clock is told about the frame;
//   2. a pending scene change is applied;
//   3. queued input is dispatched, then queued app events (back key, focus, pause);
//   4. components on active nodes get Start (once, before their first Update) and Update:
//      the scene first, then the overlay; a node or component added during this step starts on
//      the next frame;
//   5. "next frame" calls queued before this frame, then timers (After, Schedule);
//   6. tweens;
//   7. end-of-frame calls;
//   8. deferred destroys.
// A node destroyed during a frame stops updating at once and is freed in step 8.
// Draw walks the scene, then the overlay, in sibling order.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Trackable.h"
#include "engine/Tween.h"

namespace engine {

class Renderer;

class Engine {
 public:
  static Engine& Get();

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of real time. See the order above.
  void Tick(float realDeltaSeconds);
  void Draw(Renderer& renderer);

  Time& time() { return time_; }
  WallClock& clock() { return *clock_; }
  // Replaces the wall clock (the desktop installs a SystemClock, headless a VirtualClock).
  void SetClock(std::unique_ptr<WallClock> clock);
  SceneManager& scenes() { return scenes_; }
  TweenManager& tweens() { return tweens_; }
  Scheduler& scheduler() { return scheduler_; }
  InputRouter& input() { return input_; }
  EventHub& events() { return events_; }
  Random& random() { return random_; }
  Canvas& canvas() { return canvas_; }
  // Nodes here live across scene changes and draw above every scene (ad breaks, app toasts).
  Node* overlayRoot() { return overlay_.get(); }

  // The roots the frame walks, in draw order: the active scene's top node (if any), then the
  // overlay root.
  int RootCount() const;
  Node* RootAt(int index) const;
  // The component a press at this design-space point would reach (what a tap there hits).
  Component* PointerTargetAt(Vec2 world);
  // The first node with this name in draw order over the scene and the overlay.
  Node* Find(std::string_view name) const;
  // The topmost active node with this name: the last one drawn (dialogs and the overlay
  // included), which is what a tap on that name means.
  Node* FindTopmost(std::string_view name) const;

  // Queues a node for destruction at the end of the frame (Node::Destroy calls this).
  void QueueDestroy(Node* node);
  // Runs the queued destroys now (the end of Tick does this; tests between ticks may too).
  void FlushDestroyed();

  // Drops every scene, registration, overlay child, tween, timer and subscription, and resets
  // time, the clock (virtual, default start) and the random source. For tests.
  void Reset();

  // Internal: a node is about to be freed (its destructor). Runs OnDestroy on the subtree and
  // cancels what it owned, unless the engine already did.
  static void TeardownBeforeFree(Node* node);

 private:
  Engine();
  ~Engine();

  void Teardown(Node* node);
  void CollectSubtree(Node* node, std::vector<Node*>& out);
  void RunUpdates();
  void DrawNode(Renderer& renderer, Node* node, const Transform2D& parentWorld, float parentAlpha);

  void GatherRoots();

  Time time_;
  std::unique_ptr<WallClock> clock_;
  TweenManager tweens_;
  Scheduler scheduler_;
  EventHub events_;
  InputRouter input_;
  Random random_;
  Canvas canvas_;
  // Declared after the services above so that scene nodes, freed first, can still cancel what
  // they own.
  SceneManager scenes_;
  std::unique_ptr<Node> overlay_;
  std::vector<WeakRef<Node>> destroyQueue_;
  std::vector<WeakRef<Node>> destroyBatch_;
  // Reused buffers so that a frame allocates nothing once warmed up.
  std::vector<Component*> updateList_;
  std::vector<Node*> walkStack_;
  std::vector<Node*> teardownNodes_;
  std::vector<const void*> teardownOwners_;
  Node* roots_[2] = {nullptr, nullptr};
};

// Short form for game code: engine::E().time().deltaTime().
inline Engine& E() { return Engine::Get(); }

}  // namespace engine
