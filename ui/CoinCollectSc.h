#pragma once
// The coin flight of the game-over dialogs: a reward leaves the dialog's reward icon as coin
// pieces, 100 ms apart, each flying to the coin counter and adding its share to the balance
// as it lands, so that the balance grows piece by piece.
//
//   CoinFlight* flight = dialogRoot->AddComponent<CoinFlight>(coinItem);
//   for (int share : shares) flight->CollectCoinAt(rewardIconPos, share);
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class CoinItem;

// One flying coin.
class CoinCollectSc final : public engine::Component {
 public:
  static constexpr const char* NODE_NAME = "CoinCollect";
  static constexpr engine::Vec2 COIN_SIZE{96.f, 96.f};
  // When it first shows, the coin pops: up to POP_SCALE and back, POP_SECONDS each way.
  static constexpr float POP_SCALE = 1.5f;
  static constexpr float POP_SECONDS = 0.2f;

  // A new piece under `parent` at `position`; Start pops its coin.
  static CoinCollectSc* Create(engine::Node* parent, engine::Vec2 position);

  engine::Node* coinTrail = nullptr;  // kept hidden
  engine::Node* coin = nullptr;
  engine::Label* amountText = nullptr;  // kept empty
  int32_t amountAdd = 0;

  void InitCoinItem(int amount);
  void HideCoin();

  void Start() override;
};

// The flight of a reward's pieces, run by the dialog it is added to, towards `counter`.
class CoinFlight final : public engine::Component {
 public:
  // Pieces started together leave this far apart.
  static constexpr int64_t COIN_COLLECT_GAP_MS = 100;
  // Every piece waits this long before it leaves, flies for FLIGHT_SECONDS while shrinking to
  // FLIGHT_END_SCALE, and is removed REMOVE_DELAY after it has landed.
  static constexpr float START_DELAY = 0.1f;
  static constexpr float FLIGHT_SECONDS = 1.f;
  static constexpr float FLIGHT_END_SCALE = 0.8f;
  static constexpr float REMOVE_DELAY = 1.f;

  // A reward flies in pieces of a tenth of it (of 1 below 10 coins), and the rest in one more.
  static constexpr int SPLIT_PIECES = 10;

  explicit CoinFlight(CoinItem* counter) : counter_(counter) {}

  // Once a reward has left, its last piece has landed after SETTLE_BASE_SECONDS plus
  // SETTLE_PER_PIECE_SECONDS for each piece.
  static constexpr float SETTLE_BASE_SECONDS = 1.f;
  static constexpr float SETTLE_PER_PIECE_SECONDS = 0.1f;

  // The pieces a reward of `amount` flies in: 100 as ten of 10, 25 as twelve of 2 and one of 1.
  static std::vector<int> SplitReward(int amount);
  // Pays a dialog's reward of `amount`: its pieces leave from `coinIcon` (a node of the dialog
  // that `flight` runs in); without a flight the coins are added at once. Returns how long the
  // dialog waits before it goes on (its buttons).
  static float PayReward(CoinFlight* flight, engine::Node* coinIcon, int amount);

  // One piece of `amount` coins from the dialog-local `position`.
  void CollectCoinAt(engine::Vec2 position, int amount);
  // A piece has landed: the coin sound, the coins, the counter's number and burst.
  void CoinMoveComplete(CoinCollectSc* coin);
  void RemoveCoinObj(float delay, CoinCollectSc* coin);

  int64_t lastCoinCollectTime = 0;
  int64_t coinCollectGap = COIN_COLLECT_GAP_MS;

 private:
  CoinItem* counter_;
};
