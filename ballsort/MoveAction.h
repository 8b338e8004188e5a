#pragma once
// One move of the undo history: which bottle gave which ball to which bottle. The history is
// cleared whenever the bottles are rebuilt, so the references never outlive their views.
class BallSc;
class BottleSc;

struct MoveAction {
  BottleSc* sourceBottle = nullptr;
  BottleSc* targetBottle = nullptr;
  BallSc* ballMoved = nullptr;
};
