#pragma once
// The sprites of the 1010 scene, by resource path.
#include <string>

#include "block1010/core/Utils1010.h"

namespace sprites1010 {

// The block of colour index 0 .. COLOR_TYPE - 1.
inline std::string Block(int32_t color) { return "Images/block1010/block_" + std::to_string(color); }
inline constexpr const char* kBlockDark = "Images/block1010/block_dark";
inline constexpr const char* kCell = "Images/block1010/cell";
inline constexpr const char* kCellMatch = "Images/block1010/cell_match";
// Nine-sliced backings, kBackingCorner on every side in their own units.
inline constexpr const char* kBoard = "Images/block1010/board";
inline constexpr const char* kTray = "Images/block1010/tray";
inline constexpr const char* kGuideBox = "Images/block1010/guide_box";
inline constexpr float kBackingCorner = 40.f;
inline constexpr const char* kRotate = "Images/block1010/rotate";
inline constexpr const char* kHammer = "Images/block1010/hammer";
inline constexpr const char* kCombo = "Images/block1010/combo";
inline constexpr const char* kAura = "Images/block1010/aura";
inline constexpr const char* kParticle = "Images/block1010/particle";
// The hammer itself (the knock dialog, the swing at a piece) and the flash where it strikes.
inline constexpr const char* kHammerTool = "Images/block1010/hammer_tool";
inline constexpr const char* kKnockFlash = "Images/block1010/knock_flash";
// The quests: rays behind a ready row and the banner, the rows' tags and shape seat, the
// banner's card (nine-sliced, kBackingCorner).
inline constexpr const char* kBurst = "Images/block1010/burst";
inline constexpr const char* kLabelNew = "Images/block1010/label_new";
inline constexpr const char* kLabelDone = "Images/block1010/label_done";
inline constexpr const char* kShapeDisc = "Images/block1010/shape_disc";
inline constexpr const char* kBanner = "Images/block1010/banner";

}  // namespace sprites1010
