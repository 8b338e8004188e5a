#pragma once
// The advertising service: one bottom banner, one interstitial and one rewarded video kept
// loaded, reloaded after failures with fixed delays; interstitials paced to at most one per
// minute; the outcome of a rewarded video routed to the object that asked for it.
//
// One instance per process, on a node of the engine's overlay root so that it survives scene
// changes (Create). A second copy destroys itself when it wakes. Game code uses the static
// operations, which do nothing (or answer false) while no service exists, so scenes run in
// tests that start no ads at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Trackable.h"
#include "platform/sdk/AdNetwork.h"

class IRewardedCallback;

namespace engine {
class Node;
}

class AdsManager final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "AdsManager";
  // An interstitial shows only when more than this many whole seconds have passed since the
  // last one (or since the service started).
  static constexpr int64_t INTERSTITIAL_INTERVAL_SEC = 60;
  // Reload delays, seconds of real time.
  static constexpr float REWARDED_RETRY_DELAY = 5.f;
  static constexpr float INTERSTITIAL_RETRY_DELAY = 10.f;
  static constexpr float INTERSTITIAL_RELOAD_AFTER_CLOSE_DELAY = 2.f;
  // What a screen's video button says when no rewarded video is loaded (the hub has its own,
  // shorter text).
  static constexpr const char* ADS_NOT_READY_TEXT = "Ads not ready...";

  // The live service, or null.
  static AdsManager* GetInstance() { return instance; }
  // Creates the service on the overlay root (or returns the existing one).
  static AdsManager* Create();

  // --- what the game calls
  // Shows the bottom banner when it exists (every scene calls this on start).
  static void ShowBanner();
  // Hides the rectangle banner when it exists. It is never created, so this does nothing.
  static void HideBannerRect();
  // Shows an interstitial when the pacing allows and one is loaded; otherwise nothing.
  static void ShowInterstitial();
  static bool IsRewardedAdReady();
  // Shows the loaded rewarded video and makes `obj` the receiver of its outcome; nothing when
  // none is loaded. `obj` must also be an engine::Trackable (every component is): a receiver
  // destroyed while its video plays is told nothing.
  static void ShowRewardedAd(IRewardedCallback* obj);

  // --- state (read by tests and the automation)
  int64_t interstitialShowTimestamp = 0;
  // The receiver of the current rewarded video, or null when it is gone.
  IRewardedCallback* rewardedAdCallBallObj() const;
  bool HasInterstitial() const { return interstitialAd != nullptr; }
  bool IsInterstitialLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }
  bool HasBanner() const { return bannerView != nullptr; }

  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  static AdsManager* instance;

  void StartService();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewarded();
  void DoShowInterstitial();
  void DoShowRewardedAd(IRewardedCallback* obj);
  // Handles are released outside the event that reported on them, at the next update.
  void Retire(std::unique_ptr<sdk::InterstitialAd>& handle);
  void Retire(std::unique_ptr<sdk::RewardedAd>& handle);
  void After(float seconds, void (AdsManager::*step)());

  void HandleRewardedEarned();
  void HandleRewardedClosed();
  void HandleRewardedFailed();
  void HandleInterstitialFailed();
  void HandleInterstitialClosed();
  void HandleLeftApplication();

  bool owner_ = false;  // this copy is the instance
  std::unique_ptr<sdk::BannerView> bannerView;
  // The rectangle banner of other builds; never created here.
  std::unique_ptr<sdk::BannerView> bannerRect;
  std::unique_ptr<sdk::InterstitialAd> interstitialAd;
  std::unique_ptr<sdk::RewardedAd> rewardedAd;
  IRewardedCallback* rewardedReceiver_ = nullptr;
  engine::WeakRef<engine::Trackable> rewardedReceiverLife_;
  std::vector<std::unique_ptr<sdk::InterstitialAd>> retiredInterstitials_;
  std::vector<std::unique_ptr<sdk::RewardedAd>> retiredRewarded_;
};
