/*
 * Routes queued pointer, key and wheel input to components, and app events to subscribers.
 * Dispatch handles pointers, then keys, then wheels, finding receivers by walking the node trees
 * from the topmost root. A press fixes its receiver in the pointer's state, which later moves and
 * the release use without a new hit test. Each queue is swapped with a second vector before
 * delivery, so what a handler adds to that same queue waits for its next turn.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// ------------------------------------------------------------------------------ InputRouter

void InputRouter::Queue(Type type, Vec2 screen, int pointerId) {
  // The id later indexes pointers_ without another check, so only 0 to 9 may enter the queue.
  if (pointerId < 0 || pointerId >= kMaxPointers) {
    Log(LogLevel::Warning, "Input: pointer id %d is outside 0..%d; ignored", pointerId, kMaxPointers - 1);
    return;
  }
  queue_.push_back({type, pointerId, screen});
}

const InputRouter::PointerState* InputRouter::State(int pointerId) const {
  if (pointerId < 0 || pointerId >= kMaxPointers) return nullptr;
  return &pointers_[static_cast<size_t>(pointerId)];
}

bool InputRouter::PointerPressed(int id) const {
  const PointerState* s = State(id);
  return s && s->pressed;
}
bool InputRouter::PointerDownThisFrame(int id) const {
  const PointerState* s = State(id);
  return s && s->downThisFrame;
}
bool InputRouter::PointerUpThisFrame(int id) const {
  const PointerState* s = State(id);
  return s && s->upThisFrame;
}
Vec2 InputRouter::PointerPosition(int id) const {
  const PointerState* s = State(id);
  return s ? s->world : Vec2{};
}
Vec2 InputRouter::PointerScreenPosition(int id) const {
  const PointerState* s = State(id);
  return s ? s->screen : Vec2{};
}
Component* InputRouter::Captured(int id) const {
  const PointerState* s = State(id);
  return s ? s->capture.get() : nullptr;
}

Component* InputRouter::HitNode(Node* node, Vec2 world) {
  if (!node->active() || node->destroyed()) return nullptr;
  const auto& comps = node->components();
  bool childrenReachable = true;
  // One clipping component whose node rectangle misses the point hides the whole subtree, but this
  // node's own components are still tested below.
  for (const auto& c : comps) {
    // The plain rectangle test, not an override: a clip area is the node's rectangle.
    if (c->enabled() && c->ClipsChildren() && !c->Component::HitTest(world)) {
      childrenReachable = false;
      break;
    }
  }
  if (childrenReachable) {
    const auto& children = node->children();
    for (size_t i = children.size(); i-- > 0;)
      if (Component* hit = HitNode(children[i].get(), world)) return hit;
  }
  for (const auto& c : comps)
    if (c->enabled() && c->HandlesPointer() && c->HitTest(world)) return c.get();
  return nullptr;
}

Component* InputRouter::FindTarget(Node* const* roots, int rootCount, Vec2 world) {
  // With the scene at 0 and the overlay at 1, r runs 1 then 0, so an overlay hit wins.
  for (int r = rootCount; r-- > 0;)
    if (roots[r])
      if (Component* hit = HitNode(roots[r], world)) return hit;
  return nullptr;
}

namespace {

// Topmost first: the last child before the earlier ones, children before their parent.
template <class Visit>
bool WalkTopmostFirst(Node* node, const Visit& visit) {
  // A visitor that returns true ends the whole walk; DescribeKeys returns false so that it reaches
  // every enabled component on active nodes.
  if (!node->active() || node->destroyed()) return false;
  const auto& children = node->children();
  for (size_t i = children.size(); i-- > 0;)
    if (WalkTopmostFirst(children[i].get(), visit)) return true;
  for (const auto& c : node->components())
    if (c->enabled() && visit(*c)) return true;
  return false;
}

}  // namespace

bool InputRouter::OfferKey(Node* const* roots, int rootCount, const KeyPress& key) {
  for (int r = rootCount; r-- > 0;)
    if (roots[r] && WalkTopmostFirst(roots[r], [&](Component& c) { return c.OnKey(key); })) return true;
  return false;
}

std::vector<KeyHelp> InputRouter::DescribeKeys(Node* const* roots, int rootCount) {
  std::vector<KeyHelp> lines;
  for (int r = rootCount; r-- > 0;)
    if (roots[r]) WalkTopmostFirst(roots[r], [&](Component& c) {
        c.DescribeKeys(lines);
        return false;
      });
  return lines;
}

void InputRouter::Dispatch(const Canvas& canvas, Node* const* roots, int rootCount) {
  DispatchPointers(canvas, roots, rootCount);
  DispatchKeys(canvas, roots, rootCount);
}

void InputRouter::DispatchKeys(const Canvas& canvas, Node* const* roots, int rootCount) {
  if (!keys_.empty()) {
    dispatchingKeys_.swap(keys_);
    for (const KeyPress& key : dispatchingKeys_) {
      // With routing disabled the key skips the components and goes straight to the unhandled
      // handler.
      if (enabled_ && OfferKey(roots, rootCount, key)) continue;
      if (unhandledKey_) unhandledKey_(key);
    }
    dispatchingKeys_.clear();
  }
  if (!wheels_.empty()) {
    dispatchingWheels_.swap(wheels_);
    for (const QueuedWheel& w : dispatchingWheels_) {
      // Unlike keys, wheel input is dropped while routing is disabled.
      if (!enabled_) continue;
      // From what a press there would reach up through its parents: a list under a button
      // scrolls.
      Component* target = FindTarget(roots, rootCount, canvas.ScreenToDesign(w.screen));
      // The start is the component a press would hit, so a wheel over a spot where no component
      // takes the pointer goes nowhere.
      for (Node* n = target ? target->node() : nullptr; n; n = n->parent()) {
        bool taken = false;
        for (const auto& c : n->components())
          if (c->enabled() && c->OnWheel(w.notches)) {
            taken = true;
            break;
          }
        if (taken) break;
      }
    }
    dispatchingWheels_.clear();
  }
}

void InputRouter::DispatchPointers(const Canvas& canvas, Node* const* roots, int rootCount) {
  // Cleared before the empty check, so these flags last for one dispatch even when no input
  // follows.
  for (PointerState& s : pointers_) s.downThisFrame = s.upThisFrame = false;
  if (queue_.empty()) return;
  dispatching_.swap(queue_);  // handlers may queue more: those wait for the next frame
  for (const Queued& q : dispatching_) {
    PointerState& s = pointers_[static_cast<size_t>(q.pointerId)];
    PointerEvent e;
    e.pointerId = q.pointerId;
    e.screen = q.screen;
    e.world = canvas.ScreenToDesign(q.screen);
    switch (q.type) {
      case Type::Down: {
        if (Component* old = s.capture.get()) {
          // The release of the previous press never came: end it before the new one.
          s.capture = WeakRef<Component>();
          // The capture is already cleared, so Captured is null inside this call, and the event
          // carries the new press's position.
          old->OnPointerUp(e);
        }
        s.screen = e.screen;
        s.world = e.world;
        if (!enabled_) break;
        s.pressed = true;
        s.downThisFrame = true;
        if (Component* target = FindTarget(roots, rootCount, e.world)) {
          // Set before the call so that Captured already names this component inside its
          // OnPointerDown.
          s.capture = WeakRef<Component>(target);
          target->OnPointerDown(e);
        }
        break;
      }
      case Type::Move:
        s.screen = e.screen;
        s.world = e.world;
        if (Component* c = s.capture.get()) c->OnPointerMove(e);
        break;
      case Type::Up: {
        s.screen = e.screen;
        s.world = e.world;
        // A release counts only after an accepted press. Down and Up in one dispatch leave both
        // frame flags true and pressed false.
        if (s.pressed) s.upThisFrame = true;
        s.pressed = false;
        Component* c = s.capture.get();
        s.capture = WeakRef<Component>();
        if (c) c->OnPointerUp(e);
        break;
      }
    }
  }
  dispatching_.clear();
}

void InputRouter::Clear() {
  queue_.clear();
  dispatching_.clear();
  keys_.clear();
  dispatchingKeys_.clear();
  wheels_.clear();
  dispatchingWheels_.clear();
  unhandledKey_ = nullptr;
  // Captured components are forgotten without an OnPointerUp.
  pointers_ = {};
  enabled_ = true;
}

// --------------------------------------------------------------------------------- EventHub

const char* AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::BackKey: return "back";
    case AppEvent::FocusGained: return "focus-gained";
    case AppEvent::FocusLost: return "focus-lost";
    case AppEvent::Pause: return "pause";
    case AppEvent::Resume: return "resume";
    case AppEvent::QuitRequest: return "quit";
  }
  return "?";
}

EventHub::SubscriptionId EventHub::Add(Sub s, AppEvent event, Fn fn) {
  // Ids start at 1 and keep counting through Clear, so an old id never matches a later
  // subscription.
  s.id = nextId_++;
  s.event = event;
  s.fn = std::move(fn);
  subs_.push_back(std::move(s));
  return subs_.back().id;
}

void EventHub::Unsubscribe(SubscriptionId id) {
  // Marks only, since an emit may be walking subs_ by index; Compact erases when no emit is
  // running.
  for (Sub& s : subs_)
    if (s.id == id) s.removed = needsCompact_ = true;
  Compact();
}

void EventHub::UnsubscribeAll(const void* owner) {
  for (Sub& s : subs_)
    if (s.owner == owner) s.removed = needsCompact_ = true;
  Compact();
}

void EventHub::UnsubscribeOwnedBy(const std::vector<const void*>& sorted) {
  if (sorted.empty()) return;
  // The binary search relies on the list being sorted; subscriptions with a null owner are never
  // matched.
  for (Sub& s : subs_)
    if (s.owner && std::binary_search(sorted.begin(), sorted.end(), s.owner)) s.removed = needsCompact_ = true;
  Compact();
}

void EventHub::Emit(AppEvent event) {
  ++emitting_;
  // Fixed before the loop: with 3 subscriptions, one added by a handler lands at index 3 and is
  // not called in this emit.
  const size_t n = subs_.size();
  for (size_t i = 0; i < n; ++i) {
    Sub& s = subs_[i];
    if (s.removed || s.event != event) continue;
    if (s.tracked && s.token.expired()) {
      s.removed = needsCompact_ = true;
      continue;
    }
    Fn fn = s.fn;  // copy: the handler may unsubscribe (or subscribe, moving the vector)
    if (fn) fn();
  }
  --emitting_;
  Compact();
}

void EventHub::DispatchQueued() {
  if (queued_.empty()) return;
  delivering_.swap(queued_);
  for (AppEvent e : delivering_) Emit(e);
  delivering_.clear();
}

bool EventHub::IsQueued(AppEvent event) const {
  for (AppEvent e : queued_)
    if (e == event) return true;
  return false;
}

size_t EventHub::SubscriberCount(AppEvent event) const {
  size_t n = 0;
  // An expired subscription may stay stored until an emit of its event marks it, so it is left out
  // here.
  for (const Sub& s : subs_)
    if (!s.removed && s.event == event && !(s.tracked && s.token.expired())) ++n;
  return n;
}

void EventHub::Clear() {
  // The old handlers are destroyed on return, after the fields below are reset, so destructors of
  // what they captured meet an empty hub.
  std::vector<Sub> old;
  old.swap(subs_);
  queued_.clear();
  needsCompact_ = false;
}

void EventHub::Compact() {
  if (emitting_ > 0 || !needsCompact_) return;
  needsCompact_ = false;
  // Holds the removed handlers until return, so their captures are destroyed after subs_ is
  // consistent again.
  std::vector<Sub> dead;
  for (Sub& s : subs_)
    if (s.removed) dead.push_back(std::move(s));
  // Moving leaves the removed flag set, so moved entries still match; entries with an empty
  // function go too.
  subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Sub& s) { return s.removed || !s.fn; }),
              subs_.end());
}

}  // namespace engine
