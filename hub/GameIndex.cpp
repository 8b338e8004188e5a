/*
 * Runs the menu screen: it prepares the player's data, fills the views handed to it, and turns
 * button taps into sounds, dialogs, ads and setting changes. Awake loads the data that Start
 * reads, and SetViews has to come before Start for the stored values to reach the screen. View
 * pointers are checked where they are used, so a missing one only drops its part. Dialogs open
 * through the scheduler, and the daily-task and coin-bonus dialogs get this controller as their
 * callback.
 */
#include "hub/GameIndex.h"

#include <string>

#include "dialogs/DialogCoinBonus.h"
#include "dialogs/DialogDailyTask.h"
#include "dialogs/DialogVote.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Label.h"
#include "profile/DailyTaskUtils.h"
#include "profile/GameConfig.h"
#include "profile/UserData.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "services/PlayServiceRank.h"
#include "shell/GameRegistry.h"
#include "shell/SceneController.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"

namespace {

void ShowChild(engine::Node* parent, const char* child, bool on) {
  if (!parent) return;
  if (engine::Node* n = parent->FindChild(child)) n->SetActive(on);
}

}  // namespace

// User data is initialised before the login check reads it, and game data before Start asks for
// scores. No view is touched here, because the scene builder hands them over only after it has
// created this component.
void GameIndex::Awake() {
  engine::E().time().SetTimeScale(1.f);
  UserData::InitUserData();
  GameRegistry::InitGameData();
  if (!UserData::loginCalled) UserData::firstLoginToday = UserData::LoginToday();
  FitSceneToScreen(node()->Root());
}

void GameIndex::Start() {
  RefreshCoinAmount();
  RefreshSwitches();

  // Clearing appOpen at once sends a later start to the else branch unless the flag is set again.
  // One start schedules at most one of the rating prompt, the daily tasks and the interstitial.
  if (UserData::appOpen) {
    UserData::appOpen = false;
    UserData::OnGameOpen();
    if (UserData::ShouldShowVoteOnLaunch(GameRegistry::Score(GameConfig::GAME_BALL_SORT))) {
      // The prompt wins: the day's first login stays unhandled for a later start.
      ShowVoteDialog(LAUNCH_DIALOG_DELAY);
    } else if (UserData::firstLoginToday) {
      UserData::firstLoginToday = false;
      ShowDailyTaskDialog(LAUNCH_DIALOG_DELAY);
    }
  } else {
    engine::E().scheduler().After(this, RETURN_INTERSTITIAL_DELAY, [] { AdsManager::ShowInterstitial(); });
  }

  RefreshLabels();
  AdsManager::ShowBanner();
  RefreshDailyProgress();
}

void GameIndex::RefreshSwitches() {
  ShowChild(views_.btnSound, SWITCH_ON, UserData::soundEnable);
  ShowChild(views_.btnSound, SWITCH_OFF, !UserData::soundEnable);
  // Only the "On" image of the vibration switch changes; it covers the "Off" image beneath.
  ShowChild(views_.btnVibrate, SWITCH_ON, UserData::vibrateEnable);
}

void GameIndex::RefreshLabels() {
  // Each text function is called afresh, so the line shows the value of this moment; an entry
  // without a label or a function is skipped.
  for (const CardStat& stat : views_.cardStats) {
    if (stat.label && stat.text) stat.label->SetText(stat.text());
  }
}

// --- buttons ------------------------------------------------------------------------------

void GameIndex::OnClickGame(const std::function<void()>& open) {
  AudioManager::Instance().PlayClick();
  if (open) open();
}

void GameIndex::OnClickWatch4Gems() {
  // The hub passes itself as the ad's callback, so the coins follow from OnAdComplete and not from
  // this tap. The early return leaves the click sound to the not-ready case.
  if (AdsManager::IsRewardedAdReady()) {
    AdsManager::ShowRewardedAd(this);
    return;
  }
  AudioManager::Instance().PlayClick();
  ShowMessage(ADS_NOT_READY);
}

void GameIndex::OnClickSound() {
  UserData::SetSoundEnable(!UserData::soundEnable);
  RefreshSwitches();
  // After the switch, so it is heard only when sound is now on.
  AudioManager::Instance().PlayClick();
}

void GameIndex::OnClickVibrate() {
  UserData::SetVibrateEnable(!UserData::vibrateEnable);
  RefreshSwitches();
  // Felt only when vibration is now on.
  CommonUtils::VibrateShort();
}

void GameIndex::OnClickLeaderboard() {
  AudioManager::Instance().PlayClick();
  PlayServiceRank::Instance().ShowLeaderBoard();
}

void GameIndex::OnClickDailyTask() { ShowDailyTaskDialog(BUTTON_DIALOG_DELAY); }

void GameIndex::OnClickRate() { ShowVoteDialog(BUTTON_DIALOG_DELAY); }

void GameIndex::ShowVoteDialog(float delay) {
  engine::E().scheduler().After(this, delay, [this] {
    // Checked when the delay has run out, not when the dialog is requested.
    if (!views_.dialogLayer) return;
    AudioManager::Instance().PlayDialogOpen();
    DialogVote::Create(views_.dialogLayer, VOTE_DIALOG_NAME);
  });
}

void GameIndex::ShowDailyTaskDialog(float delay) {
  engine::E().scheduler().After(this, delay, [this] {
    if (!views_.dialogLayer) return;
    AudioManager::Instance().PlayQuestOpen();
    DialogDailyTask::Create(views_.dialogLayer, this, DAILY_DIALOG_NAME);
  });
}

void GameIndex::ShowMessage(const std::string& msg) {
  if (views_.messageDialog) views_.messageDialog->ShowMessage(msg);
}

// --- IGameCallback ------------------------------------------------------------------------

void GameIndex::RefreshCoinAmount() {
  if (views_.coinItem) views_.coinItem->RefreshCoinCount();
}

void GameIndex::RefreshDailyProgress() {
  const int ready = DailyTaskUtils::GetReadyTaskCount();
  if (views_.roundCorner) views_.roundCorner->SetActive(ready > 0);
  // With 3 tasks ready the badge reads "3". With none it is hidden and keeps its old text until
  // the next non-zero count.
  if (ready > 0 && views_.questDoneText) views_.questDoneText->SetText(std::to_string(ready));
}

engine::Node* GameIndex::GetCoinItem() { return views_.coinItem ? views_.coinItem->node() : nullptr; }

void GameIndex::AddCoinAmount(int amount) {
  if (views_.coinItem) {
    // The amount goes to the counter or straight to the balance, never to both from here, so a
    // missing counter does not stop the credit.
    views_.coinItem->AddLandedCoins(amount);
  } else {
    UserData::AddCoin(amount);
  }
}

// --- IRewardedCallback --------------------------------------------------------------------

void GameIndex::OnAdComplete() {
  engine::E().scheduler().After(this, REWARD_DELAY, [this] {
    if (!views_.dialogLayer) return;
    DialogCoinBonus::Create(views_.dialogLayer)->ShowBonus(this, GameConfig::RV_COIN_REWARD, false);
  });
}

nlohmann::json GameIndex::AutomationStateJson() const {
  return {{"coins", UserData::coinAmount},
          {"level", GameRegistry::Score(GameConfig::GAME_BALL_SORT)},
          {"readyTasks", DailyTaskUtils::GetReadyTaskCount()},
          {"tasks", DailyTaskUtils::TasksJson()}};
}
