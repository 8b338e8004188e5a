#pragma once
// The coin counter of every scene: the balance beside a coin, a sparkle burst when coins land,
// and a small plus sign. It always sits at the top right of the screen (AddCoinItem), so the
// flying gems of every payout head for the same place on every screen.
//
// The gems of the coin-bonus dialog aim at its child named "Coin".
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Node;
class ParticleBurst;
}  // namespace engine

class CoinItem final : public engine::Component {
 public:
  // Node names (scripts and the coin-bonus dialog find them).
  static constexpr const char* NODE_NAME = "coinItem";
  static constexpr const char* COIN_NAME = "Coin";
  static constexpr const char* AMOUNT_TEXT_NAME = "coinAmountText";
  static constexpr const char* BURST_NAME = "burstEffect";
  static constexpr const char* PLUS_NAME = "Plus";
  static constexpr const char* BACKGROUND_NAME = "Bg";

  // A burst asked for while one is playing is not restarted; this long after a restart the
  // next one may play.
  static constexpr float BURST_SECONDS = 1.f;

  // Look, in design units.
  static constexpr engine::Vec2 SIZE{300.f, 88.f};
  static constexpr float COIN_SIZE = 108.f;
  static constexpr float PLUS_SIZE = 60.f;
  static constexpr float AMOUNT_FONT_SIZE = 54.f;
  // Distance of the counter's centre from the top right corner of the visible screen.
  static constexpr engine::Vec2 TOP_RIGHT_INSET{190.f, 96.f};

  engine::Label* coinAmountText = nullptr;
  engine::ParticleBurst* burstEffect = nullptr;
  bool particlePlaying = false;

  // Label = the balance (UserData::coinAmount).
  void RefreshCoinCount();
  // Restarts the sparkle burst unless one is still playing.
  void ShowBurst();
  // A landing coin of a payout: adds `amount` to the balance, plays the burst and redraws.
  // The payout itself plays the coin sound and the short vibration of each landing, so every
  // scene's AddCoinAmount is this and nothing more.
  void AddLandedCoins(int amount);
  // The coin icon the gems fly to.
  engine::Node* Coin() const;

  void Start() override;
};

// The standard counter, built under `parent` at `position`. With `onClick` the whole counter
// is a button (the games open their watch-a-video offer from it); without, it only shows.
CoinItem* AddCoinItem(engine::Node* parent, engine::Vec2 position, std::function<void()> onClick = {});
// The counter at its standard place, the top right of the visible screen.
CoinItem* AddCoinItem(engine::Node* parent, std::function<void()> onClick = {});
// Where the standard counter sits, for the current screen shape.
engine::Vec2 CoinItemTopRightPosition();
