#pragma once
// Tweens: values that move over time, in the style of DOTween.
//
//   engine::Tweens::LocalMove(ball, {0, 100}, 0.3f).SetEase(engine::Ease::OutBack)
//       .OnComplete([this] { OnLanded(); });
//
//   engine::Sequence& s = engine::Tweens::Sequence().SetId("ComboTween");
//   s.Append(engine::Tweens::Scale(label, 1.f, 0.5f).SetEase(engine::Ease::OutBack));
//   s.AppendInterval(0.5f);
//   s.Append(engine::Tweens::Fade(label, 0.f, 0.5f));
//   s.Insert(1.f, engine::Tweens::LocalMove(label, {0, 250}, 0.5f));
//
// "Wait, then do" chains are sequences of intervals and callbacks with a target, so they stop
// by themselves when the target is destroyed:
//
//   engine::Tweens::Sequence().SetTarget(this).AppendInterval(0.5f).AppendCallback([this] {...})
//       .AppendInterval(0.2f).AppendCallback([this] {...});
//
// Lifetime: the manager owns every tween. A tween is killed when it completes (unless it loops
// forever), when it is killed by id, target or handle, or when its target node is destroyed; it
// is freed at the end of the tween step, so a callback may kill anything, itself included.
// Keep a TweenHandle (not a Tween&) across frames.
//
// Timing: a tween created before the tween step of a frame advances in that step; one created
// during the tween step (in a callback) advances from the next frame. Start values are read
// when the tween starts, that is on its first advance after its delay.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Trackable.h"

namespace engine {

class Node;
class Sequence;
class TweenManager;

// What a tween is known by: nothing, an object (its address), an integer (20001) or a string
// ("ComboTween"). Strings compare by their text.
class TweenId {
 public:
  TweenId() = default;
  TweenId(std::nullptr_t) {}  // NOLINT
  template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
  TweenId(const T* object) {  // NOLINT
    if (object) value_ = static_cast<const void*>(object);
  }
  TweenId(int number) : value_(static_cast<int64_t>(number)) {}  // NOLINT
  TweenId(int64_t number) : value_(number) {}                    // NOLINT
  TweenId(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
  TweenId(std::string text) : value_(std::move(text)) {}              // NOLINT
  TweenId(std::string_view text) : value_(std::string(text)) {}       // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  // The object, when the id is one.
  const void* object() const {
    const auto* p = std::get_if<const void*>(&value_);
    return p ? *p : nullptr;
  }
  bool operator==(const TweenId& o) const { return value_ == o.value_; }

 private:
  std::variant<std::monostate, const void*, int64_t, std::string> value_;
};

enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns the shorter way (from 350 to 10 goes through 360); FastBeyond360 turns by the
// plain difference (from 0 to 720 makes two turns).
enum class RotateMode { Fast, FastBeyond360 };

// A tween or a sequence. Settings return the tween so they chain; they are meant to be given
// right after creation (before the tween starts).
class Tween : public Trackable {
 public:
  // DOTween's defaults: out-quad for tweens, linear for sequences.
  static constexpr Ease kDefaultEase = Ease::OutQuad;
  static constexpr Ease kDefaultSequenceEase = Ease::Linear;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween() override;

