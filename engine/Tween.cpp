/*
 * Advances animated values over time. Each frame TweenManager::Update hands elapsed time to the
 * tweens in its active list; Goto turns a tween's total time into a loop number and a time within
 * that loop, fires the callbacks and passes both to the virtual Render. A Tweener eases from its
 * start value and writes the result to a node or a setter, while a Sequence moves a cursor along
 * its items and calls Goto on the children it owns. Kills only set a flag: busy_ counts tween code
 * on the stack, and Compact frees the flagged tweens once that count is back to zero. Tweens are
 * built by TweenFactory and configured before their first Goto, which fixes the start values.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Frame times are sums of floats; a tween of 0.3 s stepped by 1/60 s must end on its 18th
// frame, not on the 19th because the sum came out a hair short.
constexpr double kTimeEpsilon = 1e-5;

// fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction is
// enough. A turn from 350 to 10 is -340, which becomes 20. Exactly 180 and -180 both stay as they
// are.
float WrapDegrees180(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

// Shortens v to maxLength without turning it; a vector already short enough comes back unchanged.
// (6, 8) limited to 5 becomes (3, 4).
Vec2 ClampMagnitude(Vec2 v, float maxLength) {
  const float len = v.Length();
  if (len <= maxLength || len <= 0.f) return v;
  return v * (maxLength / len);
}

// Counts the caller as running tween code, so that a kill issued from a callback does not free
// a tween that is still on the stack.
struct BusyScope {
  // Keeps a reference, so the counter has to outlive the scope. The destructor restores the count
  // on every early return.
  explicit BusyScope(int& counter) : c(counter) { ++c; }
  ~BusyScope() { --c; }
  int& c;
};

}  // namespace

// ----------------------------------------------------------------------------------- Tween

Tween::~Tween() = default;

// Resets the curve, overshoot and period together. The longer overloads call this first and then
// store their own numbers; the other way round, their values would be wiped.
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  customEase_ = nullptr;
  overshoot_ = kDefaultEaseOvershoot;
  period_ = kDefaultEasePeriod;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  SetEase(ease);
  overshoot_ = overshoot;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  SetEase(ease, overshoot);
  period_ = period;
  return *this;
}

// ease_ keeps its value, but EaseAt prefers customEase_ whenever it is set. An empty function
// therefore switches back to ease_.
Tween& Tween::SetEase(EaseFunction curve) {
  customEase_ = std::move(curve);
  return *this;
}

// Refused once started, because Update has already passed the delay, and refused inside a
// sequence, because AddTween has folded the delay into the item's position. A negative delay
// counts as none.
Tween& Tween::SetDelay(float seconds) {
  if (started_ || parent_) {
    Log(LogLevel::Warning, "Tween: SetDelay after the tween started or joined a sequence is ignored");
    return *this;
  }
  delay_ = seconds > 0.f ? seconds : 0.f;
  delayDone_ = delay_ <= 0.f;
  return *this;
}

// Refused inside a sequence because the item's end was computed from the loop count when the tween
// joined.
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (parent_) {
    Log(LogLevel::Warning, "Tween: SetLoops after joining a sequence is ignored");
    return *this;
  }
  // Leaves either -1 (forever) or a count of at least 1: -5 becomes -1 and 0 becomes 1. Goto
  // relies on this when it uses loops_ - 1 as the last loop.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

// A plain id carries no life token, so the guard of an earlier object id is switched off;
// otherwise the death of that former object would still drop the tween.
Tween& Tween::SetId(TweenId id) {
  id_ = std::move(id);
  hasIdToken_ = false;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

// Ignored after the start, since Startup has by then computed the change that Render uses.
Tween& Tween::From(bool relative) {
  if (!started_) ApplyFrom(relative);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
Tween& Tween::OnStepComplete(std::function<void()> fn) { onStepComplete_ = std::move(fn); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
Tween& Tween::OnKill(std::function<void()> fn) { onKill_ = std::move(fn); return *this; }

// A custom curve sees only inputs within 0..1; the built-in eases get t01 unclamped.
float Tween::EaseAt(float t01) const {
  if (customEase_) return customEase_(t01 < 0.f ? 0.f : (t01 > 1.f ? 1.f : t01));
  return EvaluateEase(ease_, t01, overshoot_, period_);
}

// An empty callback still reports whether the tween is alive, so callers can test the result
// either way and must stop on false. Reading killed_ after the call needs the tween to be still
// allocated, which is why callers hold busy_ above zero.
bool Tween::Fire(const std::function<void()>& fn) {
  if (fn && !killed_) {
    // Copy: the callback may replace itself (OnComplete(...) from inside OnComplete).
    std::function<void()> call = fn;
    call();
  }
  return !killed_;
}

// Flags the tween and leaves the freeing to Compact. A second call returns at once, so OnKill runs
// at most once and liveCount_ drops only once.
void Tween::MarkKilled(bool runOnKill) {
  if (killed_) return;
  killed_ = true;
  if (manager_) {
    manager_->needsCompact_ = true;
    // A sequenced tween was already taken off the count in AddTween.
    if (!parent_) --manager_->liveCount_;
  }
  // Children die with their sequence, nested ones by recursion, and their own OnKill is not run.
  if (auto* seq = dynamic_cast<Sequence*>(this))
    for (auto& item : seq->items_)
      if (item.tween) item.tween->MarkKilled(false);
  if (runOnKill && onKill_) {
    // Moved out before the call, so the function stays alive even if the callback assigns a new
    // OnKill.
    std::function<void()> call = std::move(onKill_);
    onKill_ = nullptr;
    call();
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (parent_) {
    Log(LogLevel::Warning, "Tween: a tween inside a sequence is killed with its sequence, not alone");
    return;
  }
  TweenManager* m = manager_;
  if (!m) {
    MarkKilled(true);
    return;
  }
  // Held across both calls: a callback of either may kill another tween, and without this that
  // kill could compact the lists and free this tween while its code still runs.
  ++m->busy_;
  if (complete) Complete();
  MarkKilled(true);
  --m->busy_;
  m->CompactIfIdle();  // may free this tween: nothing after this line
}

// Does not free anything itself. A tween killed here stays in the manager's list until a later
// Compact collects it.
void Tween::Complete(bool withCallbacks) {
  if (killed_ || parent_ || complete_) return;
  int dummy = 0;
  // A tween without a manager has no counter to raise, so a local one stands in.
  BusyScope busy(manager_ ? manager_->busy_ : dummy);
  // Completing skips whatever is left of the delay.
  delayDone_ = true;
  if (loops_ < 0) {
    // A tween that loops forever completes at the end of one play.
    if (!started_) {
      started_ = true;
      Startup();
      if (!Fire(onStart_)) return;
    }
    // An endless tween has no total length to pass to Goto, so the end of loop 0 is rendered
    // directly. OnStepComplete is not fired on this path.
    if (!Render(0, duration_, true, withCallbacks)) return;
    complete_ = true;
    if (!Fire(onUpdate_)) return;
    if (!Fire(onComplete_)) return;
  } else {
    // Goes to the end of the last loop: 3 loops of 0.5 s give Goto(1.5). A yoyo with an even loop
    // count thus ends on its start value.
    if (!Goto(duration_ * loops_, withCallbacks)) return;
  }
  // With auto-kill off the tween stays complete and in the list, where Update skips it.
  if (complete_ && autoKill_) MarkKilled(true);
}

// Shows the state at an absolute time, so it can jump forward or back. runCallbacks is only handed
// on to Render; the tween's own OnUpdate, OnStepComplete and OnComplete do not depend on it.
bool Tween::Goto(double t, bool runCallbacks) {
  if (killed_) return false;
  if (!started_) {
    // Set before Startup and OnStart run, so an OnStart that calls Complete re-enters here without
    // starting the tween twice.
    started_ = true;
    Startup();
    if (!Fire(onStart_)) return false;
  }
  if (t < 0.0) t = 0.0;
  elapsed_ = t;
  const double d = duration_;
  int loopIndex = 0;
  double local = 0.0;
  bool done = false;
  if (d <= 0.0) {
    // Nothing to play: the end at once (also for "forever", which would never get anywhere).
    done = true;
    loopIndex = loops_ > 0 ? loops_ - 1 : 0;
    local = 0.0;
  } else if (loops_ >= 0 && t >= d * loops_ - kTimeEpsilon) {
    // The end is shown as the last loop at its full length, not as one loop more at time 0. With d
    // = 0.5 and 2 loops, t = 1.0 gives loopIndex 1 and local 0.5, which a yoyo mirrors to 0.
    done = true;
    loopIndex = loops_ - 1;
    local = d;
  } else {
    // The epsilon pushes a sum that fell just short into the next loop. With d = 0.5 and t =
    // 0.999999 the quotient is 2.000018, so loopIndex is 2 and local comes out slightly negative,
    // which the snap below turns into 0.
    loopIndex = static_cast<int>(std::floor((t + kTimeEpsilon) / d));
    local = t - loopIndex * d;
    // Right on a loop boundary (within float noise) shows the boundary exactly.
    if (local < kTimeEpsilon) local = 0.0;
    if (local > d - kTimeEpsilon) local = d;
  }
  // Odd loops of a yoyo play backward by mirroring time: with d = 0.5, local 0.1 in loop 1 is
  // rendered as 0.4.
  const bool forward = !(loopType_ == LoopType::Yoyo && (loopIndex % 2) != 0);
  if (!Render(loopIndex, forward ? local : d - local, forward, runCallbacks)) return false;
  if (!Fire(onUpdate_)) return false;
  // Counts finished loops; at the end the last loop is finished too, hence the + 1.
  const int stepsDone = done ? loopIndex + 1 : loopIndex;
  // A step that crosses several loops fires once for each: from 1 finished to 3 fires twice. A
  // tween already complete fires none, and moving backward only lowers lastLoop_.
  const int stepsBefore = complete_ ? stepsDone : lastLoop_;
  for (int s = stepsBefore; s < stepsDone; ++s)
    if (!Fire(onStepComplete_)) return false;
  lastLoop_ = stepsDone;
  if (done) {
    if (!complete_) {
      complete_ = true;
      if (!Fire(onComplete_)) return false;
    }
  } else {
    // Moving back from the end clears the flag, so a child rewound for its sequence's next loop
    // can run OnComplete again.
    complete_ = false;
  }
  return true;
}

// --------------------------------------------------------------------------------- Tweener

Tweener::Value Tweener::Read() const {
  // Components a property does not use stay 0, and a dead node or an empty getter gives all zeros.
  // Punches read the same value as the plain property, as the base their offsets are added to.
  Value out;
  const Node* n = node_.get();
  switch (property_) {
    case Property::LocalMove:
      if (n) out.v[0] = n->position().x, out.v[1] = n->position().y;
      break;
    case Property::Move:
      if (n) {
        const Vec2 w = n->WorldPosition();
        out.v[0] = w.x, out.v[1] = w.y;
      }
      break;
    case Property::LocalMoveX:
      if (n) out.v[0] = n->position().x;
      break;
    case Property::LocalMoveY:
      if (n) out.v[0] = n->position().y;
      break;
    case Property::Scale:
      if (n) out.v[0] = n->scale().x, out.v[1] = n->scale().y;
      break;
    case Property::Rotate:
      if (n) out.v[0] = n->rotation();
      break;
    case Property::Size:
      if (n) out.v[0] = n->size().x, out.v[1] = n->size().y;
      break;
    case Property::Color:
      if (n) {
        const engine::Color c = n->color();
        out.v[0] = c.r, out.v[1] = c.g, out.v[2] = c.b, out.v[3] = c.a;
      }
      break;
    case Property::Fade:
      if (n) out.v[0] = n->alpha();
      break;
    case Property::PunchPosition:
      if (n) out.v[0] = n->position().x, out.v[1] = n->position().y;
      break;
    case Property::PunchScale:
      if (n) out.v[0] = n->scale().x, out.v[1] = n->scale().y;
      break;
    case Property::PunchRotation:
      if (n) out.v[0] = n->rotation();
      break;
    case Property::Float:
      if (getFloat_) out.v[0] = getFloat_();
      break;
    case Property::Vector:
      if (getVec_) {
        const Vec2 v = getVec_();
        out.v[0] = v.x, out.v[1] = v.y;
      }
      break;
    case Property::ColorValue:
      if (getColor_) {
        const engine::Color c = getColor_();
        out.v[0] = c.r, out.v[1] = c.g, out.v[2] = c.b, out.v[3] = c.a;
      }
      break;
  }
  return out;
}

void Tweener::Write(const Value& x) {
  const float* v = x.v;
  // Getter/setter properties have no node, so they are handled before the check for a live node
  // would return.
  switch (property_) {
    case Property::Float:
      if (setFloat_) setFloat_(v[0]);
      return;
    case Property::Vector:
      if (setVec_) setVec_({v[0], v[1]});
      return;
    case Property::ColorValue:
      if (setColor_) setColor_({v[0], v[1], v[2], v[3]});
      return;
    default:
      break;
  }
  Node* n = node_.get();
  if (!n) return;
  switch (property_) {
    case Property::LocalMove:
    case Property::PunchPosition: n->SetPosition({v[0], v[1]}); break;
    case Property::Move: n->SetWorldPosition({v[0], v[1]}); break;
    // The other axis is read back at write time, so an X tween and a Y tween can run on one node
    // together.
    case Property::LocalMoveX: n->SetPosition({v[0], n->position().y}); break;
    case Property::LocalMoveY: n->SetPosition({n->position().x, v[0]}); break;
    case Property::Scale:
    case Property::PunchScale: n->SetScale(Vec2{v[0], v[1]}); break;
    case Property::Rotate:
    case Property::PunchRotation: n->SetRotation(v[0]); break;
    case Property::Size: n->SetSize({v[0], v[1]}); break;
    case Property::Color: n->SetColor({v[0], v[1], v[2], v[3]}); break;
    case Property::Fade: n->SetAlpha(v[0]); break;
    default: break;
  }
}

void Tweener::ApplyFrom(bool relative) {
  // A punch takes its path from punchOffsets_, not from end_, so there is nothing to swap.
  if (property_ == Property::PunchPosition || property_ == Property::PunchScale ||
      property_ == Property::PunchRotation) {
    return;
  }
  const Value current = Read();
  // The given target becomes the start and the current value the end. With x at 10 and a target of
  // 50, From() starts at 50 and ends at 10; From(true) starts at 60. Writing at once makes the
  // node show the start value even while a delay is still running.
  Value from = end_;
  if (relative)
    for (int i = 0; i < dims_; ++i) from.v[i] += current.v[i];
  end_ = current;
  start_ = from;
  fromApplied_ = true;
  Write(start_);
}

void Tweener::Startup() {
  // After From both ends are already fixed, and reading again here would overwrite the chosen
  // start.
  if (!fromApplied_) {
    start_ = Read();
    if (relative_)
      for (int i = 0; i < dims_; ++i) end_.v[i] += start_.v[i];
  }
  for (int i = 0; i < 4; ++i) change_.v[i] = end_.v[i] - start_.v[i];
  // Only the change is wrapped, so a turn from 350 to 10 ends at 370, the same angle, after
  // turning 20 degrees. A relative turn keeps its full size, so an offset of 720 still makes two
  // turns.
  if (property_ == Property::Rotate && rotateMode_ == RotateMode::Fast && !relative_)
    change_.v[0] = WrapDegrees180(change_.v[0]);
}

// Computes the value afresh from start_ each time rather than adding to the last one, so times may
// come in any order and errors do not build up. The result can be false because a setter may kill
// this tween.
bool Tweener::Render(int loopIndex, double local, bool /*forward*/, bool /*runCallbacks*/) {
  const double d = duration_;
  Value out = start_;
  if (property_ == Property::PunchPosition || property_ == Property::PunchScale ||
      property_ == Property::PunchRotation) {
    // Find the swing that `local` falls in and ease within it.
    Vec2 from{0, 0}, to{0, 0};
    double segStart = 0.0, segDuration = 0.0;
    const size_t n = punchOffsets_.size();
    size_t i = 0;
    // The last swing also takes times past the summed durations, which rounding can produce. With
    // swings of 0.1 and 0.2 s, local 0.2 lands in the second one, halfway through.
    for (; i < n; ++i) {
      segDuration = punchDurations_[i];
      if (local <= segStart + segDuration || i + 1 == n) break;
      segStart += segDuration;
    }
    if (i < n) {
      from = i == 0 ? Vec2{0, 0} : punchOffsets_[i - 1];
      to = punchOffsets_[i];
    }
    // A swing with no length shows its end, which also avoids dividing by zero.
    const float segT = segDuration > 0.0 ? static_cast<float>((local - segStart) / segDuration) : 1.f;
    const Vec2 offset = Vec2::Lerp(from, to, EaseAt(segT));
    out.v[0] += offset.x;
    out.v[1] += property_ == Property::PunchRotation ? 0.f : offset.y;
  } else {
    const float eased = d > 0.0 ? EaseAt(static_cast<float>(local / d)) : 1.f;
    // Each finished loop of an incremental tween adds the whole change: start 0, change 10, loop 2
    // at eased 0.5 gives 25.
    const float loopsDone = loopType_ == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.f;
    for (int k = 0; k < dims_; ++k) out.v[k] = start_.v[k] + change_.v[k] * (loopsDone + eased);
  }
  Write(out);
  return !killed_;
}

