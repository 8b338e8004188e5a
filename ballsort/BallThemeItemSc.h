#pragma once
// One row of the ball-theme page: five sample balls of the theme (or the automatic choice's
// icon), and either a Use button or the in-use mark.
#include <string>

#include "ballsort/ThemeConfig.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class DialogThemes;

class BallThemeItemSc final : public engine::Component {
 public:
  static constexpr const char* BTN_USE_NAME = "btnUse";
  static constexpr const char* SEC_USING_NAME = "secUsing";
  static constexpr const char* SEC_BALLS_NAME = "secBalls";
  static constexpr const char* RANDOM_ICON_NAME = "randomIcon";
  static constexpr const char* NAME_LABEL_NAME = "Name";
  static constexpr const char* DESC_LABEL_NAME = "Desc";

  static constexpr const char* USE_TEXT = "Use";
  static constexpr const char* USING_TEXT = "In use";
  static constexpr const char* AUTO_NAME = "Auto";
  static constexpr const char* AUTO_DESC = "Changes every level";
  // The sample shows the first SAMPLE_BALLS colour ids of the theme.
  static constexpr int SAMPLE_BALLS = 5;

  // Look, in design units.
  static constexpr engine::Vec2 SIZE{900.f, 190.f};
  static constexpr float BALL_SIZE = 84.f;
  static constexpr float BALL_PITCH = 96.f;

  static BallThemeItemSc* Create(engine::Node* parent, std::string name, engine::Vec2 position, DialogThemes* dialog);

  engine::Button* btnUse = nullptr;
  engine::Node* secUsing = nullptr;
  engine::Node* secBalls = nullptr;
  engine::Node* randomIcon = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* descLabel = nullptr;
  DialogThemes* themeDialog = nullptr;
  BallTheme themeInfo;

  // The name a row shows for a theme id.
  static const char* ThemeName(int32_t bid);

  void SetThemeInfo(const BallTheme& info);
  void RefreshStatus();
  void OnClickUse();
};
