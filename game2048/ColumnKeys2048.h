#pragma once
// The keyboard for a board played by columns (both 2048 games): Left and Right move the
// column the way a finger sliding over the board would, Space or Enter lets go there. It sits
// on the board's input area beside that area's touch component, and answers only while a tap
// on the area would reach it (not under a dialog or the pause layer). Help lines are the
// game's own words ("Steer", "Aim").
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Keys.h"

class ColumnKeys2048 final : public engine::Component {
 public:
  struct Handlers {
    std::function<int()> currentCol;         // the column the block is over now
    std::function<void(int col)> onChangeCol;  // as a finger moved over that column
    std::function<void(int col)> onRelease;    // as the finger let go over that column
  };
  struct Help {
    std::string move;     // for Left, Right
    std::string release;  // for Space, Enter
  };
  ColumnKeys2048(int columnCount, Handlers handlers, Help help)
      : columnCount_(columnCount), handlers_(std::move(handlers)), help_(std::move(help)) {}

  bool OnKey(const engine::KeyPress& key) override;
  void DescribeKeys(std::vector<engine::KeyHelp>& out) const override;

 private:
  bool Reachable() const;

  int columnCount_;
  Handlers handlers_;
  Help help_;
};
