#pragma once
// The frame every common dialog is built on, so that they all look and behave alike: a
// full-screen root named as its opener asks, a dimmed backdrop that keeps presses from the
// scene beneath, the night panel with its title and a divider, and the red Close button at the
// panel's top right. The panel starts outside the screen, where DialogEntrance takes it from.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"

class IRewardedCallback;
class MessageDialog;

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

struct DialogParts {
  static constexpr const char* BACKDROP_NAME = "Backdrop";
  static constexpr const char* PANEL_NAME = "Panel";
  static constexpr const char* TITLE_NAME = "Title";
  static constexpr const char* DIVIDER_NAME = "Divider";
  static constexpr const char* CLOSE_NAME = "Close";

  // Dialog art of its own (the shared look is in meta/ui).
  static constexpr const char* SPRITE_DIVIDER = "Images/dialogs/divider";
  static constexpr const char* SPRITE_ROW = "Images/dialogs/row";
  static constexpr const char* SPRITE_BAR_TRACK = "Images/dialogs/bar_track";
  static constexpr const char* SPRITE_BAR_FILL = "Images/dialogs/bar_fill";
  static constexpr const char* SPRITE_TICK = "Images/dialogs/tick";
  static constexpr const char* SPRITE_TASK_LOGIN = "Images/dialogs/task_login";
  static constexpr const char* SPRITE_TASK_LEVELS = "Images/dialogs/task_levels";
  static constexpr const char* SPRITE_TASK_VIDEO = "Images/dialogs/task_video";
  static constexpr const char* SPRITE_RATE_HEART = "Images/dialogs/rate_heart";
  static constexpr const char* SPRITE_AD_VIDEO = "Images/dialogs/ad_video";
  static constexpr const char* SPRITE_MUSIC = "Images/dialogs/icon_music";
  // The panel colour fading in from transparent, over the lower edge of a scrolling list.
  static constexpr const char* SPRITE_LIST_FADE = "Images/dialogs/list_fade";

  // Look, in design units.
  static constexpr float TITLE_INSET = 100.f;       // title centre below the panel top
  static constexpr float TITLE_HEIGHT = 110.f;
  static constexpr float DIVIDER_INSET = 180.f;     // divider below the panel top
  static constexpr engine::Vec2 DIVIDER_SIZE{640.f, 12.f};
  static constexpr engine::Vec2 CLOSE_SIZE{112.f, 112.f};
  static constexpr float CLOSE_INSET = 72.f;        // close centre from the top right corner
  static constexpr float ROW_CORNER = 28.f;         // corner of the row sprite, its own units

  struct Frame {
    engine::Node* root = nullptr;
    engine::Node* backdrop = nullptr;
    engine::Node* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Button* close = nullptr;
  };

  // The frame under `dialogLayer`, the root named `name`. The panel of `panelSize` waits
  // off screen on the left of `rest`. `onClose` (may be empty) runs on the Close button.
  static Frame BuildFrame(engine::Node* dialogLayer, std::string name, engine::Vec2 rest, engine::Vec2 panelSize,
                          std::string title, std::function<void()> onClose);

  // A nine-sliced row or bar sprite of any size; `cornerScale` shrinks or grows its corners.
  static engine::Image* AddSliced(engine::Node* parent, std::string name, std::string_view sprite,
                                  engine::Vec2 position, engine::Vec2 size, float corner, float cornerScale = 1.f);
  // A left-aligned label.
  static engine::Label* AddLeftLabel(engine::Node* parent, std::string name, std::string text, float fontSize,
                                     engine::Vec2 position, engine::Vec2 size, engine::Color color);
  // Sets the caption size of a button made by ui::AddButton.
  static void SetCaptionSize(engine::Button* button, float fontSize);

  // Shows the rewarded video for `receiver`, or plays the click and toasts "Ads not ready..."
  // (`toast` may be null).
  static void WatchVideo(IRewardedCallback* receiver, MessageDialog* toast);
  // The end of a reward step: `rewardSection` goes and `buttonSection` fades in over `seconds`
  // (either may be null).
  static void RevealButtons(engine::Node* rewardSection, engine::Node* buttonSection, float seconds);
};