// -------------------------------------------------------------------------------- Sequence

bool Sequence::AddTween(double position, Tween& tween) {
  // All these checks come before Release, because once the tween has been taken from the manager a
  // plain return would destroy it.
  if (&tween == this || tween.killed_ || tween.parent_ || tween.started_ || tween.manager_ != manager_) {
    Log(LogLevel::Warning,
        "Sequence: a tween that is killed, started or already in a sequence cannot be added");
    return false;
  }
  if (started_) Log(LogLevel::Warning, "Sequence: adding to a sequence that already runs");
  // Ownership moves from the manager's list to this sequence. The object itself does not move, so
  // the caller's reference stays valid.
  std::unique_ptr<Tween> owned = manager_ ? manager_->Release(&tween) : nullptr;
  if (!owned) {
    Log(LogLevel::Warning, "Sequence: the tween does not belong to this sequence's manager");
    return false;
  }
  // The item needs a finite end, which an endless loop could not give.
  if (owned->loops_ < 0) {
    Log(LogLevel::Warning, "Sequence: a tween that loops forever plays once inside a sequence");
    owned->loops_ = 1;
  }
  // The delay becomes part of the position. At position 1.0, a tween with delay 0.5 and 2 loops of
  // 0.25 s occupies 1.5 to 2.0.
  position += owned->delay_;
  owned->delay_ = 0.f;
  owned->delayDone_ = true;
  owned->autoKill_ = false;
  owned->parent_ = this;
  Item item;
  item.position = position;
  item.end = position + owned->duration_ * owned->loops_;
  // Order is only noted as broken here; Render sorts before it walks the items.
  if (!items_.empty() && position < items_.back().position) sorted_ = false;
  item.tween = std::move(owned);
  duration_ = std::max(duration_, item.end);
  // Includes the delay, so a later Join starts with this tween's motion and not with the gap
  // before it.
  lastInsert_ = position;
  items_.push_back(std::move(item));
  // The count covers top-level tweens only; MarkKilled leaves it alone for tweens with a parent to
  // match.
  if (manager_) --manager_->liveCount_;
  return true;
}

