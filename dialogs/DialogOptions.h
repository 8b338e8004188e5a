#pragma once
// The options of the game scenes: the sound and vibration switches, the rating page, restart,
// home, and in Ball Sort its level list, themes and daily tasks.
//
// Each game controller opens it with itself as the callback, under the name its scene uses:
//   DialogOptions::Create(dialogLayer, this, DialogOptions::OPTION_DIALOG_NAME);   // Ball Sort, 1010
//   DialogOptions::Create(dialogLayer, this, DialogOptions::OPTIONS_DIALOG_NAME);  // the 2048 games
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class IBallSortMenu;
class IGameCallback;

class DialogOptions final : public engine::Component {
 public:
  static constexpr const char* OPTION_DIALOG_NAME = "OptionDialog";
  static constexpr const char* OPTIONS_DIALOG_NAME = "OptionsDialog";

  static constexpr const char* SOUND_NAME = "soundBtn";
  static constexpr const char* VIBRATE_NAME = "vibrateBtn";
  static constexpr const char* MUSIC_NAME = "Music";
  static constexpr const char* RATE_NAME = "Rate";
  static constexpr const char* RESTART_NAME = "Restart";
  static constexpr const char* HOME_NAME = "Home";
  static constexpr const char* LEVELS_NAME = "Levels";
  static constexpr const char* THEMES_NAME = "Themes";
  static constexpr const char* QUEST_NAME = "Quest";
  // The two faces of a switch.
  static constexpr const char* ON_NAME = "On";
  static constexpr const char* OFF_NAME = "Off";
  static constexpr const char* CAPTION_NAME = "Caption";

  static constexpr const char* TITLE = "Settings";
  static constexpr const char* SOUND_TEXT = "Sound";
  static constexpr const char* MUSIC_TEXT = "Music";
  static constexpr const char* VIBRATE_TEXT = "Vibrate";
  static constexpr const char* LEVELS_TEXT = "Levels";
  static constexpr const char* THEMES_TEXT = "Themes";
  static constexpr const char* QUEST_TEXT = "Quest";
  static constexpr const char* RESTART_TEXT = "Restart";
  static constexpr const char* HOME_TEXT = "Home";
  static constexpr const char* RATE_TEXT = "Rate Us";

  static constexpr engine::Vec2 REST_POSITION{0.f, 0.f};

  // Look, in design units.
  static constexpr engine::Vec2 PANEL_SIZE{920.f, 1140.f};
  static constexpr float SWITCH_ROW_Y = 270.f;
  static constexpr float SWITCH_SIZE = 170.f;
  static constexpr float SWITCH_GAP_X = 260.f;
  static constexpr float SWITCH_CAPTION_GAP = 115.f;
  static constexpr float TILE_ROW_Y = -30.f;
  static constexpr engine::Vec2 TILE_SIZE{250.f, 200.f};
  static constexpr float TILE_GAP_X = 280.f;
  static constexpr float TILE_ICON_SIZE = 92.f;
  static constexpr float TILE_ICON_Y = 28.f;
  static constexpr float TILE_CAPTION_Y = -52.f;
  static constexpr float TILE_FONT_SIZE = 40.f;
  static constexpr float WIDE_ROW_Y = -265.f;
  static constexpr engine::Vec2 WIDE_SIZE{390.f, 140.f};
  static constexpr float WIDE_GAP_X = 205.f;
  static constexpr float RATE_ROW_Y = -440.f;
  static constexpr engine::Vec2 RATE_SIZE{800.f, 140.f};
  // The Ball Sort buttons where there is no Ball Sort to reach.
  static constexpr float UNAVAILABLE_ALPHA = 0.4f;

  // Builds the dialog on a scene's dialog layer, named `name`, calling back to `cb` (may be
  // null).
  static DialogOptions* Create(engine::Node* dialogLayer, IGameCallback* cb, std::string name);

  engine::Node* panel = nullptr;
  engine::Node* backdrop = nullptr;
  engine::Node* soundBtn = nullptr;
  engine::Node* vibrateBtn = nullptr;
  IGameCallback* dialogCb = nullptr;

  void OnClickSound();
  void OnClickVibrate();
  void OnClickMusic() {}
  void OnClickRate();
  void OnClickRestart();
  void OnClickHome();
  void OnClickLevels();
  void OnClickThemes();
  void OnClickQuest();
  void OnClickClose();

  // The opener's Ball Sort menu, when the opener is Ball Sort.
  IBallSortMenu* ballSortMenu = nullptr;
  // Shows the "On" or "Off" face of both switches from the stored switches.
  void RedrawSwitches();

  void Start() override;

 private:
  // The Ball Sort buttons: hand over to the controller, and go without calling back.
  template <class F>
  void HandToBallSort(F call);
};
