/*
 * Turns key presses into taps on bottles and moves a focus ring over them. OnKey offers a key to
 * the base class's button shortcuts first, then tries it as a direct bottle key, and last as an
 * arrow, Enter or Space. Bottles are addressed by their place in KeyOrder, which is worked out
 * anew from the current positions on each use, so focus_ is a place in that order and not a fixed
 * bottle. Update places the ring again while a focus is set.
 */
#include "ballsort/BallSortKeys.h"

#include <algorithm>
#include <cmath>

#include "ballsort/BallSortBars.h"
#include "ballsort/BottleSc.h"
#include "ballsort/GameBallSortController.h"
#include "ballsort/UtilsBall.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/views/Image.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

constexpr int kDigitKeys = 10;  // 1..9, then 0
// Bottles whose centres lie closer than this (design units) share a row.
constexpr float kRowTolerance = UtilsBall::BALL_SIZE;

// Converts two opposite corners to world space and rebuilds the rectangle from them. The fabs
// calls keep the size positive even if a scale mirrors an axis.
engine::Rect WorldHitRect(const BottleSc* bottle) {
  const engine::Rect local = bottle->HitRect();
  const engine::Node* n = bottle->node();
  const engine::Vec2 a = n->LocalToWorld({local.Left(), local.Bottom()});
  const engine::Vec2 b = n->LocalToWorld({local.Right(), local.Top()});
  return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

}  // namespace

std::vector<BottleSc*> BallSortKeys::KeyOrder(const std::vector<BottleSc*>& bottles) {
  std::vector<BottleSc*> order;
  for (BottleSc* b : bottles)
    if (b && b->node()->ActiveInHierarchy()) order.push_back(b);
  std::stable_sort(order.begin(), order.end(), [](const BottleSc* a, const BottleSc* b) {
    const engine::Vec2 pa = a->node()->WorldPosition(), pb = b->node()->WorldPosition();
    // Heights are compared with a tolerance so that small differences within a row do not override
    // the left to right order.
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;  // the upper row first
    return pa.x < pb.x;
  });
  return order;
}

// Slots 0 to 8 give '1' to '9', slot 9 gives '0', and slots 10 to 35 give 'a' to 'z'. Slot 36 and
// beyond have no key and return 0.
char BallSortKeys::KeyForSlot(int slot) {
  if (slot < 0) return 0;
  if (slot < kDigitKeys - 1) return static_cast<char>('1' + slot);
  if (slot == kDigitKeys - 1) return '0';
  const int letter = slot - kDigitKeys;
  return letter < 26 ? static_cast<char>('a' + letter) : 0;
}

// The inverse of KeyForSlot: '1' gives 0, '0' gives 9 and 'c' gives 12. Ctrl combinations are
// refused, so Ctrl+Z never picks a bottle as a plain Z can.
int BallSortKeys::SlotForKey(const engine::KeyPress& key) {
  if (key.ctrl) return -1;
  if (key.IsDigit()) return key.character == '0' ? kDigitKeys - 1 : key.character - '1';
  if (key.IsLetter()) return kDigitKeys + (key.character - 'a');
  return -1;
}

void BallSortKeys::Awake() {
  Add(engine::KeyPress::Char('z', true), BallSortBars::UNDO_NAME, UNDO_HELP);
  Add(engine::KeyPress::Char('r'), BallSortBars::RESTART_NAME, RESTART_HELP);
  Add(engine::KeyPress::Char('h'), BallSortBars::HINT_NAME, HINT_HELP);
}

bool BallSortKeys::Reachable(const BottleSc* bottle) const {
  // Asks the engine what a pointer at the centre of the bottle would hit. Only the bottle itself
  // counts, so anything else that takes the pointer there blocks the key too.
  return bottle && bottle->node()->ActiveInHierarchy() &&
         engine::E().PointerTargetAt(WorldHitRect(bottle).center) == bottle;
}

bool BallSortKeys::Pick(BottleSc* bottle) {
  if (!Reachable(bottle)) return false;
  controller_->OnTouchBottle(bottle);  // what a tap on it calls
  return true;
}

bool BallSortKeys::OnKey(const engine::KeyPress& key) {
  // The screen's buttons first: with few bottles, R and H are theirs, not a bottle's.
  if (engine::KeyShortcuts::OnKey(key)) return true;
  const std::vector<BottleSc*> order = KeyOrder(controller_->Bottles());
  if (const int slot = SlotForKey(key); slot >= 0) {
    // A key past the last bottle returns false and so counts as not handled. H would be slot 17
    // and R slot 27, which matters only when the shortcuts above did not take them.
    return slot < static_cast<int>(order.size()) && Pick(order[static_cast<size_t>(slot)]);
  }
  // The empty check also protects order.front() below and the modulo by the bottle count in
  // MoveFocus.
  if (key.ctrl || order.empty()) return false;
  switch (key.key) {
    case engine::Key::Left:
    case engine::Key::Right:
    case engine::Key::Up:
    case engine::Key::Down:
      if (!Reachable(order.front()) && (focus_ < 0 || !Reachable(order[std::min<size_t>(focus_, order.size() - 1)])))
        return false;  // the bottles are covered
      MoveFocus(key.key);
      return true;
    case engine::Key::Enter:
    case engine::Key::Space:
      if (focus_ < 0) return false;
      // The bottle count may have shrunk since the ring was last placed, so the index is clamped
      // to the last bottle.
      return Pick(order[static_cast<size_t>(std::min<int>(focus_, static_cast<int>(order.size()) - 1))]);
    default:
      return false;
  }
}

