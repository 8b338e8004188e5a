#pragma once
// The views of the Shoot 2048 screen, as the scene builder makes them and hands them to the
// controller (Shoot2048Controller::SetViews). Each is named in the scene after its field.
namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class CoinItem;
class MessageDialog;
class NumberShoot;

struct Shoot2048Views {
  // The board: its node's centre is the board's origin. Resting blocks live in the block layer,
  // blocks being crushed above it, then the merge tails and the score texts.
  engine::Node* board = nullptr;
  engine::Node* blockLayer = nullptr;
  engine::Node* blockCrushingLayer = nullptr;
  engine::Node* tailLayer = nullptr;
  engine::Node* scoreLayer = nullptr;
  // The launcher (its origin is where the waiting block sits), the column highlight and the
  // ghost block at the landing cell.
  engine::Node* currentBlockContainer = nullptr;
  engine::Image* highlightCol = nullptr;
  NumberShoot* numberTarget = nullptr;
  engine::Label* textCombo = nullptr;
  engine::Label* currentText = nullptr;
  engine::Label* bestText = nullptr;
  // The tutorial's hand, click circle and column guide.
  engine::Node* handCursor = nullptr;
  engine::Node* clickCircle = nullptr;
  engine::Node* colGuide = nullptr;
  // Sections hidden during the tutorial.
  engine::Node* nextSection = nullptr;
  engine::Node* buttonSection = nullptr;
  engine::Node* goodsLayer = nullptr;
  // The next-block preview, its light, its question-mark frame, its buy button and count-down.
  engine::Node* nextNumberContainer = nullptr;
  engine::Node* nextBlockEffect = nullptr;
  engine::Node* nextFrameUnknown = nullptr;
  engine::Button* showNextBtn = nullptr;
  engine::Label* nextBuffTimeText = nullptr;
  // The tool overlay: title, description, the hammer and swap demonstrations, the striking
  // hammer, and the area that takes the cell taps while a tool is in use.
  engine::Node* useGoodsLayer = nullptr;
  engine::Label* goodsTitle = nullptr;
  engine::Label* goodsDesc = nullptr;
  engine::Node* goodsHammerLayer = nullptr;
  engine::Node* goodsHammer = nullptr;
  engine::Node* goodsHammer4Knock = nullptr;
  engine::Node* goodsSwapLayer = nullptr;
  engine::Node* swapDemoBlock1 = nullptr;  // "Block1"
  engine::Node* swapDemoBlock2 = nullptr;  // "Block2"
  engine::Node* goodsTouchArea = nullptr;
  engine::Button* btnUndo = nullptr;
  engine::Image* undoImage = nullptr;
  engine::Node* undoImageDisabled = nullptr;
  // Buttons and badges.
  engine::Node* roundCorner = nullptr;
  engine::Label* dailyTaskCountText = nullptr;
  CoinItem* coinItem = nullptr;
  MessageDialog* messageDialog = nullptr;
  engine::Node* dialogLayer = nullptr;
};
