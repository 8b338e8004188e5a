/*
 * Turns the combo and highest power gathered over a round into what the next round start shows.
 */
#include "game2048/core/RoundTally.h"

#include <array>

namespace game2048 {
namespace {

struct ComboStep {
  int mergeCombo;
  ComboMessage message;
};
// From the highest step down; the last step holds for every larger combo.
constexpr std::array<ComboStep, 4> kComboSteps = {{
    {8, {"Incredible!", 4}},
    {7, {"WOW!", 3}},
    {6, {"Nice!", 2}},
    {5, {"Good!", 1}},
}};

}  // namespace

std::optional<ComboMessage> ComboMessageFor(int mergeCombo) {
  for (const ComboStep& s : kComboSteps) {
    // Steps run from high to low, so the first one reached wins: a combo of 9 gets the message for
    // 8.
    if (mergeCombo >= s.mergeCombo) return s.message;
  }
  return std::nullopt;
}

RoundStart RoundTally::NextRound(int boardMaxPower) {
  RoundStart start;
  if (boardMaxPower >= scoreRewardPower_ && boardMaxPower > maxPowerOnBoard_) {
    start.scoreBonusPower = boardMaxPower;
  } else {
    start.comboMessage = ComboMessageFor(mergeCombo_);
  }
  // Reset only after the choice above has read both old values.
  mergeCombo_ = 1;
  maxPowerOnBoard_ = boardMaxPower;
  return start;
}

}  // namespace game2048