  // --- settings
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot);
  Tween& SetEase(Ease ease, float overshoot, float period);
  Tween& SetEase(EaseFunction curve);
  Tween& SetDelay(float seconds);
  // loops: number of plays, -1 forever. Inside a sequence an endless tween plays once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(TweenId id);
  // An object as id. When it is Trackable it also guards the tween, as a target does: a tween
  // known by a dialog never outlives the dialog, even when the dialog's address as seen here
  // differs from the one the engine holds (a class whose first base is not the Component).
  template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
  Tween& SetId(const T* object) {
    id_ = TweenId(object);
    if constexpr (std::is_base_of_v<Trackable, T>) {
      idToken_ = object ? static_cast<const Trackable*>(object)->LifeToken() : std::weak_ptr<char>();
      hasIdToken_ = object != nullptr;
    } else {
      hasIdToken_ = false;
    }
    return *this;
  }
  // The object the tween belongs to (node shortcuts set their node). A target that is a node,
  // a component or anything else Trackable also guards the tween: once it is gone the tween is
  // dropped without running any callback.
  template <class T>
  Tween& SetTarget(const T* target) {
    if constexpr (std::is_base_of_v<Trackable, T>) {
      targetToken_ = target ? static_cast<const Trackable*>(target)->LifeToken() : std::weak_ptr<char>();
      hasTargetToken_ = target != nullptr;
    } else {
      hasTargetToken_ = false;
    }
    target_ = static_cast<const void*>(target);
    return *this;
  }
  // True: runs on real time (also while the time scale is 0). Default false.
  Tween& SetUpdate(bool unscaled);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the current one: the current value becomes the end and the
  // given value is applied at once. No effect on sequences and generic counters.
  Tween& From(bool relative = false);
  // False: stays alive (paused at its end) after completing, until killed. Default true.
  Tween& SetAutoKill(bool autoKill);

