/*
 * Simulates an ad network inside the process, with house ads in place of real ones. A handle moves
 * through a load cycle on the engine's scheduler, puts an AdView on screen and reports back
 * through events that are posted, not called directly. The network singleton lists the live
 * handles, remembers the one full-screen ad being shown, rotates the house games and decides
 * whether loads succeed. The automation commands work through that list, so they reach handles the
 * game already holds as well as later ones.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/sdk/AdViews.h"

namespace sdk {
namespace {

AdNetwork* g_installed = nullptr;

// The collection, as the house ads tell it.
constexpr HouseGame kHouseGames[] = {
    {"Ball Sort", "Sort the balls until every bottle holds one colour", "GameBallSort", HouseArt::BallSort},
    {"1010", "Fit the blocks, crush full rows and columns", "Game1010", HouseArt::Block1010},
    {"Shoot 2048", "Shoot numbers up and merge them all the way to 2048", "Shoot2048", HouseArt::Shoot2048},
    {"Drop 2048", "Steer the falling block and merge your way to 2048", "Drop2048", HouseArt::Drop2048},
};
constexpr int kHouseGameCount = static_cast<int>(std::size(kHouseGames));

int FormatIndex(AdFormat format) { return static_cast<int>(format); }

bool IsTestUnit(const std::string& unit) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // does not scan the rest.
  return unit.rfind(LocalAdNetwork::TEST_UNIT_PREFIX, 0) == 0;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

AdNetwork& CurrentAdNetwork() { return g_installed ? *g_installed : LocalAdNetwork::Instance(); }

void SetAdNetwork(AdNetwork* network) { g_installed = network; }

// --- the handles ------------------------------------------------------------------------------

// What the three formats share: the load cycle, the view on screen and deferred events.
class LocalAd : public engine::Trackable {
 public:
  // A full-screen ad goes Idle, Loading, Loaded, Showing, Spent. Failed can be loaded again, but
  // Spent is final: another ad needs a new handle. A banner stays Loaded while it is on screen and
  // never enters Showing or Spent.
  enum class State { Idle, Loading, Loaded, Failed, Showing, Spent };

  LocalAd(AdFormat format, std::string unit) : format_(format), unit_(std::move(unit)) {
    // The network keeps a plain pointer, which the destructor must take back before the handle's
    // memory goes.
    LocalAdNetwork::Instance().Register(this);
  }
  ~LocalAd() override {
    // The pending load goes first, then the view, whose callbacks point at this handle. Destroying
    // a handle whose ad is on screen posts no close event.
    engine::E().scheduler().Cancel(loadCall_);
    TakeViewDown();
    LocalAdNetwork::Instance().Unregister(this);
  }

  AdFormat format() const { return format_; }
  State state() const { return state_; }
  bool withdrawn() const { return withdrawn_; }

  void StartLoad() {
    // Only Idle and Failed go on, so repeated calls cannot schedule a second load.
    if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Showing || state_ == State::Spent)
      return;
    state_ = State::Loading;
    withdrawn_ = false;
    // Success is decided when the delay ends, not when it starts, so availability forced in the
    // meantime still counts.
    loadCall_ = engine::E().scheduler().After(
        this, LocalAdNetwork::Instance().LoadSeconds(),
        [this] { FinishLoad(LocalAdNetwork::Instance().LoadsSucceed(format_)); }, true);
  }

  // The automation forced the format ready: a load in progress, or an ad it withdrew, is
  // there at once.
  void LoadNow() {
    // An Idle handle qualifies only if its ad was withdrawn; one that was never asked to load
    // stays Idle.
    if (state_ != State::Loading && !(state_ == State::Idle && withdrawn_)) return;
    engine::E().scheduler().Cancel(loadCall_);
    FinishLoad(true);
  }

  // The automation forced the format unready: a loaded ad is no longer available.
  void Withdraw() {
    // A load in progress is left running and fails at its end through LoadsSucceed. An ad already
    // on screen stays up. No event tells the game; it finds out from IsLoaded.
    if (state_ != State::Loaded) return;
    state_ = State::Idle;
    withdrawn_ = true;
  }

  // Takes the full-screen ad off the screen and reports the close.
  virtual void Close() = 0;

 protected:
  void FinishLoad(bool success) {
    loadCall_ = 0;
    withdrawn_ = false;
    // Set before the event is posted, so IsLoaded can already be true a little before OnAdLoaded
    // arrives.
    state_ = success ? State::Loaded : State::Failed;
    if (success) {
      Post([this] { Loaded(); });
    } else {
      Post([this] { Failed(LocalAdNetwork::ERROR_NO_FILL); });
    }
  }
  virtual void Loaded() = 0;
  virtual void Failed(const std::string& error) = 0;

  // Events reach the game from the frame loop, never from inside the call that caused them,
  // and not at all once this handle is gone.
  void Post(std::function<void()> fn) { engine::E().scheduler().After(this, 0.f, std::move(fn), true); }
  // A handler may destroy the handle that reported it: call a copy.
  static void Fire(const std::function<void()>& handler) {
    if (!handler) return;
    std::function<void()> copy = handler;
    copy();
  }
  static void Fire(const std::function<void(const std::string&)>& handler, const std::string& error) {
    if (!handler) return;
    std::function<void(const std::string&)> copy = handler;
    copy(error);
  }

  // Claims the single full-screen slot. A refusal changes nothing, so an ad blocked by another one
  // stays Loaded and can be shown later. Banners do not come through here and never occupy the
  // slot.
  bool BeginShow() {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    if (state_ != State::Loaded) return false;
    if (net.showing_) {
      engine::Log(engine::LogLevel::Warning, "ads: a %s ad is already on screen; %s not shown",
                  AdFormatName(net.showing_->format_), AdFormatName(format_));
      return false;
    }
    state_ = State::Showing;
    net.showing_ = this;
    return true;
  }
  void EndShow() {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    if (net.showing_ == this) net.showing_ = nullptr;
    // Spent is set before the view is removed, so a Close that arrives during the removal returns
    // at once.
    state_ = State::Spent;
    TakeViewDown();
  }
  void TakeViewDown() {
    // The reference is weak because the view may already be gone from the overlay; then there is
    // nothing to remove.
    if (AdView* v = view_.get()) v->Remove();
    view_ = nullptr;
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    // The destructor comes here without EndShow, so the slot is released here too; otherwise it
    // would point at a dead handle and block later ads.
    if (net.showing_ == this) net.showing_ = nullptr;
  }
  bool testUnit() const { return IsTestUnit(unit_); }

  AdFormat format_;
  std::string unit_;
  State state_ = State::Idle;
  bool withdrawn_ = false;
  engine::Scheduler::CallId loadCall_ = 0;
  engine::WeakRef<AdView> view_;
};

namespace {

void RecordShown(AdFormat format, const char* game) {
  nlohmann::json entry = {{"format", AdFormatName(format)}, {"shown", true}};
  // Rewarded ads pass null, and their entry then has no game key.
  if (game) entry["game"] = game;
  engine::EventLog::Record(LocalAdNetwork::EVENT_CHANNEL, std::move(entry));
}

class LocalBanner final : public BannerView, public LocalAd {
 public:
  explicit LocalBanner(std::string unit) : LocalAd(AdFormat::Banner, std::move(unit)) {}
  void LoadAd() override { StartLoad(); }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    // Show records a wish. If the banner is not loaded yet, Loaded() calls Appear again, so Show
    // and LoadAd may come in either order.
    wantShown_ = true;
    Appear();
  }
  void Hide() override {
    // The state stays Loaded, so a later Show brings the banner back without another load.
    wantShown_ = false;
    TakeViewDown();
  }
  void SetPosition(BannerPosition /*position*/) override {}  // the house strip sits at the bottom
  void Close() override { Hide(); }

 private:
  void Appear() {
    // The view_ test keeps a repeated Show from adding a second strip.
    if (!wantShown_ || state_ != State::Loaded || view_) return;
    const HouseGame& game = kHouseGames[LocalAdNetwork::Instance().BannerHouseGame()];
    view_ = AdView::ShowBanner(game);
    RecordShown(AdFormat::Banner, game.title);
  }
  void Loaded() override {
    Appear();
    // Fired last, since the handler may destroy this banner.
    Fire(OnAdLoaded);
  }
  void Failed(const std::string& error) override { Fire(OnAdFailedToLoad, error); }

  bool wantShown_ = false;
};

