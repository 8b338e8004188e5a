/*
 * Controls the menu screen: it loads the stored progress, shows it on the labels and the coin
 * counter, and sends each tap on to a game scene, a dialog, an ad or a setting. Progress lives in
 * shared static data such as UserData and DataBallUtils, and the refresh methods copy it to the
 * views, so a change shows only after the matching refresh. Awake has to load that data before
 * Start reads it. The view pointers must be filled in before Start, and each is checked before
 * use.
 */
#include "meta/GameIndex.h"

#include <string>

#include "ballsort/DataBallUtils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Label.h"
#include "meta/CoinItem.h"
#include "meta/DailyTaskUtils.h"
#include "meta/DialogCoinBonus.h"
#include "meta/MessageDialog.h"
#include "meta/ShootBestScore.h"
#include "meta/DialogDailyTask.h"
#include "meta/DialogVote.h"
#include "meta/UserData.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/CommonUtils.h"
#include "services/PlayServiceRank.h"
#include "shell/AppScenes.h"
#include "shell/GameConfig.h"
#include "shell/SceneController.h"

namespace {

// A null parent or a child that is not found is skipped, so the switches can be refreshed even
// when a button was not built.
void ShowChild(engine::Node* parent, const char* child, bool on) {
  if (!parent) return;
  if (engine::Node* n = parent->FindChild(child)) n->SetActive(on);
}

}  // namespace

void GameIndex::Awake() {
  engine::E().time().SetTimeScale(1.f);
  // Both stores are initialised before anything reads them: the login check just below uses the
  // user data, and Start shows the Ball Sort level.
  UserData::InitUserData();
  DataBallUtils::InitUserData();
  // The Shoot 2048 best score is read from the store where it is shown (ShootBestScore).
  if (!UserData::loginCalled) UserData::firstLoginToday = UserData::LoginToday();
  FitSceneToScreen(node()->Root());
}

void GameIndex::Start() {
  RefreshCoinAmount();
  RefreshSwitches();

  // The flag is dropped before any dialog is chosen, so coming back to the menu takes the
  // interstitial branch unless the flag is set again.
  if (UserData::appOpen) {
    UserData::appOpen = false;
    UserData::OnGameOpen();
    if (UserData::ShouldShowVoteOnLaunch()) {
      // The prompt wins: the day's first login stays unhandled for a later start.
      ShowVoteDialog(LAUNCH_DIALOG_DELAY);
    } else if (UserData::firstLoginToday) {
      // Cleared when the dialog is scheduled, not when it opens, so the login counts as handled
      // from here on.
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
  // The two images get opposite values, so with both present exactly one of them shows.
  ShowChild(btnSound, SWITCH_ON, UserData::soundEnable);
  ShowChild(btnSound, SWITCH_OFF, !UserData::soundEnable);
  // Only the "On" image of the vibration switch changes; it covers the "Off" image beneath.
  ShowChild(btnVibrate, SWITCH_ON, UserData::vibrateEnable);
}

void GameIndex::RefreshLabels() {
  // At level 12 this reads "Level 12". Start is the one caller of this method, so the three texts
  // stay as they were until the menu starts again.
  if (ballLevelText) ballLevelText->SetText(LEVEL_PREFIX + std::to_string(DataBallUtils::GetCurrentLevel()));
  if (bestScoreShoot2048) bestScoreShoot2048->SetText(std::to_string(ShootBestScore::Get()));
  if (bestScore1010) bestScore1010->SetText(std::to_string(UserData::bestScore));
}

// --- buttons ------------------------------------------------------------------------------

void GameIndex::OnClickBallSort() {
  AudioManager::Instance().PlayClick();
  // The level is read again at the tap instead of being taken from the label, so the game opens at
  // the stored level.
  SceneController::GotoGameBallSort(DataBallUtils::GetCurrentLevel());
}

void GameIndex::OnClick1010() {
  AudioManager::Instance().PlayClick();
  SceneController::GotoGame1010(true);
}

void GameIndex::OnClickShoot2048() {
  AudioManager::Instance().PlayClick();
  SceneController::GotoGameShoot2048(true);
}

void GameIndex::OnClickDrop2048() {
  AudioManager::Instance().PlayClick();
  SceneController::GotoGameDrop2048(true);
}

void GameIndex::OnClickWatch4Gems() {
  if (AdsManager::IsRewardedAdReady()) {
    // Passing the hub as callback is what links the video to its reward: OnAdComplete opens the
    // bonus dialog. Nothing is paid here.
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
  // Even a delay of 0 goes through the scheduler, and the layer is looked up only when the
  // callback runs.
  engine::E().scheduler().After(this, delay, [this] {
    if (!dialogLayer) return;
    AudioManager::Instance().PlayDialogOpen();
    DialogVote::Create(dialogLayer, VOTE_DIALOG_NAME);
  });
}

void GameIndex::ShowDailyTaskDialog(float delay) {
  engine::E().scheduler().After(this, delay, [this] {
    if (!dialogLayer) return;
    AudioManager::Instance().PlayQuestOpen();
    DialogDailyTask::Create(dialogLayer, this, DAILY_DIALOG_NAME);
  });
}

void GameIndex::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

// --- IGameCallback ------------------------------------------------------------------------

void GameIndex::RefreshCoinAmount() {
  if (coinItem) coinItem->RefreshCoinCount();
}

void GameIndex::RefreshDailyProgress() {
  const int ready = DailyTaskUtils::GetReadyTaskCount();
  // The badge follows the count both ways: it appears at 1 or more and disappears at 0, where the
  // text is left alone because it is hidden.
  if (roundCorner) roundCorner->SetActive(ready > 0);
  if (ready > 0 && questDoneText) questDoneText->SetText(std::to_string(ready));
}

engine::Node* GameIndex::GetCoinItem() { return coinItem ? coinItem->node() : nullptr; }

void GameIndex::AddCoinAmount(int amount) {
  // The balance is changed first, so the coins are credited even without a counter, and the
  // refresh after the burst reads the new total.
  UserData::AddCoin(amount);
  if (!coinItem) return;
  coinItem->ShowBurst();
  coinItem->RefreshCoinCount();
}

// --- IRewardedCallback --------------------------------------------------------------------

void GameIndex::OnAdComplete() {
  engine::E().scheduler().After(this, REWARD_DELAY, [this] {
    // Without a layer to hold it the bonus dialog is not created, and this method has no other way
    // of paying the reward.
    if (!dialogLayer) return;
    DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, GameConfig::RV_COIN_REWARD, false);
  });
}

nlohmann::json GameIndex::AutomationStateJson() const {
  // Values come from the stored data and not from the labels, so they are current even when the
  // screen has not been refreshed.
  return {{"coins", UserData::coinAmount},
          {"level", DataBallUtils::GetCurrentLevel()},
          {"readyTasks", DailyTaskUtils::GetReadyTaskCount()},
          {"tasks", DailyTaskUtils::TasksJson()}};
}