  // --- callbacks (one of each; a later call replaces the earlier)
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // --- control
  void Kill(bool complete = false);
  // Jumps to the end (a tween that loops forever: the end of one play) and runs OnComplete.
  // withCallbacks also runs the callbacks of a sequence passed on the way.
  void Complete(bool withCallbacks = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // --- state
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsPaused() const { return paused_; }
  bool IsSequenced() const { return parent_ != nullptr; }
  // One play, without delay or loops.
  float Duration() const { return static_cast<float>(duration_); }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  // Seconds played (after the delay), all loops together.
  float Elapsed() const { return static_cast<float>(elapsed_); }
  const TweenId& id() const { return id_; }
  const void* target() const { return target_; }
  bool unscaled() const { return unscaled_; }

 protected:
  Tween() = default;

  // Moves to time t (seconds since the start, all loops; t >= 0). Returns false when the tween
  // was killed during the move.
  bool Goto(double t, bool runCallbacks);
  // Subclass work: read start values (first goto).
  virtual void Startup() {}
  // Subclass work: show the state at `local` seconds into loop `loopIndex` (local in
  // 0..duration, already reversed for the backward half of a yoyo); `forward` is the direction
  // of play. Returns false when killed meanwhile.
  virtual bool Render(int loopIndex, double local, bool forward, bool runCallbacks) = 0;
  virtual void ApplyFrom(bool /*relative*/) {}
  // Target liveness for the automatic kill.
  bool TargetGone() const {
    return (hasTargetToken_ && targetToken_.expired()) || (hasIdToken_ && idToken_.expired());
  }
  float EaseAt(float t01) const;
  bool Fire(const std::function<void()>& fn);  // false when the tween was killed by it
  void MarkKilled(bool runOnKill);

  friend class TweenManager;
  friend class Sequence;

  TweenManager* manager_ = nullptr;
  Sequence* parent_ = nullptr;
  TweenId id_;
  const void* target_ = nullptr;
  std::weak_ptr<char> targetToken_;
  bool hasTargetToken_ = false;
  std::weak_ptr<char> idToken_;
  bool hasIdToken_ = false;

  Ease ease_ = kDefaultEase;
  float overshoot_ = kDefaultEaseOvershoot;
  float period_ = kDefaultEasePeriod;
  EaseFunction customEase_;
  float delay_ = 0.f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool relative_ = false;
  bool autoKill_ = true;

  double duration_ = 0.0;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  int lastLoop_ = 0;
  bool delayDone_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool paused_ = false;

  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A tween of one value: a property of a node or a value behind a getter and setter.
class Tweener final : public Tween {
 public:
  enum class Property : uint8_t {
    LocalMove, Move, LocalMoveX, LocalMoveY, Scale, Rotate, Size, Color, Fade,
    PunchPosition, PunchScale, PunchRotation,
    Float, Vector, ColorValue,
  };

  Property property() const { return property_; }

 private:
  friend class TweenManager;
  friend struct TweenFactory;
  struct Value {
    float v[4] = {0, 0, 0, 0};
  };

  Tweener() = default;
  void Startup() override;
  bool Render(int loopIndex, double local, bool forward, bool runCallbacks) override;
  void ApplyFrom(bool relative) override;
  Value Read() const;
  void Write(const Value& value);
  Node* LiveNode() const { return node_.get(); }

  Property property_ = Property::Float;
  int dims_ = 1;
  WeakRef<Node> node_;
  RotateMode rotateMode_ = RotateMode::Fast;
  Value start_, end_, change_;
  bool fromApplied_ = false;
  std::function<float()> getFloat_;
  std::function<void(float)> setFloat_;
  std::function<Vec2()> getVec_;
  std::function<void(Vec2)> setVec_;
  std::function<Color()> getColor_;
  std::function<void(Color)> setColor_;
  // Punch: offsets from the start value and the duration of each swing.
  std::vector<Vec2> punchOffsets_;
  std::vector<float> punchDurations_;
};

// A timeline of tweens, intervals and callbacks.
class Sequence final : public Tween {
 public:
  // The tween stops running on its own and plays inside this sequence (its delay becomes a
  // gap before it). A tween that is already sequenced, killed or started is refused.
  Sequence& Append(Tween& tween);
  Sequence& Prepend(Tween& tween);
  // Starts together with the most recently appended or inserted item.
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atTime, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

  // The settings of Tween, returning the sequence so that building can continue.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetEase(Ease ease, float overshoot) { Tween::SetEase(ease, overshoot); return *this; }
  Sequence& SetEase(EaseFunction curve) { Tween::SetEase(std::move(curve)); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetId(TweenId id) { Tween::SetId(std::move(id)); return *this; }
  template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>>>
  Sequence& SetId(const T* object) { Tween::SetId(object); return *this; }
  template <class T>
  Sequence& SetTarget(const T* target) { Tween::SetTarget(target); return *this; }
  Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
  Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
  Sequence& OnStart(std::function<void()> fn) { Tween::OnStart(std::move(fn)); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
  Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
  Sequence& OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }

  size_t ItemCount() const { return items_.size(); }

 private:
  friend class TweenManager;
  friend class Tween;
  friend struct TweenFactory;
  struct Item {
    double position = 0.0;
    double end = 0.0;
    std::unique_ptr<Tween> tween;  // null for a callback
    std::function<void()> callback;
  };

  Sequence() { ease_ = kDefaultSequenceEase; }
  bool AddTween(double position, Tween& tween);
  bool Render(int loopIndex, double local, bool forward, bool runCallbacks) override;
  bool RunRange(double from, double to, bool runCallbacks);

  std::vector<Item> items_;
  double lastInsert_ = 0.0;
  double cursor_ = -1.0;  // sequence-local time shown last; -1 = before the start
  int lastLoopShown_ = 0;
  bool sorted_ = true;
};

// Something game code can keep: becomes empty when the tween is killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween) : ref_(&tween) {}  // NOLINT: implicit, so fluent chains assign
  Tween* get() const {
    Tween* t = ref_.get();
    return t && t->IsActive() ? t : nullptr;
  }
  Tween* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsActive() const { return get() != nullptr; }
  void Kill(bool complete = false) {
    if (Tween* t = get()) t->Kill(complete);
  }
  void Complete() {
    if (Tween* t = get()) t->Complete();
  }

 private:
  WeakRef<Tween> ref_;
};

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Takes ownership of a new tween (the factories below call this).
  template <class T>
  T& Add(std::unique_ptr<T> tween) {
    T& ref = *tween;
    tween->manager_ = this;
    (updating_ ? pending_ : active_).push_back(std::move(tween));
    ++liveCount_;
    return ref;
  }
  // Advances every running tween: scaled ones by deltaTime, unscaled ones by unscaledDelta.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Kill by id. An object id also matches tweens whose target is that object (as "kill the
  // tweens of this bottle" means). complete: jump to the end and run OnComplete first.
  // Returns the number killed.
  int Kill(const TweenId& idOrTarget, bool complete = false);
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const TweenId& idOrTarget, bool withCallbacks = false);
  int Pause(const TweenId& idOrTarget);
  int Play(const TweenId& idOrTarget);
  // True when a live tween has this id (or, for an object, this target) and is not complete.
  bool IsTweening(const TweenId& idOrTarget) const;
  // Tweens alive (running, paused or waiting for their delay), not counting sequence items.
  int ActiveCount() const { return liveCount_; }

