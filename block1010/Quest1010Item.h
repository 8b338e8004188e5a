#pragma once
// One row of the 1010 quest list: the group's first shape on its seat, the quest's text, and
// its state: collected (the "complete" tag), ready (the "new" tag, shining rays and Collect,
// or Buy for a quest paid with coins) or locked (a lock over the darkened shape and the
// progress, or Watch with the videos still needed). It receives the video its Watch shows.
#include <cstdint>
#include <string>

#include "block1010/core/UnlockCondition.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "services/IRewardedCallback.h"
#include "ui/ButtonShine.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class DialogQuest1010Sc;
class Shape1010Sc;

class Quest1010Item final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* COLLECT_NAME = "Collect";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* BUY_NAME = "Buy";
  static constexpr const char* COLLECT_TEXT = "Collect";
  static constexpr const char* BUY_TEXT = "Buy";
  static constexpr const char* NEW_TEXT = "NEW";
  static constexpr const char* COMPLETE_TEXT = "COMPLETE";
  static constexpr const char* COUNT_PREFIX = "\u00D7";
  static constexpr const char* PROGRESS_SEPARATOR = "/";
  static constexpr const char* NOT_ENOUGH_STARS = "Not enough stars.";

  static constexpr float SHINE_DELAY = 0.5f;
  static constexpr ShineLoop SHINE{-260.f, 260.f, -220.f, 300.f, 1.5f, 1.4f};
  // Ready rows shine: burst1 at BURST1_SCALE turning BURST1_SPEED, burst2 at 1 turning
  // BURST2_SPEED (degrees per second).
  static constexpr float BURST1_SCALE = 0.7f;
  static constexpr float BURST1_SPEED = -40.f;
  static constexpr float BURST2_SPEED = 23.f;

  static constexpr engine::Vec2 SIZE{980.f, 300.f};

  static Quest1010Item* Create(engine::Node* parent, std::string name, engine::Vec2 position, DialogQuest1010Sc* dialog);

  int32_t gid = 0;
  UnlockCondition condition{};
  int32_t shapeColor = 0;
  Shape1010Sc* shape1010 = nullptr;
  DialogQuest1010Sc* questDialog = nullptr;

  engine::Label* descText = nullptr;
  engine::Node* iconLock = nullptr;
  engine::Node* labelNew = nullptr;
  engine::Node* labelComplete = nullptr;
  engine::Node* progressTrack = nullptr;
  engine::Image* progressBar = nullptr;
  engine::Label* progressText = nullptr;
  engine::Node* btnCollect = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Label* watchTimeText = nullptr;
  engine::Node* btnBuy = nullptr;
  engine::Label* priceText = nullptr;
  engine::Node* burst1 = nullptr;
  engine::Node* burst2 = nullptr;

  void SetShapeID(int32_t groupId);
  void UpdateStatus();
  bool IsReady() const;

  void OnCollect();
  void OnWatch();
  void OnBuy();
  void OnAdComplete() override;
  void OnAdClosed() override {}
  void Start() override;

 private:
  void ShowUnlocked();
  void ShowReadyCollect();
  void ShowLocked();
  void ShowProgress();
  void StopBursts();
};