void BallSortKeys::MoveFocus(engine::Key direction) {
  const std::vector<BottleSc*> order = KeyOrder(controller_->Bottles());
  const int count = static_cast<int>(order.size());
  if (focus_ < 0 || focus_ >= count) {
    focus_ = 0;  // the first arrow shows the ring on the first bottle
    PlaceRing();
    return;
  }
  // Adding count before the modulo keeps the value from going negative: with 7 bottles, Left from
  // 0 gives (0 + 7 - 1) % 7 = 6. Left and Right therefore wrap through all rows.
  if (direction == engine::Key::Left) focus_ = (focus_ + count - 1) % count;
  if (direction == engine::Key::Right) focus_ = (focus_ + 1) % count;
  if (direction == engine::Key::Up || direction == engine::Key::Down) {
    // The nearest bottle of the next row up or down, if there is one.
    const engine::Vec2 from = order[static_cast<size_t>(focus_)]->node()->WorldPosition();
    int best = -1;
    float bestDistance = 0.f;
    for (int i = 0; i < count; ++i) {
      const engine::Vec2 p = order[static_cast<size_t>(i)]->node()->WorldPosition();
      const float dy = p.y - from.y;
      const bool rightWay = direction == engine::Key::Up ? dy > kRowTolerance : dy < -kRowTolerance;
      if (!rightWay) continue;
      // A bottle 400 units up and 100 aside scores 1700, while one 800 straight up scores 3200, so
      // the nearer row wins. If no bottle lies that way, best stays -1 and the focus does not
      // move.
      const float d = std::fabs(dy) * 4.f + std::fabs(p.x - from.x);  // rows first, then columns
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    if (best >= 0) focus_ = best;
  }
  PlaceRing();
}

void BallSortKeys::PlaceRing() {
  engine::Node* bottles = controller_->views.bottleLayer;
  engine::Node* layer = bottles ? bottles->parent() : nullptr;
  if (!layer) return;
  // The ring is made on first need, and again if the weak reference has become empty.
  if (!ring_) {
    // Just below the bottles' layer: over the background, behind the glass.
    engine::Image* ring = ui::AddImage(layer, FOCUS_NAME, ui::sprites::kRoundedRect, {}, {});
    ring->SetNineSlice(ui::RoundedSlice(FOCUS_CORNER));
    ring->SetColor(engine::Color(1.f, 1.f, 1.f, FOCUS_ALPHA));
    ring->node()->SetSiblingIndex(bottles->SiblingIndex());
    ring_ = ring;
  }
  const std::vector<BottleSc*> order = KeyOrder(controller_->Bottles());
  engine::Node* ringNode = ring_->node();
  if (focus_ < 0 || order.empty()) {
    ringNode->SetActive(false);
    return;
  }
  // The clamped value is stored, so after bottles disappear the focus stays on the last one left.
  focus_ = std::min(focus_, static_cast<int>(order.size()) - 1);
  const engine::Rect r = WorldHitRect(order[static_cast<size_t>(focus_)]);
  // The ring is a child of the layer, so the world rectangle is brought into the layer's own space
  // before it is used as position and size.
  const engine::Vec2 a = layer->WorldToLocal({r.Left(), r.Bottom()});
  const engine::Vec2 b = layer->WorldToLocal({r.Right(), r.Top()});
  ringNode->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
  ringNode->SetSize({std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  ringNode->SetActive(true);
}

void BallSortKeys::Update(float /*deltaTime*/) {
  // Bottles move (a new level, the full ones rearranged): the ring follows its bottle.
  if (focus_ >= 0) PlaceRing();
}

void BallSortKeys::DescribeKeys(std::vector<engine::KeyHelp>& out) const {
  const std::vector<BottleSc*> order = KeyOrder(controller_->Bottles());
  // The first bottle stands for all of them: when it cannot be tapped, the bottle keys are left
  // out of the help and only the shortcuts are listed.
  if (!order.empty() && Reachable(order.front())) {
    out.push_back({PICK_KEYS, PICK_HELP});
    out.push_back({FOCUS_KEYS, FOCUS_HELP});
  }
  engine::KeyShortcuts::DescribeKeys(out);
}
