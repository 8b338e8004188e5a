#include "services/AdsManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "profile/Utils.h"
#include "services/AdsConfig.h"
#include "services/IRewardedCallback.h"
#include "services/ResumeGuard.h"

AdsManager* AdsManager::instance = nullptr;

AdsManager* AdsManager::Create() {
  if (instance) return instance;
  engine::Node* node = engine::E().overlayRoot()->AddChild(NODE_NAME);
  node->AddComponent<AdsManager>();
  return instance;
}

void AdsManager::Awake() {
  if (instance && instance != this) {
    // A copy that arrived with a scene: the process already has its service.
    node()->Destroy();
    return;
  }
  instance = this;
  owner_ = true;
  engine::Node* overlay = engine::E().overlayRoot();
  if (node()->parent() != overlay) node()->SetParent(overlay);
  StartService();
}

void AdsManager::OnDestroy() {
  if (!owner_) return;
  owner_ = false;
  if (instance == this) instance = nullptr;
  // Destroying the handles takes any ad off the screen; they report nothing more.
  bannerView.reset();
  bannerRect.reset();
  interstitialAd.reset();
  rewardedAd.reset();
  retiredInterstitials_.clear();
  retiredRewarded_.clear();
}

void AdsManager::Update(float /*deltaTime*/) {
  retiredInterstitials_.clear();
  retiredRewarded_.clear();
}

void AdsManager::StartService() {
  // No interstitial in the first minute of a process.
  interstitialShowTimestamp = Utils::CurrentTimeStampSec();
  // The SDK's completion report is of no use: the formats load on their own schedule.
  sdk::CurrentAdNetwork().Initialize({});
  RequestBanner();
  RequestInterstitial();
  RequestRewarded();
}

void AdsManager::After(float seconds, void (AdsManager::*step)()) {
  // Real time: a reload does not slow down with the game's time scale. A scheduler call, not a
  // tween, so that a scene change (which kills every tween) cannot lose it; guarded by this
  // object, so a service that is gone reloads nothing.
  engine::E().scheduler().After(this, seconds, [this, step] { (this->*step)(); }, true);
}

void AdsManager::Retire(std::unique_ptr<sdk::InterstitialAd>& handle) {
  if (handle) retiredInterstitials_.push_back(std::move(handle));
}

void AdsManager::Retire(std::unique_ptr<sdk::RewardedAd>& handle) {
  if (handle) retiredRewarded_.push_back(std::move(handle));
}

// --- banner -------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
  bannerView = sdk::CurrentAdNetwork().CreateBanner(AdsConfig::BannerUnit(), sdk::BannerPosition::Bottom);
  if (!bannerView) return;
  // Loaded and failed: nothing to do; a failed banner is not retried.
  bannerView->OnAdLeavingApplication = [this] { HandleLeftApplication(); };
  bannerView->LoadAd();
}

void AdsManager::ShowBanner() {
  AdsManager* self = instance;
  if (!self || !self->bannerView) return;
  self->bannerView->Show();
  self->bannerView->SetPosition(sdk::BannerPosition::Bottom);
}

void AdsManager::HideBannerRect() {
  AdsManager* self = instance;
  if (!self || !self->bannerRect) return;
  self->bannerRect->Hide();
}

// --- interstitial -------------------------------------------------------------------------

void AdsManager::RequestInterstitial() {
  Retire(interstitialAd);
  interstitialAd = sdk::CurrentAdNetwork().CreateInterstitial(AdsConfig::InterstitialUnit());
  if (!interstitialAd) return;
  interstitialAd->OnAdFailedToLoad = [this](const std::string& error) {
    engine::Log(engine::LogLevel::Info, "ads: interstitial failed to load (%s); retrying in %.0f s",
                error.c_str(), static_cast<double>(INTERSTITIAL_RETRY_DELAY));
    HandleInterstitialFailed();
  };
  interstitialAd->OnAdClosed = [this] { HandleInterstitialClosed(); };
  interstitialAd->OnAdLeavingApplication = [this] { HandleLeftApplication(); };
  interstitialAd->LoadAd();
}