Sequence& Sequence::Append(Tween& tween) {
  AddTween(duration_, tween);
  return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
  // Tested before the shift, since PrependInterval would otherwise move every item to make room
  // for a tween that is then refused.
  if (tween.killed_ || tween.parent_ || tween.started_ || &tween == this) {
    AddTween(0.0, tween);  // logs the refusal
    return *this;
  }
  // Room for the delay and all loops, with an endless tween counted as one play just as AddTween
  // does: delay 0.5 and 2 loops of 0.25 s shift the items by 1.0.
  const double shift = tween.delay_ + tween.duration_ * (tween.loops_ < 0 ? 1 : tween.loops_);
  PrependInterval(static_cast<float>(shift));
  AddTween(0.0, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  AddTween(lastInsert_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  AddTween(atTime > 0.f ? atTime : 0.f, tween);
  return *this;
}

// No item is stored for a gap. The longer duration_ is enough, because Append places the next
// tween there.
Sequence& Sequence::AppendInterval(float seconds) {
  if (seconds > 0.f) duration_ += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (seconds <= 0.f) return *this;
  // All items move by the same amount, so their order and sorted_ stay valid.
  for (Item& item : items_) {
    item.position += seconds;
    item.end += seconds;
  }
  duration_ += seconds;
  lastInsert_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(static_cast<float>(duration_), std::move(fn)); }

// A callback is an item without a tween and of no length; RunRange tells the two kinds apart by
// the null tween pointer.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  Item item;
  item.position = item.end = atTime > 0.f ? atTime : 0.f;
  item.callback = std::move(fn);
  if (!items_.empty() && item.position < items_.back().position) sorted_ = false;
  duration_ = std::max(duration_, item.position);
  items_.push_back(std::move(item));
  return *this;
}

// Plays the items touched when the cursor moves between two sequence times, backward when `to` is
// smaller. The item count is taken once, so items added by a callback wait for a later pass.
bool Sequence::RunRange(double from, double to, bool runCallbacks) {
  const size_t n = items_.size();
  if (to >= from) {
    for (size_t i = 0; i < n; ++i) {
      Item& it = items_[i];
      if (!it.tween) {
        // The position the cursor stands on is excluded and the new one included, so a callback
        // exactly at `from` does not fire again. The initial cursor of -1 lets one at position 0
        // fire.
        if (runCallbacks && it.callback && it.position > from && it.position <= to + kTimeEpsilon) {
          // Copied because the callback may add items to this sequence, which can move the
          // vector's storage while it runs.
          std::function<void()> call = it.callback;
          call();
          if (killed_) return false;
        }
        continue;
      }
      if (it.end < from || it.position > to + kTimeEpsilon) continue;
      // A child jumped over entirely is sent to its end: one at 1.5 to 2.0 gets 0.5 when `to` is
      // 5.
      const double childT = std::clamp(to - it.position, 0.0, it.end - it.position);
      it.tween->Goto(childT, runCallbacks);
      if (killed_) return false;
    }
  } else {
    // Reverse order undoes later items first, so where two children animate the same property, the
    // earlier one has the last word.
    for (size_t i = n; i-- > 0;) {
      Item& it = items_[i];
      if (!it.tween) {
        if (runCallbacks && it.callback && it.position < from && it.position >= to - kTimeEpsilon) {
          std::function<void()> call = it.callback;
          call();
          if (killed_) return false;
        }
        continue;
      }
      // A child that never started has nothing to undo, and Goto would start it and read its start
      // values at the wrong moment.
      if (it.position > from || it.end < to - kTimeEpsilon || !it.tween->started_) continue;
      const double childT = std::clamp(to - it.position, 0.0, it.end - it.position);
      it.tween->Goto(childT, runCallbacks);
      if (killed_) return false;
    }
  }
  return true;
}

bool Sequence::Render(int loopIndex, double local, bool forward, bool runCallbacks) {
  (void)forward;
  if (!sorted_) {
    // A stable sort keeps items at equal positions in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.position < b.position; });
    sorted_ = true;
  }
  const double d = duration_;
  // Easing a sequence bends the timeline itself: the eased time decides which items are reached.
  // Linear skips the round trip through float.
  if (d > 0.0 && (customEase_ || ease_ != Ease::Linear))
    local = static_cast<double>(EaseAt(static_cast<float>(local / d))) * d;
  if (loopIndex != lastLoopShown_) {
    // Finish the play we were in, then start the next one from its beginning (restart) or
    // turn around where we are (yoyo).
    const bool prevForward = !(loopType_ == LoopType::Yoyo && (lastLoopShown_ % 2) != 0);
    if (!RunRange(cursor_, prevForward ? d : 0.0, runCallbacks)) return false;
    if (loopType_ == LoopType::Yoyo) {
      cursor_ = prevForward ? d : 0.0;
    } else {
      // Rewinds in reverse, so the earliest child's start value is written last. Passing false
      // keeps callbacks inside nested sequences silent during the rewind.
      for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (it.tween && it.tween->started_) {
          it.tween->Goto(0.0, false);
          if (killed_) return false;
        }
      }
      // Back to before the start, so callbacks at position 0 fire in the new play as well.
      cursor_ = -1.0;
    }
    lastLoopShown_ = loopIndex;
  }
  if (!RunRange(cursor_, local, runCallbacks)) return false;
  cursor_ = local;
  return true;
}

