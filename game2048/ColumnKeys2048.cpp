/*
 * Turns key presses into the column callbacks a finger would cause. It stores no column of its own
 * but asks currentCol on each press, so the board stays the one owner of that state. A press it
 * returns false for, such as one with Ctrl held or while the area is covered, has called no
 * handler.
 */
#include "game2048/ColumnKeys2048.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace {
constexpr const char* kMoveKeys = "Left, Right";
constexpr const char* kReleaseKeys = "Space, Enter";
}  // namespace

bool ColumnKeys2048::Reachable() const {
  // The area's own touch component is what a tap at its centre must reach.
  const engine::Component* target = engine::E().PointerTargetAt(node()->WorldRect().center);
  return target && target->node() == node() && node()->ActiveInHierarchy();
}

bool ColumnKeys2048::OnKey(const engine::KeyPress& key) {
  if (key.ctrl || !handlers_.currentCol) return false;
  int step = 0;
  if (key.key == engine::Key::Left) step = -1;
  else if (key.key == engine::Key::Right) step = 1;
  else if (key.key != engine::Key::Space && key.key != engine::Key::Enter) return false;
  if (!Reachable()) return false;
  const int col = handlers_.currentCol();
  if (step != 0) {
    // At an edge the column stays put but the handler still runs: with 5 columns, Right on column
    // 4 reports 4 again.
    if (handlers_.onChangeCol) handlers_.onChangeCol(std::clamp(col + step, 0, columnCount_ - 1));
  } else if (handlers_.onRelease) {
    handlers_.onRelease(col);
  }
  return true;
}

void ColumnKeys2048::DescribeKeys(std::vector<engine::KeyHelp>& out) const {
  if (!Reachable()) return;
  if (!help_.move.empty()) out.push_back({kMoveKeys, help_.move});
  if (!help_.release.empty()) out.push_back({kReleaseKeys, help_.release});
}