class LocalInterstitial final : public InterstitialAd, public LocalAd {
 public:
  explicit LocalInterstitial(std::string unit) : LocalAd(AdFormat::Interstitial, std::move(unit)) {}
  void LoadAd() override { StartLoad(); }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    if (!BeginShow()) return;
    // Picked after BeginShow, so a refused show does not use up a turn in the rotation.
    const HouseGame& game = kHouseGames[LocalAdNetwork::Instance().NextHouseGame()];
    AdView* view = AdView::ShowInterstitial(game, testUnit());
    view->onClose = [this] { Close(); };
    view_ = view;
    RecordShown(AdFormat::Interstitial, game.title);
    Post([this] { Fire(OnAdOpening); });
  }
  void Close() override {
    // Lets one close through per ad: a click and an automation command cannot both post
    // OnAdClosed.
    if (state_ != State::Showing) return;
    EndShow();
    Post([this] { Fire(OnAdClosed); });
  }

 private:
  void Loaded() override { Fire(OnAdLoaded); }
  void Failed(const std::string& error) override { Fire(OnAdFailedToLoad, error); }
};

class LocalRewarded final : public RewardedAd, public LocalAd {
 public:
  explicit LocalRewarded(std::string unit) : LocalAd(AdFormat::Rewarded, std::move(unit)) {}
  void LoadAd() override { StartLoad(); }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    if (!BeginShow()) return;
    const float seconds =
        static_cast<float>(engine::AppSettings().GetInt(LocalAdNetwork::SETTING_COUNTDOWN_SECONDS));
    AdView* view = AdView::ShowRewarded(seconds, testUnit());
    // The countdown's end earns the reward but leaves the ad up; the close comes separately
    // through onClose.
    view->onCountdownDone = [this] { Earn(); };
    view->onClose = [this] { Close(); };
    view_ = view;
    RecordShown(AdFormat::Rewarded, nullptr);
    Post([this] { Fire(OnAdOpening); });
  }
  // Watched to the end: the reward, then the close.
  void Finish() {
    if (state_ != State::Showing) return;
    if (AdView* v = view_.get()) v->MarkEarned();
    // Must precede Close: Earn requires the Showing state, which EndShow ends.
    Earn();
    Close();
  }
  void Close() override {
    // Closing before the countdown is done posts OnAdClosed without a reward.
    if (state_ != State::Showing) return;
    EndShow();
    Post([this] { Fire(OnAdClosed); });
  }

 private:
  void Earn() {
    // The countdown and Finish can both get here, but the reward is posted once. earned_ is never
    // reset, because a handle is shown at most once.
    if (earned_ || state_ != State::Showing) return;
    earned_ = true;
    Post([this] { Fire(OnUserEarnedReward); });
  }
  void Loaded() override { Fire(OnAdLoaded); }
  void Failed(const std::string& error) override { Fire(OnAdFailedToLoad, error); }

  bool earned_ = false;
};

}  // namespace

