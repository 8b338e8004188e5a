#pragma once
// What the five 2048 dialogs share on top of the common dialog frame: a slower entrance and
// the price and reward rows.
#include <functional>
#include <string>

#include "dialogs/DialogParts.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

struct Dialog2048Parts {
  static constexpr float ENTER_SECONDS = 0.5f;
  // A completed video pays this long after it ends.
  static constexpr float REWARD_DELAY = 0.5f;
  static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins...";
  static constexpr const char* PRICE_PREFIX = "\xC3\x97";  // "×"
  static constexpr const char* REWARD_PREFIX = "+";
  static constexpr engine::Vec2 BUTTON_SIZE{380.f, 150.f};
  static constexpr float COIN_ICON_SIZE = 84.f;

  // The frame, named `name`, without a Close button when `onClose` is empty.
  static DialogParts::Frame Build(engine::Node* dialogLayer, std::string name, std::string title, engine::Vec2 panelSize,
                                  std::function<void()> onClose);
  // A coin and a number beside it ("×75", "+16"), centred on `position`.
  static engine::Label* AddCoinAmount(engine::Node* parent, std::string name, engine::Vec2 position, float fontSize,
                                      engine::Node** coinIcon = nullptr);
};
