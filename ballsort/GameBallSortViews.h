#pragma once
// The views of the Ball Sort screen, as the scene builder makes them and hands them to the
// controller (GameBallSortController::SetViews). Each is named in the scene after its field.
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class CoinItem;
class MessageDialog;

struct GameBallSortViews {
  engine::Node* bottleLayer = nullptr;
  engine::Node* dialogLayer = nullptr;
  engine::Node* levelDoneLayer = nullptr;
  engine::Node* headerSection = nullptr;
  engine::Node* bottomSection = nullptr;
  CoinItem* coinItem = nullptr;
  MessageDialog* messageDialog = nullptr;
  engine::Node* bonusIcon = nullptr;
  engine::Label* textLevel = nullptr;
  engine::Label* textLevelLabel = nullptr;
  engine::Button* btnDarkMode = nullptr;
  engine::Button* btnDayMode = nullptr;
  engine::Button* btnRestart = nullptr;
  engine::Button* btnUndo = nullptr;
  engine::Button* btnAddTube = nullptr;
  engine::Button* btnHint = nullptr;
  engine::Button* btnSkipLevel = nullptr;
  engine::Label* levelStartText = nullptr;
  engine::Node* hintSection = nullptr;
  engine::Label* hintTitle = nullptr;
  engine::Label* hintSteps = nullptr;
  engine::Node* hintProgressTrack = nullptr;
  engine::Image* hintProgress = nullptr;
  engine::Button* btnContinue = nullptr;
  engine::Button* btnOptions = nullptr;
  engine::Button* btnLevels = nullptr;
  engine::Button* btnThemes = nullptr;
  engine::Button* btnDailyTask = nullptr;
  // The number of daily tasks ready to collect, on the daily button.
  engine::Node* dailyBadge = nullptr;
  engine::Label* dailyBadgeText = nullptr;
  engine::Node* backgroundDark = nullptr;
  engine::Node* backgroundWhite = nullptr;
  engine::Node* guidePanel = nullptr;
  engine::Label* guideTitle = nullptr;
  engine::Label* guideDesc = nullptr;
  engine::Node* guideCursor = nullptr;
  // Labels that follow the look (white at night, dark grey by day) besides the level labels.
  std::vector<engine::Label*> lookLabels;
};
