#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// See the tween step: sums of float frame times must not miss a due time by a rounding hair.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Scheduler::CallId Scheduler::AddTimer(OwnerRef owner, std::string name, float seconds, float repeat, Fn fn,
                                      bool unscaled) {
  Call c;
  c.id = nextId_++;
  c.kind = Kind::Timer;
  c.unscaled = unscaled;
  c.owner = std::move(owner);
  c.name = std::move(name);
  c.due = (unscaled ? unscaledNow_ : now_) + (seconds > 0.f ? seconds : 0.f);
  c.repeat = repeat > 0.f ? repeat : 0.f;
  c.frame = frame_;
  c.fn = std::move(fn);
  calls_.push_back(std::move(c));
  return calls_.back().id;
}

Scheduler::CallId Scheduler::AddFrameCall(OwnerRef owner, Fn fn, Kind kind) {
  Call c;
  c.id = nextId_++;
  c.kind = kind;
  c.owner = std::move(owner);
  c.frame = frame_;
  c.fn = std::move(fn);
  calls_.push_back(std::move(c));
  return calls_.back().id;
}

void Scheduler::Cancel(CallId id) {
  for (Call& c : calls_)
    if (c.id == id) {
      c.cancelled = true;
      needsCompact_ = true;
    }
}

void Scheduler::Cancel(const void* owner, std::string_view name) {
  for (Call& c : calls_)
    if (c.owner.ptr == owner && c.kind == Kind::Timer && c.name == name) {
      c.cancelled = true;
      needsCompact_ = true;
    }
}

void Scheduler::CancelAll(const void* owner) {
  for (Call& c : calls_)
    if (c.owner.ptr == owner) {
      c.cancelled = true;
      needsCompact_ = true;
    }
}

bool Scheduler::IsScheduled(const void* owner, std::string_view name) const {
  for (const Call& c : calls_)
    if (!c.cancelled && c.owner.ptr == owner && c.kind == Kind::Timer && c.name == name && !OwnerGone(c))
      return true;
  return false;
}

bool Scheduler::IsScheduled(CallId id) const {
  for (const Call& c : calls_)
    if (c.id == id) return !c.cancelled && !OwnerGone(c);
  return false;
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  for (const Call& c : calls_)
    if (!c.cancelled && !OwnerGone(c)) ++n;
  return n;
}

void Scheduler::RunFrameStart(uint64_t frame) {
  ++running_;
  // Index loop with a fixed end: calls made meanwhile are on this frame and wait for the next.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    Call& c = calls_[i];
    if (c.cancelled || c.kind != Kind::NextFrame || c.frame >= frame) continue;
    c.cancelled = true;
    needsCompact_ = true;
    if (OwnerGone(c)) continue;
    Fn fn = std::move(c.fn);
    if (fn) fn();  // may grow calls_: `c` is not used after this
  }
  --running_;
  Compact();
}

void Scheduler::RunTimers(double time, double unscaledTime) {
  now_ = time;
  unscaledNow_ = unscaledTime;
  const CallId limit = nextId_;
  due_.clear();
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (c.cancelled || c.kind != Kind::Timer || c.id >= limit) continue;
    const double now = c.unscaled ? unscaledTime : time;
    if (now + kTimeEpsilon >= c.due) due_.push_back(i);
  }
  if (due_.empty()) return;
  // The most overdue first; equal ones in the order they were made.
  std::stable_sort(due_.begin(), due_.end(), [&](size_t a, size_t b) {
    const Call& x = calls_[a];
    const Call& y = calls_[b];
    const double lx = x.due - (x.unscaled ? unscaledTime : time);
    const double ly = y.due - (y.unscaled ? unscaledTime : time);
    if (lx != ly) return lx < ly;
    return x.id < y.id;
  });
  ++running_;
  for (size_t k = 0; k < due_.size(); ++k) {
    Call& c = calls_[due_[k]];
    if (c.cancelled) continue;
    if (OwnerGone(c)) {
      c.cancelled = true;
      needsCompact_ = true;
      continue;
    }
    Fn fn;
    if (c.repeat > 0.f) {
      const double now = c.unscaled ? unscaledTime : time;
      // At most once per frame, however long the frame was.
      do c.due += c.repeat;
      while (c.due <= now + kTimeEpsilon);
      fn = c.fn;
    } else {
      c.cancelled = true;
      needsCompact_ = true;
      fn = std::move(c.fn);
    }
    if (fn) fn();  // may grow calls_: `c` is not used after this
  }
  --running_;
  Compact();
}

void Scheduler::RunEndOfFrame() {
  const CallId limit = nextId_;
  ++running_;
  for (size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.cancelled || c.kind != Kind::EndOfFrame || c.id >= limit) continue;
    c.cancelled = true;
    needsCompact_ = true;
    if (OwnerGone(c)) continue;
    Fn fn = std::move(c.fn);
    if (fn) fn();
  }
  --running_;
  Compact();
}

void Scheduler::CancelOwnedBy(const std::vector<const void*>& sorted) {
  if (sorted.empty()) return;
  for (Call& c : calls_) {
    if (c.cancelled || !c.owner.ptr) continue;
    if (std::binary_search(sorted.begin(), sorted.end(), c.owner.ptr)) {
      c.cancelled = true;
      needsCompact_ = true;
    }
  }
  Compact();
}

void Scheduler::Clear() {
  std::vector<Call> old;
  old.swap(calls_);  // callbacks' captures are destroyed outside the container
  due_.clear();
  needsCompact_ = false;
}

void Scheduler::Compact() {
  if (running_ > 0 || !needsCompact_) return;
  needsCompact_ = false;
  // Move the dead ones out before destroying them: a capture's destructor may schedule.
  std::vector<Fn> graveyard;
  for (Call& c : calls_)
    if (c.cancelled && c.fn) graveyard.push_back(std::move(c.fn));
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
  ++running_;
  graveyard.clear();
  --running_;
}

}  // namespace engine
