#pragma once
// The bars of the Ball Sort screen and their buttons, in the hub's look: round blue buttons
// with a darker rim that the face sinks onto when pressed, white icons, a caption under the
// aid buttons and small badges on their top right corner.
//
// - The header: the options, level list and themes on the left, the level in the middle and
//   the coin counter on the right.
// - The bottom bar: daily tasks (with the number of tasks ready to collect), the day or night
//   switch, restart, undo (with its price), the extra bottle and the hint (each with its
//   stock, or the video badge when there is none), and the skip button, which stays hidden.
// - The hint bar, shown instead of both during the hint playback: its title, the steps label,
//   the progress track and, at the end, Continue.
//
// The controller finds the badges by the names below.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "ui/Widgets.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

struct BallSortBars {
  // --- button names (scripts tap them)
  static constexpr const char* OPTIONS_NAME = "Options";
  static constexpr const char* LEVELS_NAME = "Levels";
  static constexpr const char* THEMES_NAME = "Themes";
  static constexpr const char* DAILY_NAME = "DailyTask";
  static constexpr const char* DARK_MODE_NAME = "btnDarkMode";
  static constexpr const char* DAY_MODE_NAME = "btnDayMode";
  static constexpr const char* RESTART_NAME = "btnRestart";
  static constexpr const char* UNDO_NAME = "btnUndo";
  static constexpr const char* ADD_TUBE_NAME = "btnAddTube";
  static constexpr const char* HINT_NAME = "btnHint";
  static constexpr const char* SKIP_NAME = "btnSkipLevel";
  static constexpr const char* CONTINUE_NAME = "btnContinue";

  // --- parts of the buttons
  static constexpr const char* EDGE_NAME = ui::kDiscRimName;
  static constexpr const char* FACE_NAME = ui::kDiscFaceName;
  static constexpr const char* ICON_NAME = "Icon";
  static constexpr const char* CAPTION_NAME = ui::kDiscCaptionName;
  // An aid's stock: the video badge, or the count.
  static constexpr const char* AD_SECTION_NAME = "AdSec";
  static constexpr const char* AMOUNT_SECTION_NAME = "AmountSec";
  static constexpr const char* AMOUNT_TEXT_NAME = "AmountText";
  // The price of an undo.
  static constexpr const char* PRICE_SECTION_NAME = "PriceSec";
  // The daily badge, named as on the hub.
  static constexpr const char* DAILY_BADGE_NAME = "roundCorner";
  static constexpr const char* DAILY_BADGE_TEXT_NAME = "questDoneText";

  // --- the hint bar
  static constexpr const char* HINT_SECTION_NAME = "hintSection";
  static constexpr const char* HINT_TITLE_NAME = "hintTitle";
  static constexpr const char* HINT_STEPS_NAME = "hintSteps";
  static constexpr const char* HINT_TRACK_NAME = "hintProgressTrack";
  static constexpr const char* HINT_PROGRESS_NAME = "hintProgress";

  // --- texts
  static constexpr const char* DAILY_CAPTION = "Daily";
  static constexpr const char* DAY_CAPTION = "Day";
  static constexpr const char* NIGHT_CAPTION = "Night";
  static constexpr const char* RESTART_CAPTION = "Restart";
  static constexpr const char* UNDO_CAPTION = "Undo";
  static constexpr const char* ADD_TUBE_CAPTION = "Tube";
  static constexpr const char* HINT_CAPTION = "Hint";
  static constexpr const char* SKIP_CAPTION = "Skip";
  static constexpr const char* HINT_TITLE = "Watch the first 5 moves";
  static constexpr const char* CONTINUE_CAPTION = "Continue";

  // --- look, design units
  // Header buttons, a little smaller than the bottom ones so the level stays the centre.
  static constexpr float HEADER_BUTTON_SIZE = 116.f;
  static constexpr float HEADER_BUTTON_PITCH = 136.f;
  static constexpr float HEADER_BUTTON_INSET = 84.f;  // first centre from the left edge
  // The bottom row, as the hub's row of round buttons.
  static constexpr float BOTTOM_BUTTON_SIZE = 132.f;
  static constexpr float BOTTOM_BUTTON_PITCH = 172.f;
  static constexpr int BOTTOM_BUTTON_COUNT = 6;
  static constexpr float CAPTION_Y = -96.f;
  static constexpr engine::Vec2 CAPTION_SIZE{168.f, 48.f};
  // Badges on the top right of a bottom button, no higher than the button itself: the lower
  // row of the biggest boards comes down to just above the bar.
  static constexpr engine::Vec2 BADGE_OFFSET{48.f, 36.f};
  static constexpr float BADGE_SIZE = 64.f;
  static constexpr float BADGE_FONT_SIZE = 38.f;
  static constexpr float BADGE_ICON_SHARE = 0.5f;
  static constexpr engine::Vec2 PRICE_SIZE{112.f, 52.f};
  static constexpr engine::Vec2 PRICE_OFFSET{42.f, 40.f};
  static constexpr float PRICE_COIN_SIZE = 40.f;
  static constexpr float PRICE_FONT_SIZE = 36.f;
  // A button that cannot be used now is shown faded.
  static constexpr float DISABLED_ALPHA = 0.4f;
  // The hint bar.
  static constexpr float HINT_TITLE_INSET = 96.f;  // from the top of the screen
  static constexpr engine::Vec2 HINT_TITLE_SIZE{1000.f, 90.f};
  static constexpr float HINT_TRACK_INSET = 196.f;
  static constexpr engine::Vec2 HINT_TRACK_SIZE{640.f, 44.f};
  static constexpr float HINT_TRACK_X = -60.f;
  static constexpr float HINT_STEPS_GAP = 90.f;  // from the track's right end to the label centre
  static constexpr engine::Vec2 HINT_STEPS_SIZE{150.f, 70.f};
  static constexpr float HINT_STEPS_FONT_SIZE = 56.f;
  static constexpr float BAR_CORNER = 32.f;  // of the bar sprites, their own units
  static constexpr engine::Vec2 CONTINUE_SIZE{560.f, 150.f};

  // A round button of `size` under `parent`: rim, face of `color`, the icon, the click.
  static engine::Button* AddRoundButton(engine::Node* parent, std::string name, engine::Vec2 position, float size,
                                        engine::Color color, const char* icon, std::function<void()> onClick);
  // Another icon on a round button's face (the day and night switches change theirs).
  static engine::Image* AddIcon(engine::Button* button, std::string name, const char* sprite);
  // The caption under a bottom button.
  static engine::Label* AddCaption(engine::Button* button, std::string text);
  // The video badge and the count badge of an aid (both hidden until its stock is shown).
  static void AddGoodsBadges(engine::Button* button);
  // The coin price chip of a paid aid.
  static void AddPriceChip(engine::Button* button, int price);
  // The red count badge of the daily tasks; returns its label.
  static engine::Label* AddCountBadge(engine::Button* button);

  // Interactable, and faded when not.
  static void SetEnabled(engine::Button* button, bool enabled);
  // An aid's stock: the count when there is one, the video badge otherwise.
  static void ShowGoodsStock(engine::Button* button, int stock);
  // The daily badge: hidden at 0, else the count.
  static void ShowCount(engine::Node* badge, engine::Label* text, int count);
};