// ---------------------------------------------------------------------------- TweenManager

TweenManager::~TweenManager() { Clear(); }

// Leaves a null slot instead of erasing, so that loops walking the list by index keep their place;
// Compact removes it later. Searching from the back finds freshly added tweens soonest.
std::unique_ptr<Tween> TweenManager::Release(Tween* tween) {
  for (auto* list : {&pending_, &active_}) {
    for (size_t i = list->size(); i-- > 0;) {
      if ((*list)[i].get() == tween) {
        std::unique_ptr<Tween> out = std::move((*list)[i]);
        needsCompact_ = true;
        return out;
      }
    }
  }
  return nullptr;
}

// Tweens added while this runs go to pending_ and are first advanced in the next frame.
void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  updating_ = true;
  ++busy_;
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween* t = active_[i].get();
    if (!t || t->killed_) continue;
    // Checked before the paused and complete tests, so tweens resting in those states are dropped
    // as well.
    if (t->TargetGone()) {
      // The object it animated is gone: drop it quietly, its callbacks would touch freed memory.
      t->MarkKilled(false);
      continue;
    }
    if (t->paused_ || t->complete_) continue;
    double dt = t->unscaled_ ? unscaledDeltaTime : deltaTime;
    // Time beyond the delay is not lost: with a delay of 0.1 and frames of 0.06, the second frame
    // reaches 0.12 and the tween starts 0.02 in. A paused tween does not get here, so its delay
    // stands still too.
    if (!t->delayDone_) {
      t->delayElapsed_ += dt;
      if (t->delayElapsed_ + kTimeEpsilon < t->delay_) continue;
      dt = std::max(0.0, t->delayElapsed_ - t->delay_);
      t->delayDone_ = true;
    }
    t->Goto(t->elapsed_ + dt, true);
    // Runs after Goto has fired OnComplete, so OnKill comes last.
    if (!t->killed_ && t->complete_ && t->autoKill_) t->MarkKilled(true);
  }
  --busy_;
  // Both busy_ and updating_ have to be reset before Compact: the first would make it return at
  // once, the second would leave new tweens in pending_.
  updating_ = false;
  Compact();
}

