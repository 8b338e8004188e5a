#pragma once
// Watches the application as a whole, from the first scene to the end of the process: the
// back key (press twice within a second to leave the app) and the return to the app after the
// player has been away (an interstitial is offered).
//
// The back key reaches it through the engine's event hub, which only a platform with such a
// key feeds (on the desktop only the automation sends one).
//
// It arrives with the loading scene; the first copy moves itself to the engine's overlay root
// so that it survives every scene change, and every later copy (the loading scene is loaded
// again on each change of scene) destroys itself at once.
#include <cstdint>

#include "engine/Component.h"
#include "services/ResumeGuard.h"

class GlobalManager final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "GlobalManager";
  // A second back press sooner than this after the first one leaves the app.
  static constexpr int64_t BACK_DOUBLE_PRESS_MS = 1000;
  // An absence longer than this many whole seconds offers an interstitial on return.
  static constexpr int64_t RESUME_AD_MIN_ABSENCE_SEC = 4;
  static constexpr const char* EXIT_HINT_TEXT = "Press again to exit game.";

  // A GlobalManager already exists.
  static bool inited;
  // Time of the last back press that did not quit, in milliseconds.
  static int64_t lastBackBtnPressTime;
  // The next return to the app may show an interstitial. The one flag of the process: the ads
  // and device services clear it through ResumeGuard before they send the player out.
  static inline bool& showAdOnResume = ResumeGuard::Flag();
  // When the app last lost or gained focus, in seconds.
  static int64_t pauseStartTime;

  static void SetShowAdOnResume(bool show) { showAdOnResume = show; }

  // The live instance, or null.
  static GlobalManager* Instance() { return instance_; }

  void Awake() override;
  void OnDestroy() override;

  // The back-key rule, run when the key is pressed.
  void OnBackKey();
  // The resume rule, run on every focus change.
  void OnApplicationFocus(bool hasFocus);

  // Back to the state of a fresh process (tests).
  static void ResetForTests();

 private:
  // Leaving the app: a QuitRequest on the engine's event hub, which the host answers by ending
  // the process (the same request a closed window makes).
  static void Quit();

  static GlobalManager* instance_;
  bool owner_ = false;
};
