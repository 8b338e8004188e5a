#pragma once
// Time stamps, colour parsing and the stored-list format shared by every player-data holder.
//
// Time stamps count from 0001-01-01 00:00:00 UTC (not the Unix epoch), so a day number is the
// stamp divided by 86,400 and days change at midnight UTC.
//
// Stored integer lists are decimal numbers joined by "," with no spaces and no trailing
// separator; the empty string is the empty list. The readers below never fail: a value of the
// wrong type, or a piece that is not a decimal integer, is dropped and logged, so that a damaged
// store cannot keep the game from starting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct Utils {
  // Seconds between 0001-01-01 00:00:00 UTC and the Unix epoch.
  static constexpr int64_t UNIX_EPOCH_OFFSET_SEC = 62135596800LL;
  static constexpr int64_t MILLIS_PER_SEC = 1000;
  static constexpr int64_t SECONDS_PER_DAY = 86400;

  // Now, from the engine's wall clock, in whole seconds (or milliseconds) since 0001-01-01 UTC.
  static int64_t CurrentTimeStampSec();
  static int64_t CurrentTimeStampMilliSec();

  // Red, green and blue from bits 16-23, 8-15 and 0-7 of `hexColor`, with the given alpha.
  static engine::Color Hex2RgbColor(uint32_t hexColor, float alpha);

  // --- stored integer lists -------------------------------------------------------------
  // "1,2,3"; "" for an empty list.
  static std::string JoinIntList(const std::vector<int32_t>& list);
  // A whole decimal 32-bit integer: an optional '-' and digits only, nothing else.
  static std::optional<int32_t> ParseDecimalInt(std::string_view text);
  // The raw pieces between the separators; none for the empty string.
  static std::vector<std::string_view> SplitPieces(std::string_view text);
  // Every piece that is a decimal integer, in order. Each other piece is logged under `key`
  // and dropped; `dropped` (when given) receives their number.
  static std::vector<int32_t> SplitIntList(std::string_view text, std::string_view key,
                                           int* dropped = nullptr);

  // --- reading the process store --------------------------------------------------------
  // The integer under `key`, or `def` when it is missing. A value of another type is logged
  // and reads as `def`.
  static int32_t GetStoredInt(std::string_view key, int32_t def);
  // The string under `key`, or `def` when it is missing or (logged) of another type.
  static std::string GetStoredString(std::string_view key, std::string_view def);
  // The list under `key`. Missing: `def`. Of another type: logged, `def`. Stored as "": the
  // empty list. Otherwise the readable pieces; when none of them is readable, `def`.
  static std::vector<int32_t> GetStoredIntList(std::string_view key,
                                               const std::vector<int32_t>& def);
  static void SetStoredIntList(std::string_view key, const std::vector<int32_t>& list);
  // Flags are stored as 1 or 0 and are on only when exactly 1.
  static constexpr int32_t FLAG_ON = 1;
  static constexpr int32_t FLAG_OFF = 0;
  static void SetStoredFlag(std::string_view key, bool on);
  static bool IsStoredFlagOn(std::string_view key);
  // --- counters and balances ------------------------------------------------------------
  // Stored counts stop at their limits instead of wrapping: a + b kept within [min, max].
  static constexpr int32_t COUNTER_MAX = INT32_MAX;
  static int32_t SaturatingAdd(int32_t a, int32_t b, int32_t min = 0, int32_t max = COUNTER_MAX);
  // The integer under `key` as GetStoredInt reads it, brought into [min, max] (and logged) when
  // a damaged or hand-edited store holds more or less than the game can use.
  static int32_t GetStoredIntInRange(std::string_view key, int32_t def, int32_t min, int32_t max);
  // A counter: missing reads as 0, and never below 0.
  static int32_t GetStoredCounter(std::string_view key);
  // Counters are read from the store and written back plus one, so two holders that count the
  // same key never lose a step; a counter at COUNTER_MAX stays there.
  static void IncrementStoredInt(std::string_view key);
  // A per-game key: the key text followed directly by the game name ("KEY_1010_BOARD" then
  // "Block_1010").
  static std::string GameKey(std::string_view key, std::string_view game);
};