// --- the network ------------------------------------------------------------------------------

LocalAdNetwork& LocalAdNetwork::Instance() {
  // Never freed: ad handles owned by the overlay are released while the engine shuts down,
  // after function statics made later than the engine would already be gone.
  static LocalAdNetwork* network = new LocalAdNetwork();
  return *network;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // With a banner to show, the screen keeps a strip for it below the scenes, as a phone keeps
  // the banner's strip below the game, so it never covers a button.
  if (engine::AppSettings().GetBool(SETTING_HOUSE_BANNER)) {
    engine::E().canvas().SetBottomStripShare(AdView::BANNER_HEIGHT_SHARE);
  }
  // Deferred like the handles' events, so the callback does not run inside Initialize. It has no
  // owner, so destroying a handle does not affect it.
  if (onComplete) engine::E().scheduler().After(nullptr, 0.f, std::move(onComplete), true);
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, BannerPosition /*position*/) {
  return std::make_unique<LocalBanner>(unitId);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<LocalInterstitial>(unitId);
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_unique<LocalRewarded>(unitId);
}

void LocalAdNetwork::Register(LocalAd* ad) { ads_.push_back(ad); }

void LocalAdNetwork::Unregister(LocalAd* ad) {
  ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
  // Compares the pointer only; the derived part of the handle is already destroyed at this point.
  if (showing_ == ad) showing_ = nullptr;
}

bool LocalAdNetwork::LoadsSucceed(AdFormat format) const {
  // A forced availability outranks the settings: with Ready, a load succeeds even when
  // SETTING_FAIL_LOADS is on.
  const Availability forced = availability_[FormatIndex(format)];
  if (forced == Availability::Ready) return true;
  if (forced == Availability::Unready) return false;
  if (engine::AppSettings().GetBool(SETTING_FAIL_LOADS)) return false;
  // Without the house banner there is no banner inventory at all.
  if (format == AdFormat::Banner) return engine::AppSettings().GetBool(SETTING_HOUSE_BANNER);
  return true;
}