bool TweenManager::Matches(const Tween& t, const TweenId& idOrTarget) {
  // Tweens have an empty id by default, so without this test an empty argument would match all of
  // those.
  if (idOrTarget.empty()) return false;
  if (t.id_ == idOrTarget) return true;
  const void* object = idOrTarget.object();
  return object && t.target_ == object;
}

template <class Fn>
static int ForEachLive(std::vector<std::unique_ptr<Tween>>& a, std::vector<std::unique_ptr<Tween>>& b, Fn fn) {
  // Skips empty slots and killed tweens but visits paused and complete ones, and counts those for
  // which fn returns true. If fn can run callbacks, the caller must hold busy_, or a nested kill
  // could compact the lists during the walk.
  int count = 0;
  for (auto* list : {&a, &b}) {
    // By index: callbacks may add tweens (and so grow the list) while we walk it.
    for (size_t i = 0; i < list->size(); ++i) {
      Tween* t = (*list)[i].get();
      if (t && !t->IsActive()) continue;
      if (t && fn(t)) ++count;
    }
  }
  return count;
}

// Looks only at top-level tweens; a tween inside a sequence is no longer in these lists, so its
// own id does not find it.
int TweenManager::Kill(const TweenId& idOrTarget, bool complete) {
  ++busy_;
  const int n = ForEachLive(active_, pending_, [&](Tween* t) {
    if (!Matches(*t, idOrTarget)) return false;
    if (complete) t->Complete();
    // Does nothing if Complete already killed the tween through auto-kill; it is still counted.
    t->MarkKilled(true);
    return true;
  });
  --busy_;
  CompactIfIdle();
  return n;
}

