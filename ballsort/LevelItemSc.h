#pragma once
// One level's tile in the level list: its number on a tile coloured by how far the player
// has got (done, current, ahead), a tick on the levels done. A tile is reused when the list
// turns a page: SetLevel gives it its new level and fades it in with its row.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

class DialogLevelList;

class LevelItemSc final : public engine::Component {
 public:
  static constexpr const char* LEVEL_TEXT_NAME = "levelTxt";
  static constexpr const char* BG_IMAGE_NAME = "bgImage";
  static constexpr const char* TICK_NAME = "tickImgRect";
  static constexpr const char* SHADOW_TEXT_NAME = "levelTxtShadow";

  // Tile colours (0xRRGGBB).
  static constexpr uint32_t COLOR_COMPLETED = 0x3B88C0;
  static constexpr uint32_t COLOR_CURRENT = 0xFFBA23;
  static constexpr uint32_t COLOR_LOCKED = 0x959595;

  // Appearance: each row fades in ROW_FADE_STAGGER after the one above, over FADE_SECONDS.
  static constexpr float FADE_SECONDS = 0.2f;
  static constexpr float ROW_FADE_STAGGER = 0.02f;

  // Look, in design units.
  static constexpr engine::Vec2 SIZE{172.f, 172.f};
  static constexpr float FONT_SIZE = 60.f;
  static constexpr engine::Vec2 TICK_SIZE{56.f, 56.f};
  static constexpr engine::Vec2 TICK_POSITION{58.f, -58.f};

  // A tile under `parent` at `position`, named `name`, closing `dialog` when a level starts.
  static LevelItemSc* Create(engine::Node* parent, std::string name, engine::Vec2 position, DialogLevelList* dialog);

  engine::Label* levelTxt = nullptr;
  engine::Label* levelShadowTxt = nullptr;
  engine::Image* bgImage = nullptr;
  engine::Node* tickImgRect = nullptr;
  DialogLevelList* dialogParent = nullptr;
  int level = 0;

  // Shows level `lv`; `index` places the tile in its page for the row-by-row fade.
  void SetLevel(int lv, int index);
  bool IsCurrentLevel() const;
  int GetLevel() const { return level; }
  // Replays the level when it has been reached; a tile ahead of the player does nothing.
  void OnClickLevel();
  void SetParent(DialogLevelList* parentObj) { dialogParent = parentObj; }

  // The colour of level `lv` against the player's current level.
  static uint32_t TileColor(int lv, int currentLevel);
};
