#pragma once
// One block of the 1010 game, on the board or in a tray piece: its colour image, the dark
// overlay that dims a piece that does not fit, its cell and the crush bookkeeping of the line
// check (the rules core decides the distances; the block keeps them for its bursts).
#include <cstdint>
#include <vector>

#include "block1010/core/Coords.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class Block1010Sc final : public engine::Component {
 public:
  static constexpr float SIZE = 100.f;
  static constexpr float DARK_FADE_SECONDS = 0.1f;
  static constexpr const char* IMAGE_NAME = "Image";
  static constexpr const char* DARK_NAME = "blockDarkImage";

  // A block named `name` under `parent`, showing colour `colorIndex`, at cell (r, c).
  static Block1010Sc* Create(engine::Node* parent, std::string name, int32_t r, int32_t c, int32_t colorIndex);

  int32_t Row = -1;
  int32_t Col = -1;
  int32_t MatchedRow = -1;
  int32_t MatchedCol = -1;
  int32_t colorIndex = 0;

  engine::Image* blockImage = nullptr;
  engine::Image* blockDarkImage = nullptr;

  void InitBlock(int32_t r, int32_t c, int32_t color);
  void SetColor(int32_t color);
  Coords GetCoords() const { return {Row, Col}; }
  int32_t GetColorIndex() const { return colorIndex; }
  void SetMatched(const Coords& cell) {
    MatchedRow = cell.row;
    MatchedCol = cell.col;
  }
  void ClearMatched() { MatchedRow = MatchedCol = -1; }
  // The dark overlay fades out (enabled) or in (disabled).
  void SetEnabled(bool enable);

  void AddDistanceToCrushSource(int32_t d);
  bool IsCrushSource() const { return !distanceToCrushSource.empty() && distanceToCrushSource.front() == 0; }
  bool ShouldCrush() const { return !distanceToCrushSource.empty(); }
  const std::vector<int32_t>& GetDistancesToCrushSource() const { return distanceToCrushSource; }
  void SetCrushed() { crushed = true; }
  bool IsCrushed() const { return crushed; }

 private:
  bool crushed = false;
  std::vector<int32_t> distanceToCrushSource;
};
