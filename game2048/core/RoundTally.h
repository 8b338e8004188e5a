#pragma once
// The round bookkeeping both 2048 games share: the merge combo of the round (1 + merges so
// far) and the highest power seen at the previous round start, which together decide what a
// round start shows: the score bonus for a new highest block, else the combo message.
#include <optional>

namespace game2048 {

struct ComboMessage {
  const char* text;
  int soundLevel;  // the combo sound's level
};

// The message for a round that ends with `mergeCombo` (merges + 1): nothing below 5.
std::optional<ComboMessage> ComboMessageFor(int mergeCombo);

struct RoundStart {
  int scoreBonusPower = 0;                    // the new highest power earning the bonus, or 0
  std::optional<ComboMessage> comboMessage;  // only when no bonus opens
};

class RoundTally {
 public:
  // `scoreRewardPower`: the lowest power a score bonus is given for.
  explicit RoundTally(int scoreRewardPower, int maxPowerOnBoard = 0)
      : scoreRewardPower_(scoreRewardPower), maxPowerOnBoard_(maxPowerOnBoard) {}

  int MergeCombo() const { return mergeCombo_; }
  int MaxPowerOnBoard() const { return maxPowerOnBoard_; }

  // Counts one merge; returns the combo it was made at (what the merge sound is given).
  int CountMerge() { return mergeCombo_++; }

  // The round start: decides what to show from the board's highest power now, then starts a
  // fresh combo and remembers that power. The bonus compares with the previous round start
  // only, so a highest block removed (hammer, revive) and made again earns it again.
  RoundStart NextRound(int boardMaxPower);

 private:
  int scoreRewardPower_;
  int maxPowerOnBoard_;
  int mergeCombo_ = 1;
};

}  // namespace game2048
