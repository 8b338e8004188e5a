#pragma once
// One tray piece of the 1010 game: a catalogue shape drawn in one colour, resting in its slot
// at 0.6 of board size, lifted to board spacing while dragged, sent back to its slot, dimmed
// when it fits nowhere, and turned a quarter clockwise when it is rotatable. Its blocks are
// created in the shape's stored order ("Block" + index), so the first is the anchor that
// snaps to the board.
//
// The piece reports its turn and its hammer button to the controller it was built with; a
// piece shown in a dialog is built without one.
#include <cstdint>
#include <vector>

#include "block1010/core/Coords.h"
#include "block1010/core/Shape1010Info.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Node;
}  // namespace engine

class Block1010Sc;
class Game1010Controller;

class Shape1010Sc final : public engine::Component {
 public:
  static constexpr float DEFAULT_SCALE = 0.6f;
  static constexpr float SELECTED_SCALE = 0.85f;
  static constexpr float SCALE_DURING = 0.1f;
  // Block spacing in the tray (0.6 of the board's) and while lifted (the board's).
  static constexpr float TRAY_SPACING = 63.f;
  static constexpr float LIFTED_SPACING = 105.f;
  // A lifted piece sits this far above the finger.
  static constexpr float LIFT_HEIGHT = 350.f;
  static constexpr float RETURN_SECONDS = 0.1f;
  static constexpr float ROTATE_DEGREES = -90.f;
  static constexpr float ROTATE_SECONDS = 0.15f;
  // The rotate icon turns endlessly at this speed (degrees per second).
  static constexpr float ROTATE_ICON_SPEED = -60.f;
  static constexpr float ROTATE_ICON_SIZE = 72.f;
  static constexpr engine::Vec2 ROTATE_ICON_POSITION{125.f, -110.f};
  static constexpr float HAMMER_SIZE = 110.f;
  static constexpr engine::Vec2 HAMMER_POSITION{110.f, 100.f};
  // The flash of a knock: it grows from KNOCK_FLASH_FROM to full size, fades, and the effect
  // hides again KNOCK_EFFECT_SECONDS after it showed.
  static constexpr float KNOCK_FLASH_SIZE = 260.f;
  static constexpr float KNOCK_FLASH_FROM = 0.3f;
  static constexpr float KNOCK_FLASH_SECONDS = 0.5f;
  static constexpr float KNOCK_EFFECT_SECONDS = 2.f;

  static constexpr const char* NAME_PREFIX = "Shape_";
  static constexpr const char* BLOCK_PREFIX = "Block";
  static constexpr const char* BLOCK_LAYER_NAME = "blockLayer";
  static constexpr const char* ROTATE_ICON_NAME = "rotateIcon";
  static constexpr const char* HAMMER_NAME = "hammer";
  static constexpr const char* KNOCK_EFFECT_NAME = "knockEffect";

  // A piece of shape `sid` in `color` for tray slot `slot`, named "Shape_" + slot, under
  // `parent` at the slot's resting place. `controller` may be null (a piece in a dialog).
  static Shape1010Sc* Create(engine::Node* parent, Game1010Controller* controller, int32_t sid, int32_t color,
                             int32_t slot);

  Game1010Controller* gameController = nullptr;
  const Shape1010Info* shapeInfo = nullptr;
  int32_t ShapePositionIndex = 0;
  int32_t ShapeColor = 0;
  bool IsSelected = false;
  float middleRow = 0.f;
  float middleCol = 0.f;
  engine::Node* blockLayer = nullptr;
  engine::Node* rotateIcon = nullptr;
  engine::Node* hammer = nullptr;
  engine::Node* knockEffect = nullptr;

  void InitShapeInfo(int32_t sid, int32_t color, int32_t posIndex);
  // The square in which a touch picks the piece, in its parent's space.
  engine::Rect GetBounds() const;
  std::vector<Coords> GetCoordList() const;
  const std::vector<Block1010Sc*>& Blocks() const { return blocks_; }
  const Shape1010Info& GetShapeInfo() const { return *shapeInfo; }
  bool IsEnabled() const { return isEnabled; }
  bool CanRotate() const { return shapeInfo && shapeInfo->rotatable; }
  bool IsRotating() const { return isRotating; }
  // The resting place of its slot in the tray.
  engine::Vec2 SlotPosition() const;

  // Lifts the piece for a finger at `touchLocalPos` (its parent's space).
  void OnSelectShape(engine::Vec2 touchLocalPos);
  // Follows the finger; also while the lift is still moving it up.
  void MoveBy(engine::Vec2 delta);
  // Where a finger (its parent's space) that lifted the piece from its slot holds it once the
  // lift has settled with the first block, the one that snaps, at `anchorLocal`.
  engine::Vec2 FingerForAnchor(engine::Vec2 anchorLocal) const;
  // The lift, or the blocks' spreading to board spacing, is still under way: the blocks are
  // not yet where the finger holds them.
  bool IsSettling() const;
  void BackToPos();
  void SetEnable(bool enable, bool showHammer);
  void HideRotate();
  // The rotate icon of a rotatable shape, turning.
  void ShowRotateIcon();
  void HideHammer();
  // The hammer button: the controller offers the knock for this piece.
  void OnClickHammer();
  // The flash and sparks of the single block a knock has just made.
  void ShowKnockEffect();
  void DoShapeRotate();

  void Update(float deltaTime) override;

 private:
  void OnRotateComplete();
  void LayOutBlocks(float spacing, float scale, float seconds);

  std::vector<Block1010Sc*> blocks_;
  bool isEnabled = true;
  bool isRotating = false;
  // The lift in progress: from where to where the piece moves, and how far along it is.
  bool lifting_ = false;
  float liftElapsed_ = 0.f;
  engine::Vec2 liftFrom_, liftTo_;
  // Where the lifted piece sits from the finger that holds it.
  engine::Vec2 heldOffset_;
};
