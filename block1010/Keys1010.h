#pragma once
// 1010 from the keyboard. Every key stands for a touch the player could make: Left and Right
// move a focus ring over the tray pieces; Up, Enter or Space lifts the marked piece as a press
// and drag would, and then the arrows carry it over the board cell by cell, the landing cells
// lit as during a drag; Enter or Space lets go there (a piece that does not fit goes back, as
// after a drag), and Esc, or Down past the bottom row, puts it back. R turns the marked piece
// as a tap on it does, Enter on a stuck piece presses its hammer, and O, Q and H press
// Options, Quests and the hammer. The controller's touch operations decide everything, so the
// tutorial and a closed gate refuse a key as they refuse a touch; the keys sit on the play
// area beside its touch listener and do nothing while a dialog covers it.
#include <vector>

#include "block1010/core/Coords.h"
#include "engine/Math.h"
#include "engine/Trackable.h"
#include "engine/views/KeyShortcuts.h"

class Game1010Controller;
class Shape1010Sc;
namespace engine {
class Image;
}

class Keys1010 final : public engine::KeyShortcuts {
 public:
  static constexpr const char* FOCUS_NAME = "keyFocus";
  static constexpr float FOCUS_ALPHA = 0.22f;
  static constexpr float FOCUS_CORNER = 48.f;  // design units
  // The board cell the first lift aims at.
  static constexpr Coords START_CELL{4, 4};

  static constexpr const char* TRAY_KEYS = "Left, Right";
  static constexpr const char* TRAY_HELP = "Choose a piece";
  static constexpr const char* LIFT_KEYS = "Up, Enter";
  static constexpr const char* LIFT_HELP = "Take it onto the board";
  static constexpr const char* BOARD_KEYS = "Arrows";
  static constexpr const char* BOARD_HELP = "Move it over the board";
  static constexpr const char* DROP_KEYS = "Enter, Space";
  static constexpr const char* DROP_HELP = "Drop it there";
  static constexpr const char* PUT_BACK_KEYS = "Esc, Down";
  static constexpr const char* PUT_BACK_HELP = "Put it back";
  static constexpr const char* TURN_HELP = "Turn the piece";
  static constexpr const char* OPTIONS_HELP = "Options";
  static constexpr const char* QUEST_HELP = "Quests";
  static constexpr const char* HAMMER_HELP = "Hammer a stuck piece";

  explicit Keys1010(Game1010Controller* controller) : controller_(controller) {}

  void Awake() override;
  void Update(float deltaTime) override;
  bool OnKey(const engine::KeyPress& key) override;
  void DescribeKeys(std::vector<engine::KeyHelp>& out) const override;

  // The tray slot the ring marks, -1 before the first key.
  int focusSlot() const { return slot_; }
  // A piece is held over the board.
  bool holding() const { return held_.Alive(); }
  // The cell the held piece's first block is over.
  Coords focusCell() const { return cell_; }

 private:
  bool PlayAreaReachable() const;
  bool OnTrayKey(const engine::KeyPress& key);
  bool OnBoardKey(const engine::KeyPress& key);
  // The present slots in tray order.
  std::vector<int> Slots() const;
  // Moves the ring to the next present slot in `step`'s direction (0: the first one); from a
  // slot left empty, to the next present one after it.
  void StepSlot(int step);
  bool Lift();
  bool Turn();
  bool PressHammer(Shape1010Sc* piece);
  // Moves the held piece so that its first block lies over `cell`, kept on the board.
  void AimAt(Coords cell);
  void Drop();
  void PutBack();
  void Release();
  void PlaceRing();

  Game1010Controller* controller_;
  int slot_ = -1;
  Coords cell_ = START_CELL;
  engine::WeakRef<Shape1010Sc> held_;
  // The finger the keys stand for while a piece is held (world space), and where it pressed.
  engine::Vec2 finger_, pressedAt_;
  bool dropPending_ = false;
  bool settling_ = false;
  engine::WeakRef<engine::Image> ring_;
};
