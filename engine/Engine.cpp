#include "engine/Engine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Set once the engine object is being torn down at process exit: nodes freed after that point
// (by static owners) only mark themselves, they must not reach into a dead engine.
bool g_engineGone = false;

constexpr const char* kOverlayName = "Overlay";
// Destroys queued by OnDestroy handlers are run in the same flush; a handler that keeps
// creating and destroying nodes would otherwise never let the frame end.
constexpr int kMaxDestroyPasses = 32;

// Active and not destroyed, up to the root.
bool IsLiveInHierarchy(const Node* n) {
  for (; n; n = n->parent())
    if (!n->active() || n->destroyed()) return false;
  return true;
}

}  // namespace

Engine& Engine::Get() {
  static Engine instance;
  return instance;
}

Engine::Engine()
    : clock_(std::make_unique<VirtualClock>()), overlay_(std::make_unique<Node>(kOverlayName)) {}

Engine::~Engine() {
  // Free the trees while every part of the engine is still alive, so OnDestroy handlers and the
  // cancellation of what they owned run normally.
  scenes_.Reset();
  overlay_.reset();
  g_engineGone = true;
}

void Engine::SetClock(std::unique_ptr<WallClock> clock) {
  if (clock) clock_ = std::move(clock);
}

int Engine::RootCount() const { return (scenes_.ActiveScene() ? 1 : 0) + (overlay_ ? 1 : 0); }

Node* Engine::RootAt(int index) const {
  Scene* scene = scenes_.ActiveScene();
  if (scene) {
    if (index == 0) return scene->top();
    --index;
  }
  return index == 0 ? overlay_.get() : nullptr;
}

Component* Engine::PointerTargetAt(Vec2 world) {
  GatherRoots();
  return InputRouter::FindTarget(roots_, RootCount(), world);
}

Node* Engine::Find(std::string_view name) const {
  for (int r = 0, n = RootCount(); r < n; ++r) {
    Node* root = RootAt(r);
    if (root->name() == name) return root;
    if (Node* hit = root->Find(name)) return hit;
  }
  return nullptr;
}

namespace {
// Reverse draw order: later siblings first, children before their parent.
Node* FindTopmostIn(Node* node, std::string_view name) {
  if (!node->active() || node->destroyed()) return nullptr;
  const auto& children = node->children();
  for (size_t i = children.size(); i-- > 0;)
    if (Node* hit = FindTopmostIn(children[i].get(), name)) return hit;
  return node->name() == name ? node : nullptr;
}
}  // namespace

Node* Engine::FindTopmost(std::string_view name) const {
  for (int r = RootCount(); r-- > 0;)
    if (Node* hit = FindTopmostIn(RootAt(r), name)) return hit;
  return nullptr;
}

void Engine::GatherRoots() {
  const int n = RootCount();
  for (int i = 0; i < 2; ++i) roots_[i] = i < n ? RootAt(i) : nullptr;
}

void Engine::Tick(float realDeltaSeconds) {
  time_.BeginFrame(realDeltaSeconds);
  clock_->OnFrame(time_.unscaledDeltaTime());
  scheduler_.SetNow(time_.time(), time_.unscaledTime(), time_.frameCount());
  scenes_.ApplyPending();
  GatherRoots();
  input_.Dispatch(canvas_, roots_, RootCount());
  events_.DispatchQueued();
  RunUpdates();
  scheduler_.RunFrameStart(time_.frameCount());
  scheduler_.RunTimers(time_.time(), time_.unscaledTime());
  tweens_.Update(time_.deltaTime(), time_.unscaledDeltaTime());
  scheduler_.RunEndOfFrame();
  FlushDestroyed();
}

void Engine::RunUpdates() {
  // Snapshot first: components added while updating (new nodes, new components) are not in the
  // list and start next frame; nothing in the list can be freed before the end of the frame
  // because destruction is deferred.
  updateList_.clear();
  for (int r = 0, n = RootCount(); r < n; ++r) {
    walkStack_.clear();
    walkStack_.push_back(RootAt(r));
    while (!walkStack_.empty()) {
      Node* node = walkStack_.back();
      walkStack_.pop_back();
      if (!node->active_ || node->destroyed_) continue;
      for (const auto& c : node->components_)
        if (c->enabled_) updateList_.push_back(c.get());
      // Reverse push so the walk is in sibling (draw) order.
      for (size_t i = node->children_.size(); i-- > 0;) walkStack_.push_back(node->children_[i].get());
    }
  }
  const float dt = time_.deltaTime();
  for (Component* c : updateList_) {
    // Something earlier in the frame may have disabled, deactivated or destroyed it.
    if (!c->enabled_ || !IsLiveInHierarchy(c->node_)) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!c->enabled_ || !IsLiveInHierarchy(c->node_)) continue;
    }
    c->Update(dt);
  }
}

