#pragma once
// Frame time and the wall clock. The frame time advances once per engine tick; the wall clock
// is what "now" means for stored time stamps (login days, buff end times, ad pacing). Both are
// injectable so that the headless mode and the tests run on exact virtual time.
#include <cstdint>

namespace engine {

class Time {
 public:
  // A frame longer than this (a window being dragged, a debugger pause) is treated as this long,
  // so that animations and timers do not jump.
  static constexpr float kMaxFrameDelta = 1.f / 3.f;

  // Game time of this frame: real time times the time scale.
  float deltaTime() const { return deltaTime_; }
  // Real time of this frame, whatever the time scale (dialog entrances, countdowns).
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // Seconds since start (game time and real time).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Frames ticked since start; the first tick is frame 1.
  uint64_t frameCount() const { return frameCount_; }

  // Called by the engine at the start of a tick.
  void BeginFrame(float realDeltaSeconds);
  void Reset();

 private:
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  uint64_t frameCount_ = 0;
};

// "Now" as seconds since the Unix epoch (UTC).
class WallClock {
 public:
  // The times the game's day and time-stamp arithmetic holds: 1970-01-01 00:00:00 UTC to
  // 9999-12-31 23:59:59 UTC. A clock set from outside (the command line, the automation) must
  // stay inside.
  static constexpr double kMinUnixSeconds = 0.0;
  static constexpr double kMaxUnixSeconds = 253402300799.0;
  static bool Holds(double unixSeconds) {
    return unixSeconds >= kMinUnixSeconds && unixSeconds <= kMaxUnixSeconds;
  }

  virtual ~WallClock() = default;
  virtual double NowUnixSeconds() const = 0;
  int64_t NowUnixMillis() const { return static_cast<int64_t>(NowUnixSeconds() * 1000.0); }
  // Called once per tick with the real frame time; a virtual clock advances with it.
  virtual void OnFrame(float /*unscaledDeltaSeconds*/) {}
};

// The operating system's clock (desktop play).
class SystemClock final : public WallClock {
 public:
  double NowUnixSeconds() const override;
};

// A clock that starts at a given Unix time and moves only with the frames (and when told to):
// headless runs and tests.
class VirtualClock final : public WallClock {
 public:
  explicit VirtualClock(double startUnixSeconds = kDefaultStartUnixSeconds) : now_(startUnixSeconds) {}
  double NowUnixSeconds() const override { return now_; }
  void OnFrame(float unscaledDeltaSeconds) override { now_ += unscaledDeltaSeconds; }
  // Jumps forward (the automation "clock +S" command). Negative values are allowed so tests can
  // model a clock the user set back.
  void Advance(double seconds) { now_ += seconds; }
  void Set(double unixSeconds) { now_ = unixSeconds; }

  // 2024-01-01 00:00:00 UTC: a fixed, ordinary day for runs that do not choose one.
  static constexpr double kDefaultStartUnixSeconds = 1704067200.0;

 private:
  double now_;
};

// later - earlier for time stamps of any origin (a stored stamp may hold anything): the
// difference saturates at the int64 limits instead of overflowing.
constexpr int64_t TimeDifference(int64_t later, int64_t earlier) {
  int64_t out = 0;
  if (__builtin_sub_overflow(later, earlier, &out)) return later < earlier ? INT64_MIN : INT64_MAX;
  return out;
}

}  // namespace engine
