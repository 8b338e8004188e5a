#pragma once
// Pointer input and app events.
//
// Back ends report pointer presses in screen pixels; the router queues them and, during the
// engine tick, converts them to design units and routes each press to the topmost active node
// that wants it: the overlay first, then the scene, each in reverse draw order (the last child
// first, children before their parent). Under a component that clips its children, a press
// outside that node's rectangle does not reach the children. The first component of the hit
// node that handles pointers and passes its HitTest receives OnPointerDown and then every move
// and the release of that pointer, wherever they happen.
//
// Code that polls (a drag that follows the finger) asks PointerPressed and PointerPosition.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Trackable.h"

namespace engine {

class Canvas;
class Component;
class Node;

struct PointerEvent {
  int pointerId = 0;
  Vec2 screen;  // pixels, origin top left, y down
  Vec2 world;   // design units, origin at the screen centre, y up
};

class InputRouter {
 public:
  static constexpr int kMaxPointers = 10;

  void PointerDown(Vec2 screenPx, int pointerId = 0) { Queue(Type::Down, screenPx, pointerId); }
  void PointerMove(Vec2 screenPx, int pointerId = 0) { Queue(Type::Move, screenPx, pointerId); }
  void PointerUp(Vec2 screenPx, int pointerId = 0) { Queue(Type::Up, screenPx, pointerId); }

  // Keyboard and wheel (engine/Keys.h), queued like the pointers and routed in the same step.
  void KeyDown(const KeyPress& key) { keys_.push_back(key); }
  void Wheel(Vec2 screenPx, float notches) { wheels_.push_back({screenPx, notches}); }
  // Receives every key press no component took (routing off included).
  void SetUnhandledKeyHandler(std::function<void(const KeyPress&)> handler) { unhandledKey_ = std::move(handler); }
  // Offers one key to the components now, as the router does: true when one took it.
  static bool OfferKey(Node* const* roots, int rootCount, const KeyPress& key);
  // The help lines of every active component that answers keys, topmost first.
  static std::vector<KeyHelp> DescribeKeys(Node* const* roots, int rootCount);

  // While disabled, presses reach nobody and do not count as pressed; a pointer already
  // captured still gets its moves and release, so a drag in progress ends cleanly.
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Polling, as of the last dispatch (this frame's events included).
  bool PointerPressed(int pointerId = 0) const;
  bool PointerDownThisFrame(int pointerId = 0) const;
  bool PointerUpThisFrame(int pointerId = 0) const;
  Vec2 PointerPosition(int pointerId = 0) const;        // design units
  Vec2 PointerScreenPosition(int pointerId = 0) const;  // pixels
  // The component that owns the pointer, if any.
  Component* Captured(int pointerId = 0) const;

  // The component a press at this design-space point would go to, walking the given roots
  // from the last (topmost) to the first.
  static Component* FindTarget(Node* const* roots, int rootCount, Vec2 world);

  // Engine step: routes the queued events. `roots` in draw order.
  void Dispatch(const Canvas& canvas, Node* const* roots, int rootCount);
  void Clear();

 private:
  enum class Type : uint8_t { Down, Move, Up };
  struct Queued {
    Type type;
    int pointerId;
    Vec2 screen;
  };
  struct PointerState {
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    Vec2 screen;
    Vec2 world;
    WeakRef<Component> capture;
  };

  struct QueuedWheel {
    Vec2 screen;
    float notches;
  };
  void Queue(Type type, Vec2 screen, int pointerId);
  void DispatchPointers(const Canvas& canvas, Node* const* roots, int rootCount);
  void DispatchKeys(const Canvas& canvas, Node* const* roots, int rootCount);
  static Component* HitNode(Node* node, Vec2 world);
  const PointerState* State(int pointerId) const;

  std::vector<Queued> queue_;
  std::vector<Queued> dispatching_;
  std::array<PointerState, kMaxPointers> pointers_{};
  std::vector<KeyPress> keys_, dispatchingKeys_;
  std::vector<QueuedWheel> wheels_, dispatchingWheels_;
  std::function<void(const KeyPress&)> unhandledKey_;
  bool enabled_ = true;
};

// App-level events from the platform.
enum class AppEvent : uint8_t { BackKey, FocusGained, FocusLost, Pause, Resume, QuitRequest };
const char* AppEventName(AppEvent event);

// Subscriptions with an owner: an owner that is Trackable (a node, a component) is dropped
// automatically once gone, and destroying a node drops the subscriptions of its subtree.
class EventHub {
 public:
  using Fn = std::function<void()>;
  using SubscriptionId = uint64_t;

  template <class T>
  SubscriptionId Subscribe(const T* owner, AppEvent event, Fn fn) {
    Sub s;
    s.owner = static_cast<const void*>(owner);
    if constexpr (std::is_base_of_v<Trackable, T>) {
      if (owner) {
        s.token = static_cast<const Trackable*>(owner)->LifeToken();
        s.tracked = true;
      }
    }
    return Add(std::move(s), event, std::move(fn));
  }
  SubscriptionId Subscribe(std::nullptr_t, AppEvent event, Fn fn) { return Add(Sub{}, event, std::move(fn)); }

  void Unsubscribe(SubscriptionId id);
  void UnsubscribeAll(const void* owner);
  void UnsubscribeOwnedBy(const std::vector<const void*>& sortedOwners);

  // Queued: delivered during the next engine tick, before the component updates.
  void Post(AppEvent event) { queued_.push_back(event); }
  // Delivered now, in subscription order. Subscriptions made meanwhile hear the next one.
  void Emit(AppEvent event);
  void DispatchQueued();
  // True while `event` waits for the next tick (a host that must act on it before then, such
  // as a quit asked for in the last frame of an automation command).
  bool IsQueued(AppEvent event) const;
  size_t SubscriberCount(AppEvent event) const;
  void Clear();

 private:
  struct Sub {
    SubscriptionId id = 0;
    const void* owner = nullptr;
    std::weak_ptr<char> token;
    bool tracked = false;
    bool removed = false;
    AppEvent event = AppEvent::BackKey;
    Fn fn;
  };
  SubscriptionId Add(Sub s, AppEvent event, Fn fn);
  void Compact();

  std::vector<Sub> subs_;
  std::vector<AppEvent> queued_;
  std::vector<AppEvent> delivering_;
  SubscriptionId nextId_ = 1;
  int emitting_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
