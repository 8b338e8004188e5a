/*
 * Holds the fixed tables of burst colours, ball themes and backgrounds, and builds colours and
 * sprite names from ids. Level themes and ball themes are separate numberings: the first selects a
 * colour list, the second a sprite folder. BallThemeForLevel has to resolve the automatic choice
 * before a ball sprite name is built, because the name functions insert their ids unchecked.
 */
#include "ballsort/ThemeConfig.h"

#include "profile/Utils.h"

namespace {
constexpr float kOpaque = 1.f;
}  // namespace

// The position in the list is the colour id, so entries must not be reordered. The 14 entries
// match SortLevelInfo::MAX_COLOR_ID; an id without an entry gets the fallback.
const std::map<int32_t, std::vector<uint32_t>> ThemeConfig::BALL_COLOR_CFG = {
    {1,
     {
         0xFFE200,  // 1 yellow
         0x2FC700,  // 2 green
         0x0078FF,  // 3 blue
         0xFF8800,  // 4 orange
         0xE81D00,  // 5 red
         0xFF89E3,  // 6 pink
         0xDDDDDD,  // 7 light grey
         0xB496FF,  // 8 lavender
         0x774760,  // 9 plum
         0x4BD0F0,  // 10 sky blue
         0xBB4BE2,  // 11 violet
         0x404281,  // 12 navy
         0x8342D0,  // 13 purple
         0x414141,  // 14 dark grey
     }},
};

namespace {
// Every theme after the first two lists this price, though balls are never sold.
constexpr int32_t kBallThemeListPrice = 200;
}  // namespace

// BallThemeForLevel does not read this table; its rotation runs to BALL_TOTAL_THEME, so a new
// theme must be added in both places.
const std::vector<BallTheme> ThemeConfig::BALL_THEMES = {
    {ThemeConfig::AUTO_BALL_THEME, true, 0},
    {1, true, 0},
    {2, true, kBallThemeListPrice},
    {3, true, kBallThemeListPrice},
    {4, true, kBallThemeListPrice},
    {5, true, kBallThemeListPrice},
    {6, true, kBallThemeListPrice},
    {7, true, kBallThemeListPrice},
    {8, true, kBallThemeListPrice},
};

const std::vector<BgTheme> ThemeConfig::BG_THEMES = {
    {ThemeConfig::DEFAULT_BG, true, 0},
    {2, true, ThemeConfig::BG_PRICE},
    {3, true, ThemeConfig::BG_PRICE},
    {4, true, ThemeConfig::BG_PRICE},
    {5, true, ThemeConfig::BG_PRICE},
    {6, true, ThemeConfig::BG_PRICE},
};

std::string ThemeConfig::BgSprite(int32_t bgId) { return std::string(BG_SPRITE_FOLDER) + std::to_string(bgId); }

uint32_t ThemeConfig::GetBallColorHex(int32_t theme, int32_t colorId) {
  const auto it = BALL_COLOR_CFG.find(theme);
  if (it == BALL_COLOR_CFG.end() || colorId < 1) return FALLBACK_BALL_COLOR;
  const auto index = static_cast<size_t>(colorId - 1);
  // Colour 3 of theme 1 reads entry 2, 0x0078FF; colour 15 is past the end and gives the fallback.
  return index < it->second.size() ? it->second[index] : FALLBACK_BALL_COLOR;
}

engine::Color ThemeConfig::GetBallColor(int32_t theme, int32_t colorId) {
  return Utils::Hex2RgbColor(GetBallColorHex(theme, colorId), kOpaque);
}

int32_t ThemeConfig::BallThemeForLevel(int32_t chosenTheme, int32_t level) {
  if (chosenTheme != AUTO_BALL_THEME) return chosenTheme;
  // Level 1 and below start the rotation at theme 1.
  const int32_t index = level > 1 ? (level - 1) % BALL_TOTAL_THEME : 0;
  // Level 8 gives 7 % 8 + 1 = theme 8, and level 9 starts again at theme 1.
  return index + 1;
}

std::string ThemeConfig::BallSprite(int32_t ballTheme, int32_t colorId) {
  return std::string(BALL_SPRITE_FOLDER) + std::to_string(ballTheme) + "/" + std::to_string(colorId);
}

std::string ThemeConfig::BallShadowSprite(int32_t ballTheme) {
  return std::string(BALL_SPRITE_FOLDER) + std::to_string(ballTheme) + "/" + BALL_SHADOW_NAME;
}
