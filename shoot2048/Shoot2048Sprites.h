#pragma once
// The sprites of the Shoot 2048 screen, by resource path (drawn by tools/artgen/shoot2048_art.py).
namespace shoot2048::sprites {

// The number block: a white face nine-sliced and tinted by power, its glows, its light
// streak, its star badge, its crush flash and the swap tool's selection frame.
inline constexpr const char* kBlock = "Images/shoot2048/block";
inline constexpr const char* kBlockGlow = "Images/shoot2048/block_glow";
inline constexpr const char* kBlockBottomGlow = "Images/shoot2048/block_bottom_glow";
inline constexpr const char* kBlockHighlight = "Images/shoot2048/block_highlight";
inline constexpr const char* kLight = "Images/shoot2048/light";
inline constexpr const char* kStar = "Images/shoot2048/star";
inline constexpr const char* kSelectedFrame = "Images/shoot2048/selected_frame";
// A merge tail's strip.
inline constexpr const char* kTailStrip = "Images/shoot2048/tail_strip";
// The board with its five lanes, the launcher pad under the waiting block, the column
// highlight (also the tutorial's column guide) and the preview's question-mark frame.
inline constexpr const char* kBoard = "Images/shoot2048/board";
inline constexpr const char* kLauncher = "Images/shoot2048/launcher";
inline constexpr const char* kColHighlight = "Images/shoot2048/col_highlight";
inline constexpr const char* kNextUnknown = "Images/shoot2048/next_unknown";
// The tools: the hammer (the overlay's demonstration and the strike), the icons of the bar.
inline constexpr const char* kHammer = "Images/shoot2048/hammer";
inline constexpr const char* kIconHammer = "Images/shoot2048/icon_hammer";
inline constexpr const char* kIconSwap = "Images/shoot2048/icon_swap";
inline constexpr const char* kIconEye = "Images/shoot2048/icon_eye";
inline constexpr const char* kIconCollection = "Images/shoot2048/icon_collection";

}  // namespace shoot2048::sprites