void AdsManager::HandleInterstitialFailed() {
  Retire(interstitialAd);
  After(INTERSTITIAL_RETRY_DELAY, &AdsManager::RequestInterstitial);
}

void AdsManager::HandleInterstitialClosed() {
  Retire(interstitialAd);
  After(INTERSTITIAL_RELOAD_AFTER_CLOSE_DELAY, &AdsManager::RequestInterstitial);
}

void AdsManager::ShowInterstitial() {
  if (AdsManager* self = instance) self->DoShowInterstitial();
}

void AdsManager::DoShowInterstitial() {
  const int64_t now = Utils::CurrentTimeStampSec();
  if (engine::TimeDifference(now, interstitialShowTimestamp) <= INTERSTITIAL_INTERVAL_SEC) return;
  // Not loaded: the stamp stays, so the next request may show at once.
  if (!interstitialAd || !interstitialAd->IsLoaded()) return;
  ResumeGuard::Clear();
  interstitialAd->Show();
  interstitialShowTimestamp = now;
}

// --- rewarded video -----------------------------------------------------------------------

void AdsManager::RequestRewarded() {
  Retire(rewardedAd);
  rewardedAd = sdk::CurrentAdNetwork().CreateRewarded(AdsConfig::RewardedUnit());
  if (!rewardedAd) return;
  rewardedAd->OnUserEarnedReward = [this] { HandleRewardedEarned(); };
  rewardedAd->OnAdClosed = [this] { HandleRewardedClosed(); };
  rewardedAd->OnAdFailedToLoad = [this](const std::string& error) {
    engine::Log(engine::LogLevel::Info, "ads: rewarded video failed to load (%s); retrying in %.0f s",
                error.c_str(), static_cast<double>(REWARDED_RETRY_DELAY));
    HandleRewardedFailed();
  };
  rewardedAd->LoadAd();
}

bool AdsManager::IsRewardedAdReady() {
  AdsManager* self = instance;
  return self && self->rewardedAd && self->rewardedAd->IsLoaded();
}

void AdsManager::ShowRewardedAd(IRewardedCallback* obj) {
  if (AdsManager* self = instance) self->DoShowRewardedAd(obj);
}

void AdsManager::DoShowRewardedAd(IRewardedCallback* obj) {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;
  engine::Trackable* life = obj ? dynamic_cast<engine::Trackable*>(obj) : nullptr;
  if (obj && !life) {
    // Without a liveness token the outcome could reach a destroyed object.
    engine::Log(engine::LogLevel::Error,
                "ads: a rewarded receiver must be a component (engine::Trackable); video not shown");
    return;
  }
  ResumeGuard::Clear();
  rewardedAd->Show();
  rewardedReceiver_ = obj;
  rewardedReceiverLife_ = engine::WeakRef<engine::Trackable>(life);
}

IRewardedCallback* AdsManager::rewardedAdCallBallObj() const {
  return rewardedReceiverLife_.Alive() ? rewardedReceiver_ : nullptr;
}

void AdsManager::HandleRewardedEarned() {
  if (IRewardedCallback* receiver = rewardedAdCallBallObj()) receiver->OnAdComplete();
}

void AdsManager::HandleRewardedClosed() {
  // The next video starts loading before the receiver hears of the close, so a receiver that
  // asks IsRewardedAdReady in OnAdClosed sees the truth (not ready yet).
  RequestRewarded();
  if (IRewardedCallback* receiver = rewardedAdCallBallObj()) receiver->OnAdClosed();
}

void AdsManager::HandleRewardedFailed() { After(REWARDED_RETRY_DELAY, &AdsManager::RequestRewarded); }

void AdsManager::HandleLeftApplication() { ResumeGuard::Clear(); }
