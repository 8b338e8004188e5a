#pragma once
// What the options dialog asks of the Ball Sort controller: its level list, its themes and its
// daily tasks. The dialog is shared by every game, so it knows the controller only through
// this interface and looks for it among the components of the scene object named
// "GameController"; in the other games nothing implements it and those buttons do nothing.
class IBallSortMenu {
 public:
  virtual ~IBallSortMenu() = default;

  virtual void OnClickLevels() = 0;
  virtual void OnClickThemes() = 0;
  virtual void OnClickDailyTask() = 0;
};