  // Kills every tween whose id or target is one of `objects` (sorted ascending): the engine
  // calls this for a destroyed subtree.
  void KillOwnedBy(const std::vector<const void*>& sortedObjects);
  // Drops every tween without running callbacks (engine reset).
  void Clear();

 private:
  friend class Tween;
  friend class Sequence;
  // Removes a fresh tween from the running list because a sequence now owns it.
  std::unique_ptr<Tween> Release(Tween* tween);
  void Compact();
  void CompactIfIdle();
  static bool Matches(const Tween& t, const TweenId& idOrTarget);

  std::vector<std::unique_ptr<Tween>> active_;
  std::vector<std::unique_ptr<Tween>> pending_;  // created during Update
  bool updating_ = false;
  bool needsCompact_ = false;
  int busy_ = 0;  // > 0 while tween code (and so possibly a callback) is on the stack
  int liveCount_ = 0;
};

// The shortcuts. Node tweens target their node: destroying the node kills them.
namespace Tweens {

Tweener& LocalMove(Node* node, Vec2 to, float duration);
Tweener& Move(Node* node, Vec2 worldTo, float duration);
Tweener& LocalMoveX(Node* node, float to, float duration);
Tweener& LocalMoveY(Node* node, float to, float duration);
Tweener& Scale(Node* node, Vec2 to, float duration);
Tweener& Scale(Node* node, float to, float duration);
Tweener& Rotate(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tweener& Size(Node* node, Vec2 to, float duration);
// The node's tint.
Tweener& Color(Node* node, engine::Color to, float duration);
// The node's group alpha.
Tweener& Fade(Node* node, float to, float duration);
// Swings away by `punch` and back, `vibrato` swings per second, each return swing reaching
// `elasticity` (0..1) of the way past the start; ends where it started.
Tweener& PunchPosition(Node* node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tweener& PunchScale(Node* node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tweener& PunchRotation(Node* node, float degrees, float duration, int vibrato = 10, float elasticity = 1.f);

// Generic values.
Tweener& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tweener& To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
Tweener& To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
            engine::Color to, float duration);
// Counts from `from` to `to`, handing each value to onValue (counting labels).
Tweener& Counter(float from, float to, float duration, std::function<void(float)> onValue);

engine::Sequence& Sequence();
// Runs fn after `seconds` (a sequence with one interval and one callback), guarded by `owner`
// when it is Trackable.
template <class T>
engine::Sequence& DelayedCall(const T* owner, float seconds, std::function<void()> fn, bool unscaled = false) {
  engine::Sequence& s = Sequence();
  s.SetTarget(owner).SetUpdate(unscaled).AppendInterval(seconds).AppendCallback(std::move(fn));
  return s;
}

// Forwarders to the engine's manager.
int Kill(const TweenId& idOrTarget, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const TweenId& idOrTarget);
bool IsTweening(const TweenId& idOrTarget);

}  // namespace Tweens

}  // namespace engine
