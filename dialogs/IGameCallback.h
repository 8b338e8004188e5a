#pragma once
// How a dialog talks back to the scene that opened it. The hub and the four game controllers
// implement it, so one dialog (revive, score bonus, coin bonus, options, daily tasks) serves
// every game. The operations are listed in their fixed slot order.
#include "engine/Math.h"

namespace engine {
class Node;
}

class IGameCallback {
 public:
  virtual ~IGameCallback() = default;

  // The dialog has already detached itself from the dialog layer (the layer's child count no
  // longer includes it) and destroys itself right after this call. Other dialogs may still be
  // open.
  virtual void OnDialogClosed() = 0;
  // Redraw the coin counter from the balance.
  virtual void RefreshCoinAmount() = 0;
  // Redraw the daily-task badge from the number of tasks ready to collect.
  virtual void RefreshDailyProgress() = 0;
  // Abandon the current game and start a new one.
  virtual void OnRestart() = 0;
  // The player declined to continue: end the game.
  virtual void OnGiveUp() = 0;
  // The player continues; useCoin is true when paid with coins (already taken by the dialog),
  // false when paid with a rewarded video.
  virtual void OnRevived(bool useCoin) = 0;
  // Grant the next-number buff; useCoin as above.
  virtual void OnRefreshNextBuff(bool useCoin) = 0;
  // Pay out `amount` coins with the gem animation (the coin-bonus dialog on the scene's dialog
  // layer). worldPos is where the caller's coin icon is, or zero.
  virtual void GiveCoinBonus(engine::Vec2 worldPos, int amount, bool showAdsOnComplete) = 0;
  // The scene's coin counter; flying gems aim at its child named "Coin".
  virtual engine::Node* GetCoinItem() = 0;
  // One gem has landed: add `amount` to the balance and redraw the counter.
  virtual void AddCoinAmount(int amount) = 0;
  // The last gem has landed; the flag is the showAdsOnComplete given to the coin bonus.
  virtual void OnCoinBonusComplete(bool showAds) = 0;
};
