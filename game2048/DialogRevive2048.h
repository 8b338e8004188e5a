#pragma once
// The revive offer when no move is left: continue for 50 x 2^(revives used) coins or for a
// video, within an 8-second ring that ticks each second; give-up shows from 4 seconds on, and
// the ring running out gives up.
#include <cstdint>

#include "engine/Component.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
class IGameCallback;
class MessageDialog;

class DialogRevive2048 final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "DialogRevive2048";
  static constexpr const char* TITLE = "Continue?";
  static constexpr const char* USE_COIN_NAME = "UseCoin";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr const char* GIVE_UP_NAME = "GiveUp";
  static constexpr const char* WATCH_TEXT = "Free";
  static constexpr const char* GIVE_UP_TEXT = "No, thanks";
  static constexpr float REVIVE_SECONDS = 8.f;
  static constexpr int GIVE_UP_SHOWN_AT = 4;
  static constexpr float COUNT_POP_SECONDS = 0.2f;
  static constexpr float GIVE_UP_FADE_SECONDS = 0.5f;
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 1020.f};

  static DialogRevive2048* Create(engine::Node* dialogLayer, IGameCallback* cb);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* revivePrice = nullptr;
  engine::Node* btnUseCoin = nullptr;
  engine::Node* btnWatch = nullptr;
  engine::Node* btnGiveUp = nullptr;
  engine::Image* progressImage = nullptr;
  engine::Label* countDownText = nullptr;
  MessageDialog* messageDialog = nullptr;
  IGameCallback* gameCallback = nullptr;
  int64_t coinNeed = 0;
  float timeLeft = REVIVE_SECONDS;
  bool isReviving = false;

  void OnShow(int reviveTimeAd, int reviveTimeCoin);
  void OnClickUseCoin();
  void OnClickWatch();
  void OnGiveUp();

  void Start() override;
  void Update(float deltaTime) override;
  void OnAdClosed() override {}
  void OnAdComplete() override;

 private:
  void Revive(bool useCoin);
  int shownSeconds_ = 0;
  bool done_ = false;
};
