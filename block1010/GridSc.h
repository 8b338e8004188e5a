#pragma once
// One cell of the 1010 board: its backing, and the match image that shows, in a piece's
// colour at half opacity, where a dragged piece would land (and the tutorial's target cells).
#include <cstdint>

#include "block1010/core/Coords.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class GridSc final : public engine::Component {
 public:
  static constexpr float SIZE = 100.f;
  static constexpr float MATCH_ALPHA = 0.5f;
  static constexpr const char* MATCH_NAME = "matchImage";
  static constexpr const char* FRAME_NAME = "Frame";

  // The cell (r, c) under `parent`, named after it, at its place on the board.
  static GridSc* Create(engine::Node* parent, int32_t r, int32_t c);

  int32_t Row = -1;
  int32_t Col = -1;
  engine::Node* matchImage = nullptr;

  void SetPosition(int32_t r, int32_t c);
  Coords GetCoords() const { return {Row, Col}; }
  // The block image of `colorType`, in white at half opacity, with a light frame.
  void ShowMatch(int32_t colorType);
  void HideMatch();
  bool IsMatchShown() const;
  // The colour shown, -1 when hidden.
  int32_t MatchColor() const { return matchColor_; }

 private:
  engine::Image* matchBlock_ = nullptr;
  int32_t matchColor_ = -1;
};
