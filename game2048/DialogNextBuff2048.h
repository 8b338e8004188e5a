#pragma once
// The next-number preview offer: 20 minutes of seeing the next block, for 75 coins or a
// video. The purchase is stored as an end time under the key both 2048 games share.
#include <string>

#include "engine/Component.h"
#include "services/IRewardedCallback.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class IGameCallback;
class MessageDialog;

class DialogNextBuff2048 final : public engine::Component, public IRewardedCallback {
 public:
  static constexpr const char* NODE_NAME = "ShowNextDialog";
  static constexpr const char* TITLE = "See Next";
  static constexpr const char* MESSAGE = "See the next number\nfor 20 minutes!";
  static constexpr const char* USE_COIN_NAME = "UseCoin";
  static constexpr const char* WATCH_NAME = "Watch";
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 900.f};

  static DialogNextBuff2048* Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name = NODE_NAME);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Label* revivePrice = nullptr;
  engine::Node* btnUseCoin = nullptr;
  engine::Node* btnWatch = nullptr;
  MessageDialog* messageDialog = nullptr;
  IGameCallback* gameCallback = nullptr;
  int coinNeed = 0;
  bool canClick = true;

  void OnClickUseCoin();
  void OnClickWatch();
  void OnClickClose();
  void DoRefreshBuff(bool useCoin);

  void Start() override;
  void OnAdClosed() override {}
  void OnAdComplete() override;
};