float LocalAdNetwork::LoadSeconds() const {
  // A negative setting counts as no delay.
  return std::max(0.f, engine::AppSettings().GetFloat(SETTING_LOAD_SECONDS));
}

// Finds the next game in turn that is not the one being played, and moves the turn past it. From
// turn 0 in scene GameBallSort, index 0 is skipped and 1 returned; the next calls give 2 and 3,
// then 1 again.
int LocalAdNetwork::NextHouseGame() {
  const std::string& playing = engine::E().scenes().ActiveSceneName();
  for (int i = 0; i < kHouseGameCount; ++i) {
    const int index = (houseTurn_ + i) % kHouseGameCount;
    if (playing != kHouseGames[index].scene) {
      houseTurn_ = index + 1;
      return index;
    }
  }
  return 0;
}

// The same search without moving the turn, so showing a banner does not disturb the order of the
// interstitials.
int LocalAdNetwork::BannerHouseGame() const {
  const std::string& playing = engine::E().scenes().ActiveSceneName();
  for (int i = 0; i < kHouseGameCount; ++i) {
    const int index = (houseTurn_ + i) % kHouseGameCount;
    if (playing != kHouseGames[index].scene) return index;
  }
  return 0;
}

void LocalAdNetwork::SetAvailability(AdFormat format, Availability availability) {
  // Stored before the handles are visited, since loads that finish later consult it. Going back to
  // Auto changes no handle: a withdrawn ad stays away until it is loaded again or forced ready.
  availability_[FormatIndex(format)] = availability;
  // Copy: a handler run later may create or destroy handles, but nothing here runs handlers.
  const std::vector<LocalAd*> ads = ads_;
  for (LocalAd* ad : ads) {
    if (ad->format() != format) continue;
    if (availability == Availability::Ready) ad->LoadNow();
    if (availability == Availability::Unready) ad->Withdraw();
  }
}

LocalAdNetwork::Availability LocalAdNetwork::availability(AdFormat format) const {
  return availability_[FormatIndex(format)];
}

// Banner also stands for nothing on screen, because banners never take the slot; ask IsShowing
// first.
AdFormat LocalAdNetwork::ShowingFormat() const { return showing_ ? showing_->format() : AdFormat::Banner; }

bool LocalAdNetwork::FinishRewarded() {
  if (!showing_ || showing_->format() != AdFormat::Rewarded) return false;
  // The cast relies on LocalRewarded being the one class that passes AdFormat::Rewarded to
  // LocalAd.
  static_cast<LocalRewarded*>(showing_)->Finish();
  return true;
}

bool LocalAdNetwork::CloseShown() {
  if (!showing_) return false;
  showing_->Close();
  return true;
}

void LocalAdNetwork::ResetForTests() {
  // Existing handles keep their state, and an ad on screen stays there.
  for (Availability& a : availability_) a = Availability::Auto;
  houseTurn_ = 0;
}

nlohmann::json LocalAdNetwork::Automation(const std::vector<std::string>& args) {
  constexpr const char* kUsage = "usage: ads rewarded|interstitial ready|unready, ads finish, ads close";
  LocalAdNetwork& net = Instance();
  if (args.size() == 1 && args[0] == "finish") {
    if (!net.FinishRewarded()) throw platform::AutomationError("no rewarded video on screen");
    return nlohmann::json::object();
  }
  if (args.size() == 1 && args[0] == "close") {
    if (!net.IsShowing()) throw platform::AutomationError("no ad on screen");
    // Read before closing, which empties the slot; afterwards the answer would be banner.
    const AdFormat format = net.ShowingFormat();
    net.CloseShown();
    return {{"closed", AdFormatName(format)}};
  }
  if (args.size() == 2 && (args[0] == "rewarded" || args[0] == "interstitial")) {
    const AdFormat format = args[0] == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
    if (args[1] == "ready") {
      // Applies at once to handles that are loading or withdrawn, and to loads started later.
      net.SetAvailability(format, Availability::Ready);
    } else if (args[1] == "unready") {
      net.SetAvailability(format, Availability::Unready);
    } else {
      throw platform::AutomationError(kUsage);
    }
    return {{args[0], args[1]}};
  }
  throw platform::AutomationError(kUsage);
}

}  // namespace sdk