int TweenManager::KillTarget(const void* target, bool complete) {
  // Tweens without a target hold null, and a null argument would otherwise match them all.
  if (!target) return 0;
  ++busy_;
  const int n = ForEachLive(active_, pending_, [&](Tween* t) {
    if (t->target_ != target) return false;
    if (complete) t->Complete();
    t->MarkKilled(true);
    return true;
  });
  --busy_;
  CompactIfIdle();
  return n;
}

// Tweens that a callback adds during the walk are reached and killed too, because the list size is
// read again at each step.
int TweenManager::KillAll(bool complete) {
  ++busy_;
  const int n = ForEachLive(active_, pending_, [&](Tween* t) {
    if (complete) t->Complete();
    t->MarkKilled(true);
    return true;
  });
  --busy_;
  CompactIfIdle();
  return n;
}

// Tweens already complete are neither run again nor counted. Whether a completed tween is then
// killed depends on its auto-kill setting.
int TweenManager::Complete(const TweenId& idOrTarget, bool withCallbacks) {
  ++busy_;
  const int n = ForEachLive(active_, pending_, [&](Tween* t) {
    if (!Matches(*t, idOrTarget) || t->complete_) return false;
    t->Complete(withCallbacks);
    return true;
  });
  --busy_;
  CompactIfIdle();
  return n;
}

// Pause and Play only flip a flag and run no callbacks, so they need no busy_ guard.
int TweenManager::Pause(const TweenId& idOrTarget) {
  return ForEachLive(active_, pending_, [&](Tween* t) {
    if (!Matches(*t, idOrTarget)) return false;
    t->Pause();
    return true;
  });
}

int TweenManager::Play(const TweenId& idOrTarget) {
  return ForEachLive(active_, pending_, [&](Tween* t) {
    if (!Matches(*t, idOrTarget)) return false;
    t->Play();
    return true;
  });
}

