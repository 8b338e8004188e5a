#pragma once
// The hammer's quota in one game and what the end of a round decides. Uses paid by video and
// by coins are counted apart (they are stored apart) but share the one quota of REVIVE_TIME.
#include <cstdint>

#include "block1010/core/Utils1010.h"

struct HammerQuota1010 {
  int32_t adUses = 0;
  int32_t starUses = 0;

  constexpr int32_t Used() const { return adUses + starUses; }
  constexpr int32_t UsesLeft() const { return Utils1010::REVIVE_TIME - Used(); }
  constexpr bool HasQuota() const { return Utils1010::HasReviveQuota(Used()); }
  // The coins the next use costs (100, 140, 180).
  constexpr int32_t Price() const { return Utils1010::GetHammerPrice(Used()); }
  // One use, paid with coins (`fromStar`) or by a video.
  constexpr void Record(bool fromStar) { ++(fromStar ? starUses : adUses); }
};

// What the end of a round (every crush over) does.
enum class RoundEnd1010 {
  Play,          // some piece fits
  WaitForBonus,  // nothing fits, but the score-bonus dialog is open: judged again after it
  OfferKnock,    // nothing fits: the knock dialog offers the hammer
  GiveUp,        // nothing fits and no hammer use is left: the game ends
};

constexpr RoundEnd1010 JudgeRoundEnd(bool nothingFits, bool bonusDialogOpen, const HammerQuota1010& quota) {
  if (!nothingFits) return RoundEnd1010::Play;
  if (bonusDialogOpen) return RoundEnd1010::WaitForBonus;
  return quota.HasQuota() ? RoundEnd1010::OfferKnock : RoundEnd1010::GiveUp;
}
