#pragma once
// One row of the daily-task list: the task's picture, its description, a progress bar with its
// count, the reward, and either the Collect button (ready), the Watch button (the video task
// before its video), or a tick (collected today). It is also the receiver of the video its
// Watch button shows.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "profile/DailyTaskUtils.h"
#include "services/AdsManager.h"
#include "services/IRewardedCallback.h"
#include "ui/ButtonShine.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class DialogDailyTask;

class DailyTaskItem final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* ICON_NAME = "Icon";
  static constexpr const char* DESC_NAME = "Desc";
  static constexpr const char* PROGRESS_BAR_NAME = "ProgressBar";
  static constexpr const char* PROGRESS_FILL_NAME = "Fill";
  static constexpr const char* PROGRESS_TEXT_NAME = "ProgressText";
  static constexpr const char* REWARD_COIN_NAME = "RewardCoin";
  static constexpr const char* REWARD_TEXT_NAME = "Reward";
  static constexpr const char* COLLECT_NAME = "Collect";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* TICK_NAME = "Tick";

  static constexpr const char* COMPLETE_TEXT = "COMPLETE!";
  static constexpr const char* PROGRESS_SEPARATOR = "/";
  static constexpr const char* REWARD_PREFIX = "+";
  static constexpr const char* COLLECT_TEXT = "Collect";
  static constexpr const char* WATCH_TEXT = "Watch";
  static constexpr const char* ADS_NOT_READY = AdsManager::ADS_NOT_READY_TEXT;

  // The shine over the Collect and Watch buttons starts this long after the row is made.
  static constexpr float SHINE_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-210.f, 210.f, -170.f, 250.f, 1.5f, 1.4f};

  // Look, in design units.
  static constexpr engine::Vec2 SIZE{920.f, 170.f};
  static constexpr float ICON_X = -390.f;
  static constexpr float ICON_SIZE = 104.f;
  static constexpr float TEXT_LEFT = -320.f;
  static constexpr float TOP_LINE_Y = 40.f;
  static constexpr float BOTTOM_LINE_Y = -30.f;
  static constexpr float DESC_FONT_SIZE = 38.f;
  static constexpr engine::Vec2 BAR_SIZE{360.f, 44.f};
  static constexpr float PROGRESS_FONT_SIZE = 36.f;
  static constexpr float REWARD_COIN_X = 84.f;
  static constexpr float REWARD_COIN_SIZE = 58.f;
  static constexpr float REWARD_FONT_SIZE = 38.f;
  static constexpr engine::Vec2 BUTTON_SIZE{220.f, 92.f};
  static constexpr float BUTTON_X = 335.f;
  static constexpr float BUTTON_FONT_SIZE = 42.f;
  static constexpr float TICK_SIZE = 84.f;

  // Builds a row under `parent`, at `position`, for `dialog` (the list it belongs to).
  static DailyTaskItem* Create(engine::Node* parent, std::string name, engine::Vec2 position,
                               DialogDailyTask* dialog);

  int32_t tid = 0;
  DailyTaskInfo info{};
  DialogDailyTask* dialog = nullptr;

  engine::Image* icon = nullptr;
  engine::Label* descText = nullptr;
  engine::Image* progressFill = nullptr;
  engine::Label* progressText = nullptr;
  engine::Label* rewardText = nullptr;
  engine::Node* btnCollect = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Node* tick = nullptr;

  // Takes the task's record, shows its description and reward, and redraws.
  void SetTid(int32_t taskId);
  // Shows the task's state today.
  void Redraw();

  void OnClickCollect();
  void OnClickWatch();

  // The video of the Watch button was watched: one more video counted for the video task.
  void OnAdComplete() override;
  void OnAdClosed() override {}

  void Start() override;
};