// Paused and still delayed tweens count as tweening.
bool TweenManager::IsTweening(const TweenId& idOrTarget) const {
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (t && !t->killed_ && !t->complete_ && Matches(*t, idOrTarget)) return true;
  return false;
}

// The input must be in ascending order for the binary search. Null pointers are excluded, so
// tweens without a target or object id are left alone.
void TweenManager::KillOwnedBy(const std::vector<const void*>& sorted) {
  if (sorted.empty()) return;
  auto owned = [&](const void* p) { return p && std::binary_search(sorted.begin(), sorted.end(), p); };
  ++busy_;
  ForEachLive(active_, pending_, [&](Tween* t) {
    if (!owned(t->target_) && !owned(t->id_.object())) return false;
    t->MarkKilled(true);
    return true;
  });
  --busy_;
  CompactIfIdle();
}

void TweenManager::Clear() {
  // Move out first: destroying a tween destroys its callbacks, whose captures may own
  // objects that kill tweens in their destructors.
  std::vector<std::unique_ptr<Tween>> a, b;
  a.swap(active_);
  b.swap(pending_);
  for (auto* list : {&a, &b})
    for (auto& t : *list)
      if (t) t->killed_ = true;
  // Reset before the local lists are destroyed at return, so tweens that a destructor adds are
  // counted afresh.
  liveCount_ = 0;
  needsCompact_ = false;
}

void TweenManager::CompactIfIdle() {
  if (busy_ == 0 && !updating_) Compact();
}

void TweenManager::Compact() {
  if (busy_ > 0) return;
  if (needsCompact_) {
    // Cleared first, so a kill made by a destructor below sets it again and is picked up by the
    // next Compact.
    needsCompact_ = false;
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t || t->killed_; };
    // Free outside the container: a destructor may add tweens.
    std::vector<std::unique_ptr<Tween>> graveyard;
    for (auto* list : {&active_, &pending_}) {
      for (auto& t : *list)
        if (t && t->killed_) graveyard.push_back(std::move(t));
      list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    // Raised so that a kill from a destructor cannot start a nested Compact in the middle of the
    // clearing.
    ++busy_;
    graveyard.clear();
    --busy_;
  }
  // Tweens created during Update join the running list here, once it is no longer being walked.
  if (!pending_.empty() && !updating_) {
    for (auto& t : pending_) active_.push_back(std::move(t));
    pending_.clear();
  }
}

// -------------------------------------------------------------------------------- factories

struct TweenFactory {
  // `to` must hold at least dims values. The manager owns the result, and a negative duration
  // becomes 0, which shows the end value on the first step.
  static Tweener& Make(Tweener::Property property, int dims, Node* node, const float* to, float duration) {
    auto t = std::unique_ptr<Tweener>(new Tweener());
    t->property_ = property;
    t->dims_ = dims;
    t->node_ = node;
    t->duration_ = duration > 0.f ? duration : 0.f;
    for (int i = 0; i < dims; ++i) t->end_.v[i] = to[i];
    // Gives the tween the node's life token, so it is dropped when the node is gone.
    if (node) t->SetTarget(node);
    return E().tweens().Add(std::move(t));
  }

  static Tweener& Punch(Tweener::Property property, Node* node, Vec2 direction, float duration, int vibrato,
                        float elasticity) {
    const float zero[2] = {0, 0};
    Tweener& t = Make(property, 2, node, zero, duration);
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    float strength = direction.Length();
    // At least two swings are needed: one out and one back to rest. 10 per second over 0.5 s gives
    // 5.
    int swings = static_cast<int>(static_cast<float>(vibrato) * duration);
    if (swings < 2) swings = 2;
    const float decay = strength / static_cast<float>(swings);
    t.punchOffsets_.resize(static_cast<size_t>(swings));
    t.punchDurations_.resize(static_cast<size_t>(swings));
    // Each swing takes longer than the one before; together they fill the duration.
    float sum = 0.f;
    // Lengths grow as 1, 2, 3 and so on, then are scaled to fit. For 5 swings in 0.5 s the raw
    // values 0.1 to 0.5 add up to 1.5, so each is divided by 3.
    for (int i = 0; i < swings; ++i) {
      const float d = duration * static_cast<float>(i + 1) / static_cast<float>(swings);
      t.punchDurations_[static_cast<size_t>(i)] = d;
      sum += d;
    }
    const float scale = sum > 0.f ? duration / sum : 0.f;
    for (float& d : t.punchDurations_) d *= scale;
    for (int i = 0; i < swings; ++i) {
      Vec2 offset{0, 0};
      // Swings alternate sides while strength falls evenly, and the last offset stays 0 so the
      // punch ends where it began. For length 10, 5 swings and elasticity 1 the offsets along the
      // direction are 10, -8, 6, -4, 0; elasticity 0.5 halves only the negative ones.
      if (i < swings - 1) {
        if (i == 0)
          offset = direction;
        else if (i % 2 != 0)
          offset = -ClampMagnitude(direction, strength * elasticity);
        else
          offset = ClampMagnitude(direction, strength);
      }
      t.punchOffsets_[static_cast<size_t>(i)] = offset;
      strength -= decay;
    }
    return t;
  }

