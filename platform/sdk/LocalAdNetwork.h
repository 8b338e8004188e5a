#pragma once
// The ad network of the desktop and headless builds: house ads of the collection, shown by the
// app itself, with the timing and failures of a real network so that the reload and pacing
// rules of the ads service really run.
//
// - Loading takes "ads.loadSeconds" of real time and fails ("no fill") while "ads.failLoads"
//   is on. The automation can force each format: "ready" makes loads succeed (and finishes the
//   loads in progress at once), "unready" makes them fail and withdraws the loaded ad.
// - A rewarded video is a full-screen reward break with a countdown of
//   "ads.rewardedCountdownSeconds" of real time and a "Close" button. Watched to the end it
//   reports the reward; closing reports the close. Closed early: no reward.
// - An interstitial is a house card for another game of the collection, with a "Close" button.
// - There is no banner inventory unless "ads.houseBanner" is on; then the banner is a house
//   strip at the bottom of the screen.
//
// Every ad shown is recorded in the event log's "ads" channel.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace sdk {

class LocalAd;

class LocalAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* SETTING_LOAD_SECONDS = "ads.loadSeconds";
  static constexpr const char* SETTING_FAIL_LOADS = "ads.failLoads";
  static constexpr const char* SETTING_COUNTDOWN_SECONDS = "ads.rewardedCountdownSeconds";
  static constexpr const char* SETTING_HOUSE_BANNER = "ads.houseBanner";
  static constexpr const char* EVENT_CHANNEL = "ads";
  static constexpr const char* ERROR_NO_FILL = "no fill";
  // Units that begin with this are test units: their ads carry a "Test Ad" tag.
  static constexpr const char* TEST_UNIT_PREFIX = "test/";

  // What the automation forces; Auto follows the settings.
  enum class Availability { Auto, Ready, Unready };

  static LocalAdNetwork& Instance();

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

  // --- automation (`ads ...`)
  // `ads <format> ready|unready`.
  void SetAvailability(AdFormat format, Availability availability);
  Availability availability(AdFormat format) const;
  // `ads finish`: the rewarded video on screen is watched to the end (reward, then close).
  // False when no rewarded video is on screen.
  bool FinishRewarded();
  // `ads close`: the ad on screen (rewarded or interstitial) closes now; a video closed before
  // its end pays nothing. False when no ad is on screen.
  bool CloseShown();
  // The full-screen ad on screen, if any.
  bool IsShowing() const { return showing_ != nullptr; }
  AdFormat ShowingFormat() const;
  // One command of the automation, its words after "ads". Returns the answer's fields; throws
  // platform::AutomationError for a command it cannot carry out.
  static nlohmann::json Automation(const std::vector<std::string>& args);

  // The house game (an index of the collection) for the next card: the games in turn, never
  // the one being played; the banner shows the upcoming one without taking its turn.
  int NextHouseGame();
  int BannerHouseGame() const;

  // Every format back to Auto and the house-card rotation to its start (tests).
  void ResetForTests();

 private:
  friend class LocalAd;
  LocalAdNetwork() = default;

  void Register(LocalAd* ad);
  void Unregister(LocalAd* ad);
  // Loads of this format succeed (after the load time) unless forced or set to fail.
  bool LoadsSucceed(AdFormat format) const;
  float LoadSeconds() const;
  std::vector<LocalAd*> ads_;
  LocalAd* showing_ = nullptr;
  Availability availability_[3] = {Availability::Auto, Availability::Auto, Availability::Auto};
  int houseTurn_ = 0;
};

}  // namespace sdk
