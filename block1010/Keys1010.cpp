#include "block1010/Keys1010.h"

#include <algorithm>

#include "block1010/Game1010Controller.h"
#include "block1010/Game1010Scene.h"
#include "block1010/Shape1010Sc.h"
#include "block1010/ShapeTouchListner.h"
#include "block1010/core/Utils1010.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

using engine::Key;

engine::Vec2 Minus(engine::Vec2 a, engine::Vec2 b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

void Keys1010::Awake() {
  Add(engine::KeyPress::Char('o'), kOptionsButtonName, OPTIONS_HELP);
  Add(engine::KeyPress::Char('q'), kQuestButtonName, QUEST_HELP);
  Add(engine::KeyPress::Char('h'), Shape1010Sc::HAMMER_NAME, HAMMER_HELP);
}

bool Keys1010::PlayAreaReachable() const {
  // A tap there reaches the play area's touch listener: no dialog covers the board and tray.
  return engine::KeyShortcuts::Reachable(node(), node()->GetComponent<ShapeTouchListner>());
}

std::vector<int> Keys1010::Slots() const {
  std::vector<int> slots;
  for (int slot = 0; slot < Utils1010::SHAPE_COUNT; ++slot)
    if (controller_->PieceAt(slot)) slots.push_back(slot);
  return slots;
}

bool Keys1010::OnKey(const engine::KeyPress& key) {
  if (engine::KeyShortcuts::OnKey(key)) return true;
  if (key.ctrl || !PlayAreaReachable()) return false;
  return held_ ? OnBoardKey(key) : OnTrayKey(key);
}

bool Keys1010::OnTrayKey(const engine::KeyPress& key) {
  const bool shown = slot_ >= 0 && controller_->PieceAt(slot_);
  switch (key.key) {
    case Key::Left:
    case Key::Right:
      StepSlot(!shown ? 0 : key.key == Key::Left ? -1 : 1);
      return true;
    case Key::Up:
      if (!shown) {
        StepSlot(0);
        return true;
      }
      Lift();
      return true;
    case Key::Down:
      return shown;  // already in the tray
    case Key::Enter:
    case Key::Space:
      if (!shown) return false;
      if (!PressHammer(controller_->PieceAt(slot_))) Lift();
      return true;
    case Key::Character:
      return key.character == 'r' && Turn();
    default:
      return false;
  }
}

bool Keys1010::OnBoardKey(const engine::KeyPress& key) {
  switch (key.key) {
    case Key::Left:
      AimAt({cell_.row, cell_.col - 1});
      return true;
    case Key::Right:
      AimAt({cell_.row, cell_.col + 1});
      return true;
    case Key::Up:
      AimAt({cell_.row + 1, cell_.col});
      return true;
    case Key::Down: {
      const Coords before = cell_;
      AimAt({cell_.row - 1, cell_.col});
      if (cell_.Equals(before)) PutBack();  // past the bottom row: back to the tray
      return true;
    }
    case Key::Enter:
    case Key::Space:
      if (settling_) {
        dropPending_ = true;  // let go once the blocks are where the finger holds them
      } else {
        Drop();
      }
      return true;
    case Key::Escape:
      PutBack();
      return true;
    default:
      return false;
  }
}

void Keys1010::StepSlot(int step) {
  const std::vector<int> slots = Slots();
  if (slots.empty()) {
    slot_ = -1;
  } else if (step == 0 || slot_ < 0) {
    slot_ = slots.front();
  } else {
    const int count = static_cast<int>(slots.size());
    const auto at = std::find(slots.begin(), slots.end(), slot_);
    if (at == slots.end()) {
      const auto after = std::upper_bound(slots.begin(), slots.end(), slot_);
      slot_ = after == slots.end() ? slots.front() : *after;
    } else {
      const int index = static_cast<int>(at - slots.begin());
      slot_ = slots[static_cast<size_t>((index + step + count) % count)];
    }
  }
  PlaceRing();
}

bool Keys1010::Lift() {
  Shape1010Sc* piece = controller_->PieceAt(slot_);
  if (!piece) return false;
  const engine::Vec2 at = piece->node()->WorldPosition();
  // The press and its rules (the tutorial's piece only, no stuck fixed piece, the gate).
  if (!controller_->LiftPieceAt(at) || controller_->currentShape != piece) return false;
  held_ = piece;
  finger_ = pressedAt_ = at;
  dropPending_ = false;
  settling_ = true;
  PlaceRing();
  AimAt(cell_);
  return true;
}

bool Keys1010::Turn() {
  Shape1010Sc* piece = slot_ >= 0 ? controller_->PieceAt(slot_) : nullptr;
  if (!piece) {
    // No ring yet: the first piece that turns.
    for (const int slot : Slots()) {
      if (controller_->PieceAt(slot)->CanRotate()) {
        slot_ = slot;
        piece = controller_->PieceAt(slot);
        break;
      }
    }
    PlaceRing();
  }
  if (!piece || !piece->CanRotate() || !controller_->CanOperate()) return piece != nullptr;
  // A tap on the piece: the press, then the release before any drag.
  controller_->OnTouchBegan(piece->node()->WorldPosition());
  if (controller_->currentShape == piece) controller_->OnTouchEnded({0.f, 0.f});
  return true;
}

bool Keys1010::PressHammer(Shape1010Sc* piece) {
  if (!piece || !piece->hammer) return false;
  auto* button = piece->hammer->GetComponent<engine::Button>();
  if (!button || !button->interactable() || !engine::KeyShortcuts::Reachable(piece->hammer, button)) return false;
  button->Click();
  return true;
}

void Keys1010::AimAt(Coords cell) {
  Shape1010Sc* piece = held_.get();
  if (!piece) return;
  // Keep every block of the piece on the board: the anchor's range is narrowed by how far
  // the other blocks lie from it.
  const CoordsList& shape = piece->shapeInfo->coordsList;
  const Coords first = shape[0];
  int minRow = 0, maxRow = Utils1010::ROWS - 1, minCol = 0, maxCol = Utils1010::COLS - 1;
  for (const Coords& c : shape) {
    minRow = std::max(minRow, first.row - c.row);
    maxRow = std::min(maxRow, Utils1010::ROWS - 1 - (c.row - first.row));
    minCol = std::max(minCol, first.col - c.col);
    maxCol = std::min(maxCol, Utils1010::COLS - 1 - (c.col - first.col));
  }
  cell_ = {std::clamp(cell.row, minRow, maxRow), std::clamp(cell.col, minCol, maxCol)};

  engine::Node* grid = controller_->views().gridBgLayer;
  engine::Node* tray = controller_->views().shapeLayer;
  const Point1010 p = Utils1010::GetBlockPos(cell_);
  const engine::Vec2 anchor = tray->WorldToLocal(grid->LocalToWorld({p.x, p.y}));
  const engine::Vec2 to = tray->LocalToWorld(piece->FingerForAnchor(anchor));
  const engine::Vec2 delta = Minus(to, finger_);
  finger_ = to;
  // The drag's own move: the piece follows and the landing cells light up.
  controller_->OnTouchMoved(finger_, delta, Minus(finger_, pressedAt_));
}

void Keys1010::Drop() {
  if (held_) controller_->OnTouchEnded({0.f, 0.f});  // drops, or sends it back as a drag would
  Release();
}

void Keys1010::PutBack() {
  if (held_ && controller_->currentShape == held_.get()) controller_->PutBackCurrentShape();
  Release();
}

void Keys1010::Release() {
  held_ = nullptr;
  dropPending_ = settling_ = false;
  // The ring stays on the slot, or moves on when the piece left it.
  if (!controller_->PieceAt(slot_)) StepSlot(1);
  PlaceRing();
}

void Keys1010::Update(float /*deltaTime*/) {
  if (held_) {
    if (controller_->currentShape != held_.get()) {
      Release();  // the game took the piece back (a dialog opened, the hammer swung)
      return;
    }
    const bool settling = held_->IsSettling();
    // While the blocks spread out, a finger standing still: the landing cells follow them.
    if (settling || settling_) controller_->OnTouchMoved(finger_, {0.f, 0.f}, Minus(finger_, pressedAt_));
    settling_ = settling;
    if (!settling_ && dropPending_) Drop();
    return;
  }
  // Pieces come and go (a drop, a refill, a turn): the ring follows its slot.
  if (slot_ >= 0) PlaceRing();
}

void Keys1010::PlaceRing() {
  engine::Node* tray = controller_->views().shapeLayer;
  engine::Node* layer = tray ? tray->parent() : nullptr;
  if (!layer) return;
  if (!ring_) {
    // Just below the tray's pieces, over the tray's backing.
    engine::Image* ring = ui::AddImage(layer, FOCUS_NAME, ui::sprites::kRoundedRect, {},
                                       {Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE});
    ring->SetNineSlice(ui::RoundedSlice(FOCUS_CORNER));
    ring->SetColor(engine::Color(1.f, 1.f, 1.f, FOCUS_ALPHA));
    ring->node()->SetSiblingIndex(tray->SiblingIndex());
    ring_ = ring;
  }
  engine::Node* ringNode = ring_->node();
  const bool show = !held_ && slot_ >= 0 && controller_->PieceAt(slot_);
  ringNode->SetActive(show);
  if (!show) return;
  const Point1010 at = Utils1010::GetShapeByIndex(slot_);
  ringNode->SetPosition(layer->WorldToLocal(tray->LocalToWorld({at.x, at.y})));
}

void Keys1010::DescribeKeys(std::vector<engine::KeyHelp>& out) const {
  if (PlayAreaReachable()) {
    if (held_) {
      out.push_back({BOARD_KEYS, BOARD_HELP});
      out.push_back({DROP_KEYS, DROP_HELP});
      out.push_back({PUT_BACK_KEYS, PUT_BACK_HELP});
    } else {
      out.push_back({TRAY_KEYS, TRAY_HELP});
      out.push_back({LIFT_KEYS, LIFT_HELP});
      const std::vector<int> slots = Slots();
      if (std::any_of(slots.begin(), slots.end(), [this](int slot) { return controller_->PieceAt(slot)->CanRotate(); }))
        out.push_back({engine::KeyLabel(engine::KeyPress::Char('r')), TURN_HELP});
    }
  }
  engine::KeyShortcuts::DescribeKeys(out);
}
