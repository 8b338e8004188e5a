#pragma once
// Whether the next return to the app may show an interstitial. Every action that sends the
// player out of the app on purpose (an ad, the store page, the share sheet, the leaderboards)
// clears it just before, so coming back from it shows no ad; the lifecycle service sets it
// again on every return. The flag lives here, in a header without dependencies, so the ads and
// device services can clear it without knowing the lifecycle object.
struct ResumeGuard {
  static constexpr bool kInitial = true;

  static void Clear() { Flag() = false; }
  static void Set(bool showAdOnResume) { Flag() = showAdOnResume; }
  static bool ShowAdOnResume() { return Flag(); }
  // The flag itself, for an owner that wants to expose it under its own name.
  static bool& Flag() {
    static bool showAdOnResume = kInitial;
    return showAdOnResume;
  }
};
