#pragma once
// Delayed and deferred calls: "after 0.5 s", "next frame", "at the end of this frame", and
// named calls that can be cancelled and asked about (Invoke / CancelInvoke / IsInvoking).
//
// Every call has an owner: any object pointer (a node, a component, a service) or nullptr for
// calls that belong to nobody. An owner that is a node, a component or anything else Trackable
// guards its calls: once it is gone they never run. Destroying a node also cancels the calls
// owned by it, its components and its descendants.
//
// Order within a frame: next-frame calls (queued on an earlier frame), then due timers in the
// order they fall due (ties in the order they were made), after the component updates; the
// end-of-frame calls after the tweens. A call made from inside a callback never runs in the same
// pass: a timer of 0 s made by a timer runs on the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Trackable.h"

namespace engine {

class Scheduler {
 public:
  using Fn = std::function<void()>;
  using CallId = uint64_t;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  template <class T>
  CallId After(const T* owner, float seconds, Fn fn, bool unscaled = false) {
    return AddTimer(Owner(owner), {}, seconds, 0.f, std::move(fn), unscaled);
  }
  template <class T>
  CallId NextFrame(const T* owner, Fn fn) {
    return AddFrameCall(Owner(owner), std::move(fn), Kind::NextFrame);
  }
  template <class T>
  CallId EndOfFrame(const T* owner, Fn fn) {
    return AddFrameCall(Owner(owner), std::move(fn), Kind::EndOfFrame);
  }
  // A named call, after `seconds` and then every `repeatEvery` seconds when that is above 0.
  // Scheduling a name twice keeps both calls (as Invoke does); Cancel removes all of them.
  template <class T>
  CallId Schedule(const T* owner, std::string_view name, float seconds, Fn fn, float repeatEvery = 0.f,
                  bool unscaled = false) {
    return AddTimer(Owner(owner), std::string(name), seconds, repeatEvery, std::move(fn), unscaled);
  }

  // Calls that belong to nobody (never cancelled by a destroy).
  CallId After(std::nullptr_t, float seconds, Fn fn, bool unscaled = false) {
    return AddTimer({}, {}, seconds, 0.f, std::move(fn), unscaled);
  }
  CallId NextFrame(std::nullptr_t, Fn fn) { return AddFrameCall({}, std::move(fn), Kind::NextFrame); }
  CallId EndOfFrame(std::nullptr_t, Fn fn) { return AddFrameCall({}, std::move(fn), Kind::EndOfFrame); }
  CallId Schedule(std::nullptr_t, std::string_view name, float seconds, Fn fn, float repeatEvery = 0.f,
                  bool unscaled = false) {
    return AddTimer({}, std::string(name), seconds, repeatEvery, std::move(fn), unscaled);
  }

  void Cancel(CallId id);
  void Cancel(const void* owner, std::string_view name);
  void CancelAll(const void* owner);
  bool IsScheduled(const void* owner, std::string_view name) const;
  bool IsScheduled(CallId id) const;
  // Calls waiting (timers, next-frame and end-of-frame calls).
  size_t PendingCount() const;

  // Engine steps. `time`/`unscaledTime` are the clocks after this frame's advance.
  void RunFrameStart(uint64_t frame);
  void RunTimers(double time, double unscaledTime);
  void RunEndOfFrame();
  // The clocks new timers count from; the engine sets them when time advances.
  void SetNow(double time, double unscaledTime, uint64_t frame) {
    now_ = time;
    unscaledNow_ = unscaledTime;
    frame_ = frame;
  }
  // Cancels every call whose owner is in `sortedOwners` (a destroyed subtree).
  void CancelOwnedBy(const std::vector<const void*>& sortedOwners);
  void Clear();

 private:
  enum class Kind : uint8_t { Timer, NextFrame, EndOfFrame };
  struct OwnerRef {
    const void* ptr = nullptr;
    std::weak_ptr<char> token;
    bool tracked = false;
  };
  struct Call {
    CallId id = 0;
    Kind kind = Kind::Timer;
    bool unscaled = false;
    bool cancelled = false;
    OwnerRef owner;
    std::string name;
    double due = 0.0;
    float repeat = 0.f;
    uint64_t frame = 0;  // frame it was made on
    Fn fn;
  };

  template <class T>
  static OwnerRef Owner(const T* owner) {
    OwnerRef ref;
    ref.ptr = static_cast<const void*>(owner);
    if constexpr (std::is_base_of_v<Trackable, T>) {
      if (owner) {
        ref.token = static_cast<const Trackable*>(owner)->LifeToken();
        ref.tracked = true;
      }
    }
    return ref;
  }

  CallId AddTimer(OwnerRef owner, std::string name, float seconds, float repeat, Fn fn, bool unscaled);
  CallId AddFrameCall(OwnerRef owner, Fn fn, Kind kind);
  static bool OwnerGone(const Call& c) { return c.owner.tracked && c.owner.token.expired(); }
  void Compact();

  std::vector<Call> calls_;
  std::vector<size_t> due_;  // reused buffer
  CallId nextId_ = 1;
  double now_ = 0.0;
  double unscaledNow_ = 0.0;
  uint64_t frame_ = 0;
  int running_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
