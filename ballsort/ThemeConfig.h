#pragma once
// Ball themes and the colours of the level themes.
//
// A ball's look is a theme sprite per colour id; eight ball themes take turns by level unless
// the player chose one. The level theme (only theme 1 exists) gives each colour id the colour
// of its bottle-completion burst.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

// A row of the themes dialog: a ball theme or a background. `free` and `price` are part of
// the record for both; balls are never sold, so only the backgrounds' price is asked for.
struct BallTheme {
  int32_t bid = 0;
  bool free = true;
  int32_t price = 0;
};
struct BgTheme {
  int32_t bid = 0;
  bool free = true;
  int32_t price = 0;
};

struct ThemeConfig {
  // Ball themes 1..BALL_TOTAL_THEME; theme 0 means "follow the level".
  static constexpr int32_t BALL_TOTAL_THEME = 8;
  static constexpr int32_t AUTO_BALL_THEME = 0;

  // Price of every background but the first, in coins.
  static constexpr int32_t BG_PRICE = 200;
  // The background every player owns.
  static constexpr int32_t DEFAULT_BG = 1;

  // The rows of the themes dialog, in display order: the automatic choice, then themes 1..8;
  // backgrounds 1..6.
  static const std::vector<BallTheme> BALL_THEMES;
  static const std::vector<BgTheme> BG_THEMES;

  // Resource folder of the background previews: + background id.
  static constexpr const char* BG_SPRITE_FOLDER = "Images/bg/";
  static std::string BgSprite(int32_t bgId);

  // Colour lists by level theme. Entry k of a list is the colour (0xRRGGBB) of colour id k + 1.
  static const std::map<int32_t, std::vector<uint32_t>> BALL_COLOR_CFG;
  // Used for a colour id the level theme has no colour for (and for unknown themes).
  static constexpr uint32_t FALLBACK_BALL_COLOR = 0xFFFFFF;

  // Resource folder of the ball sprites: theme + "/" + colour id, and theme + "/shadow".
  static constexpr const char* BALL_SPRITE_FOLDER = "Images/game_zandrel/theme/";
  static constexpr const char* BALL_SHADOW_NAME = "shadow";

  // 0xRRGGBB of colour id `colorId` in level theme `theme`.
  static uint32_t GetBallColorHex(int32_t theme, int32_t colorId);
  // The same as an opaque colour.
  static engine::Color GetBallColor(int32_t theme, int32_t colorId);

  // The ball theme shown on `level` when the chosen theme is `chosenTheme`: the chosen one,
  // or for AUTO_BALL_THEME the themes 1..BALL_TOTAL_THEME in turn by level.
  static int32_t BallThemeForLevel(int32_t chosenTheme, int32_t level);
  static std::string BallSprite(int32_t ballTheme, int32_t colorId);
  static std::string BallShadowSprite(int32_t ballTheme);
};
