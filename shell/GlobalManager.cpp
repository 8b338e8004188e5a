/*
 * Turns the engine's back-key and focus events into two timed rules, one for leaving the app and
 * one for offering an interstitial. The timestamps and flags are static, while the subscriptions
 * belong to the one copy that claimed `inited`.
 */
#include "shell/GlobalManager.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "profile/Utils.h"
#include "services/AdsManager.h"
#include "services/CommonUtils.h"

bool GlobalManager::inited = false;
int64_t GlobalManager::lastBackBtnPressTime = 0;
int64_t GlobalManager::pauseStartTime = 0;
GlobalManager* GlobalManager::instance_ = nullptr;

void GlobalManager::Awake() {
  if (inited) {
    // The copy that came with a reloaded scene.
    node()->Destroy();
    // `owner_` is still false here, so this copy's OnDestroy leaves the shared state to the live
    // one.
    return;
  }
  inited = true;
  owner_ = true;
  instance_ = this;
  engine::Node* overlay = engine::E().overlayRoot();
  if (node()->parent() != overlay) node()->SetParent(overlay);

  auto& events = engine::E().events();
  events.Subscribe(this, engine::AppEvent::BackKey, [this] { OnBackKey(); });
  events.Subscribe(this, engine::AppEvent::FocusLost, [this] { OnApplicationFocus(false); });
  events.Subscribe(this, engine::AppEvent::FocusGained, [this] { OnApplicationFocus(true); });
}

void GlobalManager::OnDestroy() {
  if (!owner_) return;
  owner_ = false;
  if (instance_ == this) instance_ = nullptr;
  // The process keeps one lifecycle object; only an engine reset (tests) gets here, and then a
  // new one may come.
  inited = false;
}

// Presses 999 ms apart quit; at 1000 ms the second shows the hint again and starts a new window.
void GlobalManager::OnBackKey() {
  const int64_t now = Utils::CurrentTimeStampMilliSec();
  if (engine::TimeDifference(now, lastBackBtnPressTime) < BACK_DOUBLE_PRESS_MS) {
    Quit();
    return;
  }
  CommonUtils::ShowSysMessage(EXIT_HINT_TEXT);
  lastBackBtnPressTime = now;
}

void GlobalManager::OnApplicationFocus(bool hasFocus) {
  const int64_t now = Utils::CurrentTimeStampSec();
  if (!hasFocus) {
    pauseStartTime = now;
    return;
  }
  // Leaving at second 100 and returning at 104 gives 4, which is not enough; 105 is. A cleared
  // flag suppresses one return only, since it is set again below.
  if (engine::TimeDifference(now, pauseStartTime) > RESUME_AD_MIN_ABSENCE_SEC && showAdOnResume) AdsManager::ShowInterstitial();
  pauseStartTime = now;
  showAdOnResume = true;
}

void GlobalManager::Quit() { engine::E().events().Post(engine::AppEvent::QuitRequest); }

void GlobalManager::ResetForTests() {
  inited = false;
  lastBackBtnPressTime = 0;
  pauseStartTime = 0;
  ResumeGuard::Set(ResumeGuard::kInitial);
}
