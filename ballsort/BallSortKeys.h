#pragma once
// Ball Sort from the keyboard. Every key stands for a tap the player could make: the number
// keys 1-9 and 0, then the letters, pick the bottles left to right, top row first; the arrows
// walk a focus ring over the bottles and Enter or Space picks the marked one; Ctrl+Z, R and H
// press Undo, Restart and Hint. A bottle or button a tap could not reach (under a dialog,
// during the level-end screen) ignores its key.
#include <vector>

#include "engine/Trackable.h"
#include "engine/views/KeyShortcuts.h"

class BottleSc;
class GameBallSortController;
namespace engine {
class Image;
}

class BallSortKeys final : public engine::KeyShortcuts {
 public:
  static constexpr const char* FOCUS_NAME = "keyFocus";
  static constexpr float FOCUS_ALPHA = 0.22f;
  static constexpr float FOCUS_CORNER = 36.f;  // design units
  static constexpr const char* PICK_KEYS = "1-9, 0, A, B...";
  static constexpr const char* PICK_HELP = "Pick a bottle, top row first";
  static constexpr const char* FOCUS_KEYS = "Arrows, Enter";
  static constexpr const char* FOCUS_HELP = "Move the ring, pick its bottle";
  static constexpr const char* UNDO_HELP = "Undo a move";
  static constexpr const char* RESTART_HELP = "Restart the level";
  static constexpr const char* HINT_HELP = "Ask for a hint";

  explicit BallSortKeys(GameBallSortController* controller) : controller_(controller) {}

  // The bottles in key order: rows from the top, each from the left.
  static std::vector<BottleSc*> KeyOrder(const std::vector<BottleSc*>& bottles);
  // The key of the bottle at this place of the key order ('1'..'9', '0', then 'a'...), or 0.
  static char KeyForSlot(int slot);
  // The place of the key order this key picks, or -1.
  static int SlotForKey(const engine::KeyPress& key);

  void Awake() override;
  void Update(float deltaTime) override;
  bool OnKey(const engine::KeyPress& key) override;
  void DescribeKeys(std::vector<engine::KeyHelp>& out) const override;

  // The place of the key order the ring marks, or -1 before the first arrow.
  int focusSlot() const { return focus_; }

 private:
  bool Pick(BottleSc* bottle);
  bool Reachable(const BottleSc* bottle) const;
  void MoveFocus(engine::Key direction);
  void PlaceRing();

  GameBallSortController* controller_;
  int focus_ = -1;
  engine::WeakRef<engine::Image> ring_;
};