  static Tweener& Rotate(Node* node, float degrees, float duration, RotateMode mode) {
    Tweener& t = Make(Tweener::Property::Rotate, 1, node, &degrees, duration);
    t.rotateMode_ = mode;
    return t;
  }
  // No node is passed, so the tween has no target and no lifetime guard of its own. If the
  // captures can die first, give it one with SetTarget. The getter is not called here but when the
  // tween starts, or in From.
  static Tweener& FloatTo(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration) {
    Tweener& t = Make(Tweener::Property::Float, 1, nullptr, &to, duration);
    t.getFloat_ = std::move(getter);
    t.setFloat_ = std::move(setter);
    return t;
  }
  static Tweener& VecTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    Tweener& t = Make(Tweener::Property::Vector, 2, nullptr, v, duration);
    t.getVec_ = std::move(getter);
    t.setVec_ = std::move(setter);
    return t;
  }
  static Tweener& ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                          float duration) {
    const float v[4] = {to.r, to.g, to.b, to.a};
    Tweener& t = Make(Tweener::Property::ColorValue, 4, nullptr, v, duration);
    t.getColor_ = std::move(getter);
    t.setColor_ = std::move(setter);
    return t;
  }
  static Sequence& NewSequence() { return E().tweens().Add(std::unique_ptr<Sequence>(new Sequence())); }
};

namespace Tweens {

using P = Tweener::Property;

Tweener& LocalMove(Node* node, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return TweenFactory::Make(P::LocalMove, 2, node, v, duration);
}
Tweener& Move(Node* node, Vec2 worldTo, float duration) {
  const float v[2] = {worldTo.x, worldTo.y};
  return TweenFactory::Make(P::Move, 2, node, v, duration);
}
Tweener& LocalMoveX(Node* node, float to, float duration) {
  return TweenFactory::Make(P::LocalMoveX, 1, node, &to, duration);
}
Tweener& LocalMoveY(Node* node, float to, float duration) {
  return TweenFactory::Make(P::LocalMoveY, 1, node, &to, duration);
}
Tweener& Scale(Node* node, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return TweenFactory::Make(P::Scale, 2, node, v, duration);
}
Tweener& Scale(Node* node, float to, float duration) { return Scale(node, Vec2{to, to}, duration); }
Tweener& Rotate(Node* node, float degrees, float duration, RotateMode mode) {
  return TweenFactory::Rotate(node, degrees, duration, mode);
}
Tweener& Size(Node* node, Vec2 to, float duration) {
  const float v[2] = {to.x, to.y};
  return TweenFactory::Make(P::Size, 2, node, v, duration);
}
// The type is written engine::Color because this function's own name hides it inside the
// namespace.
Tweener& Color(Node* node, engine::Color to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return TweenFactory::Make(P::Color, 4, node, v, duration);
}
Tweener& Fade(Node* node, float to, float duration) { return TweenFactory::Make(P::Fade, 1, node, &to, duration); }

Tweener& PunchPosition(Node* node, Vec2 punch, float duration, int vibrato, float elasticity) {
  return TweenFactory::Punch(P::PunchPosition, node, punch, duration, vibrato, elasticity);
}
Tweener& PunchScale(Node* node, Vec2 punch, float duration, int vibrato, float elasticity) {
  return TweenFactory::Punch(P::PunchScale, node, punch, duration, vibrato, elasticity);
}
// The angle travels in x with y at 0, so the punch strength is its absolute size.
Tweener& PunchRotation(Node* node, float degrees, float duration, int vibrato, float elasticity) {
  return TweenFactory::Punch(P::PunchRotation, node, {degrees, 0.f}, duration, vibrato, elasticity);
}

Tweener& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return TweenFactory::FloatTo(std::move(getter), std::move(setter), to, duration);
}
Tweener& To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
  return TweenFactory::VecTo(std::move(getter), std::move(setter), to, duration);
}
Tweener& To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color to,
            float duration) {
  return TweenFactory::ColorTo(std::move(getter), std::move(setter), to, duration);
}
// The getter returns a constant, so the start does not depend on what onValue last received.
// onValue is first called when the tween is first advanced, not on creation.
Tweener& Counter(float from, float to, float duration, std::function<void(float)> onValue) {
  return To([from] { return from; }, std::move(onValue), to, duration);
}

engine::Sequence& Sequence() { return TweenFactory::NewSequence(); }

int Kill(const TweenId& idOrTarget, bool complete) { return E().tweens().Kill(idOrTarget, complete); }
int KillTarget(const void* target, bool complete) { return E().tweens().KillTarget(target, complete); }
int KillAll(bool complete) { return E().tweens().KillAll(complete); }
// Leaves withCallbacks at false, so the callback items of a sequence are skipped on the way to its
// end.
int Complete(const TweenId& idOrTarget) { return E().tweens().Complete(idOrTarget); }
bool IsTweening(const TweenId& idOrTarget) { return E().tweens().IsTweening(idOrTarget); }

}  // namespace Tweens

}  // namespace engine