void Engine::Draw(Renderer& renderer) {
  const Transform2D identity;
  // A draw that meets many new sprites at once is preceded by a pass that only gathers them,
  // so that they are rasterised side by side rather than one after another.
  const auto drawGathered = [&renderer](const auto& draw) {
    renderer.BeginGathering();
    draw();
    renderer.EndGathering();
    draw();
  };
  // A scene built in the background is drawn once before it shows, and that picture thrown
  // away: its sprites are rasterised and baked in a frame of the scene before it (the loading
  // scene, which stands still) rather than in its own first frame, which would hitch.
  if (Scene* next = scenes_.TakeSceneToDrawAhead()) {
    drawGathered([&] { DrawNode(renderer, next->top(), identity, 1.f); });
    renderer.DiscardDrawn();
  }
  const auto drawRoots = [&] {
    for (int r = 0, n = RootCount(); r < n; ++r) DrawNode(renderer, RootAt(r), identity, 1.f);
  };
  // A scene's first frame: what it made in its Start (a level's board) is new to the caches.
  if (scenes_.TakeFirstDrawOfActive()) {
    drawGathered(drawRoots);
  } else {
    drawRoots();
  }
}

void Engine::DrawNode(Renderer& renderer, Node* node, const Transform2D& parentWorld, float parentAlpha) {
  if (!node->active_ || node->destroyed_) return;
  DrawState state;
  state.world = parentWorld * node->LocalTransform();
  state.alpha = parentAlpha * node->alpha_;
  auto& comps = node->components_;
  for (const auto& c : comps)
    if (c->enabled_) c->Draw(renderer, state);
  for (const auto& c : comps)
    if (c->enabled_) c->BeginChildren(renderer, state);
  for (size_t i = 0; i < node->children_.size(); ++i)
    DrawNode(renderer, node->children_[i].get(), state.world, state.alpha);
  for (size_t i = comps.size(); i-- > 0;)
    if (comps[i]->enabled_) comps[i]->EndChildren(renderer, state);
}

void Engine::QueueDestroy(Node* node) {
  if (node) destroyQueue_.emplace_back(node);
}

void Engine::FlushDestroyed() {
  for (int pass = 0; !destroyQueue_.empty(); ++pass) {
    if (pass == kMaxDestroyPasses) {
      Log(LogLevel::Error, "Destroy: OnDestroy handlers keep destroying nodes; %zu left for next frame",
          destroyQueue_.size());
      return;
    }
    destroyBatch_.swap(destroyQueue_);
    for (const WeakRef<Node>& ref : destroyBatch_) {
      Node* node = ref.get();
      if (!node || node->tornDown_) continue;
      Teardown(node);
      // A root (a scene's top node, the overlay) belongs to its owner, which frees it.
      if (node->parent_) std::unique_ptr<Node> freed = node->DetachFromParent();
    }
    destroyBatch_.clear();
  }
}

void Engine::CollectSubtree(Node* node, std::vector<Node*>& out) {
  // Post-order (children first), without recursion.
  const size_t base = out.size();
  out.push_back(node);
  for (size_t i = base; i < out.size(); ++i)
    for (const auto& c : out[i]->children_) out.push_back(c.get());
  // Breadth-first order reversed puts every child before its parent.
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(base), out.end());
}

void Engine::Teardown(Node* node) {
  // OnDestroy may free a node synchronously (a component owning a detached tree), which
  // re-enters here; only the outermost call uses the shared buffer.
  static int depth = 0;
  std::vector<Node*> local;
  std::vector<Node*>& nodes = depth == 0 ? teardownNodes_ : local;
  ++depth;
  const size_t base = nodes.size();
  CollectSubtree(node, nodes);
  for (size_t i = base; i < nodes.size(); ++i) {
    Node* n = nodes[i];
    if (n->tornDown_) continue;
    n->tornDown_ = true;
    n->destroyed_ = true;
    // By index: a handler may add components to its own node.
    for (size_t k = 0; k < n->components_.size(); ++k) n->components_[k]->OnDestroy();
  }
  // Everything the subtree owned goes with it: tweens by target or id, delayed calls and
  // event subscriptions by owner.
  std::vector<const void*> localOwners;
  std::vector<const void*>& owners = depth == 1 ? teardownOwners_ : localOwners;
  owners.clear();
  for (size_t i = base; i < nodes.size(); ++i) {
    Node* n = nodes[i];
    owners.push_back(n);
    for (const auto& c : n->components_) owners.push_back(c.get());
  }
  std::sort(owners.begin(), owners.end());
  tweens_.KillOwnedBy(owners);
  scheduler_.CancelOwnedBy(owners);
  events_.UnsubscribeOwnedBy(owners);
  owners.clear();
  nodes.resize(base);
  --depth;
}

void Engine::TeardownBeforeFree(Node* node) {
  if (g_engineGone) {
    node->tornDown_ = true;
    return;
  }
  Get().Teardown(node);
}

void Engine::Reset() {
  // Drop the pending work first so that freeing the trees runs no stale callbacks, then again
  // for whatever their OnDestroy handlers started.
  tweens_.Clear();
  scheduler_.Clear();
  events_.Clear();
  scenes_.Reset();
  overlay_ = std::make_unique<Node>(kOverlayName);
  destroyQueue_.clear();
  tweens_.Clear();
  scheduler_.Clear();
  events_.Clear();
  input_.Clear();
  time_.Reset();
  scheduler_.SetNow(0.0, 0.0, 0);
  clock_ = std::make_unique<VirtualClock>();
  random_.Seed(Random::kDefaultSeed);
  canvas_.Reset();
}

}  // namespace engine
