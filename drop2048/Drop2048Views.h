#pragma once
// The views of the Drop 2048 screen, as the scene builder makes them and hands them to the
// controller (Drop2048Controller::SetViews). Each is named in the scene after its field.
#include <array>

#include "drop2048/core/DropRules.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class CoinItem;
class MessageDialog;

struct Drop2048Views {
  // The board: its node's centre is the board's origin; resting and falling blocks live in the
  // block layer, crushed ones in the crush layer, score texts and the combo text above.
  engine::Node* board = nullptr;
  engine::Node* blockLayer = nullptr;
  engine::Node* crushLayer = nullptr;
  engine::Node* effectLayer = nullptr;
  std::array<engine::Image*, drop2048::DropRules::COL_COUNT> colHighlights{};
  engine::Image* redLine = nullptr;
  engine::Image* speedBar = nullptr;
  engine::Label* comboText = nullptr;
  engine::Label* scoreText = nullptr;
  engine::Label* bestText = nullptr;
  // The pause layer and its pulsing label.
  engine::Node* pauseLayer = nullptr;
  engine::Label* tapToPlayText = nullptr;
  // The next-number preview, its question-mark frame, its buy button and count-down.
  engine::Node* nextContainer = nullptr;
  engine::Node* nextFrameUnknown = nullptr;
  engine::Button* showNextBtn = nullptr;
  engine::Label* nextTimeText = nullptr;
  engine::Node* nextBlockEffect = nullptr;
  // The tutorial's hand, click circle and column guide.
  engine::Node* guideHand = nullptr;
  engine::Node* guideCircle = nullptr;
  engine::Node* guideColumn = nullptr;
  // The buttons hidden during the tutorial.
  engine::Node* goodsLayer = nullptr;
  engine::Button* btnOptions = nullptr;
  engine::Button* btnDailyTask = nullptr;
  engine::Button* btnCollection = nullptr;
  engine::Node* dailyBadge = nullptr;
  engine::Label* dailyBadgeText = nullptr;
  CoinItem* coinItem = nullptr;
  MessageDialog* messageDialog = nullptr;
  engine::Node* dialogLayer = nullptr;
};
