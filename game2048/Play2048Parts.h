#pragma once
// What both 2048 controllers show and open the same way: the score labels that count on, the
// combo message, the tutorial's tapping hand, the preview button's shine, the open-dialog list,
// the daily badge and the game-over dialog. Each controller keeps its own flow and calls these
// with its own views; nothing here holds state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "ui/ButtonShine.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine
namespace game2048 {
class MergeStats;
}  // namespace game2048
class CoinItem;
class IGameCallback;

struct Play2048Parts {
  // --- dialog names the controllers open under
  static constexpr const char* SHOW_NEXT_DIALOG_NAME = "ShowNextDialog";
  static constexpr const char* GUIDE_DONE_DIALOG_NAME = "GuideDoneDialog";
  static constexpr const char* DAILY_DIALOG_NAME = "DailyDialog";

  static constexpr float SCORE_COUNT_SECONDS = 0.5f;
  // The preview block is drawn at half its size.
  static constexpr float PREVIEW_BLOCK_SCALE = 0.5f;
  static constexpr ShineLoop SHOW_NEXT_SHINE{-220.f, 130.f, -190.f, 160.f, 0.9f, 1.2f};

  // --- the combo message: grows in, holds, fades while it rises
  static constexpr float COMBO_Y = 200.f, COMBO_RISE_Y = 300.f;
  static constexpr float COMBO_GROW_SECONDS = 0.5f, COMBO_HOLD_SECONDS = 0.5f, COMBO_FADE_SECONDS = 0.5f;

  // --- the tutorial hand: presses, a circle spreads from the tap and fades, the hand fades, rest
  static constexpr float HAND_PRESS_SCALE = 1.3f, HAND_REST_SCALE = 1.1f, CIRCLE_SCALE = 1.1f;
  static constexpr float HAND_PRESS_SECONDS = 0.3f, CIRCLE_AT = 0.3f, CIRCLE_GROW_SECONDS = 0.5f;
  static constexpr float CIRCLE_FADE_AT = 0.6f, CIRCLE_FADE_SECONDS = 0.2f, HAND_FADE_SECONDS = 0.3f;
  static constexpr float HAND_REST_SECONDS = 0.3f;

  // The label counts on from the number it shows to `to` (at once when they are equal).
  static void CountScoreLabel(engine::Label* label, int64_t to);
  // Pops `text` at the combo place. The rise starts `riseAt` seconds into the message and
  // takes `riseSeconds`; a negative `riseAt` rises with the fade.
  static void PopCombo(engine::Label* label, const std::string& text, float riseAt = -1.f,
                       float riseSeconds = COMBO_FADE_SECONDS);
  // The looping hand and circle at `at`, and the column guide over `at.x` (any may be null).
  static void ShowGuideHand(engine::Node* hand, engine::Node* circle, engine::Node* column, engine::Vec2 at);
  static void HideGuideHand(engine::Node* hand, engine::Node* circle, engine::Node* column);
  static void PlayShowNextShine(engine::Button* showNext);
  // The preview time left as minutes and seconds of its whole seconds ("19:59", "00:07"),
  // empty when none is left.
  static std::string FormatTimeLeft(float seconds);
  // Counts the preview down by `realSeconds`: at the end the buy button shows again and the
  // label clears; otherwise the label shows each new whole second.
  static void TickPreview(float& timeLeft, int& lastShownSecond, float realSeconds, engine::Button* showNext,
                          engine::Label* timeText);
  static void ShowTimeLeft(float timeLeft, int& lastShownSecond, engine::Label* timeText);
  // The names of the dialogs under `dialogLayer` that are not being destroyed, in order.
  static std::vector<std::string> OpenDialogNames(const engine::Node* dialogLayer);
  // The badge with the count of daily tasks ready to collect, hidden at none.
  static void ShowDailyBadge(engine::Node* badge, engine::Label* count);
  // The game-over dialog over the game's result; the coin counter moves into it so that it
  // stays visible above it and the coins fly to it.
  static void OpenGameOver(engine::Node* dialogLayer, IGameCallback* cb, int64_t score, int64_t best,
                           const game2048::MergeStats& stats, CoinItem* coinItem);
};
