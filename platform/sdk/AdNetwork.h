#pragma once
// The mobile ads SDK as the game sees it: an adaptive bottom banner, interstitials and rewarded
// videos, each a handle that loads, shows and reports its events. The desktop and the headless
// build install the local ad network (LocalAdNetwork.h); a phone build installs the real SDK
// behind the same interface.
//
// Events: every handler runs on the main thread from the frame loop, never from inside the
// call that caused it (LoadAd never reports synchronously), so a handler may destroy the very
// handle that reported it. A handle that is destroyed reports nothing more and takes its ad off
// the screen.
#include <functional>
#include <memory>
#include <string>

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };

// "banner", "interstitial", "rewarded": the names the event log and the automation use.
const char* AdFormatName(AdFormat format);

enum class BannerPosition { Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loads with an empty request. A failed banner stays failed (the game does not retry).
  virtual void LoadAd() = 0;
  // Shows the banner at its position once it is loaded (and keeps it shown when it loads
  // later); hides it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(BannerPosition position) = 0;
  virtual bool IsLoaded() const = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  // The player tapped the banner and is being sent out of the app.
  std::function<void()> OnAdLeavingApplication;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // Loads with an empty request; reports OnAdLoaded or OnAdFailedToLoad.
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad full screen; nothing when it is not loaded. An ad shows once.
  virtual void Show() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  // The player clicked the ad and is being sent out of the app.
  std::function<void()> OnAdLeavingApplication;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video full screen; nothing when it is not loaded. A video shows once.
  virtual void Show() = 0;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  // The player watched enough to earn the reward; comes before OnAdClosed.
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Starts the SDK; onComplete (may be empty) is told when it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // An adaptive banner as wide as the screen in the current orientation.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                   BannerPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

// The network of this process: the installed one, or the local ad network.
AdNetwork& CurrentAdNetwork();
// Installs `network` (not owned; it must outlive its use). nullptr goes back to the local one.
void SetAdNetwork(AdNetwork* network);

}  // namespace sdk
