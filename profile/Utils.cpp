/*
 * Turns clock readings into time stamps and converts between stored text and numbers. Readers ask
 * the preference store for the expected type first; when that yields nothing, ReportWrongType
 * tells a mistyped key from a missing one and the caller's default is returned. Counters build on
 * this in layers: GetStoredInt reads, GetStoredIntInRange clamps, GetStoredCounter fixes the range
 * and IncrementStoredInt writes back. Readers do not repair the store, so a bad value is logged at
 * each read until something overwrites it.
 */
#include "profile/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

const char* TypeName(const engine::StoredValue& v) {
  if (std::holds_alternative<std::int32_t>(v)) return "an integer";
  if (std::holds_alternative<float>(v)) return "a float";
  return "a string";
}

// Logs a stored value that is there but of the wrong type; true when that is the case.
bool ReportWrongType(std::string_view key, const char* expected) {
  std::optional<engine::StoredValue> v = engine::Prefs().Get(key);
  // A missing key is normal for a new player and is not logged.
  if (!v) return false;
  // The precision argument of "%.*s" carries the length, because a string_view need not end in a
  // null character.
  engine::Log(engine::LogLevel::Warning,
              "player data: \"%.*s\" holds %s where %s is expected; using the default",
              static_cast<int>(key.size()), key.data(), TypeName(*v), expected);
  return true;
}

}  // namespace

int64_t Utils::CurrentTimeStampSec() {
  const double unixSeconds = engine::E().clock().NowUnixSeconds();
  // floor rounds down for negative times too, where a plain cast would round toward zero: -0.5
  // becomes -1, not 0.
  return static_cast<int64_t>(std::floor(unixSeconds)) + UNIX_EPOCH_OFFSET_SEC;
}

int64_t Utils::CurrentTimeStampMilliSec() {
  const double unixSeconds = engine::E().clock().NowUnixSeconds();
  // Scaling comes before floor so that the fraction of the second survives: 2.5 seconds give 2500,
  // not 2000.
  return static_cast<int64_t>(std::floor(unixSeconds * static_cast<double>(MILLIS_PER_SEC))) +
         UNIX_EPOCH_OFFSET_SEC * MILLIS_PER_SEC;
}

engine::Color Utils::Hex2RgbColor(uint32_t hexColor, float alpha) {
  // Bits 24 to 31 are masked off, so 0xFF102030 gives the same colour as 0x102030; opacity comes
  // from alpha alone.
  return engine::Color::FromHex(hexColor & 0xFFFFFFu, alpha);
}

std::string Utils::JoinIntList(const std::vector<int32_t>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(list[i]);
  }
  return out;
}

std::optional<int32_t> Utils::ParseDecimalInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars accepts a leading '-' but no '+', no spaces and no base prefix: exactly the
  // form this store writes.
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // Both tests are needed: "3000000000" sets ec because it is out of range, while "12a" parses as
  // 12 without an error but stops before the end.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The pieces point into the caller's text and are valid only while it lives. Empty pieces are
// kept: "1,,3," gives "1", "", "3" and "".
std::vector<std::string_view> Utils::SplitPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

std::vector<int32_t> Utils::SplitIntList(std::string_view text, std::string_view key,
                                         int* dropped) {
  std::vector<int32_t> out;
  int bad = 0;
  for (std::string_view piece : SplitPieces(text)) {
    if (std::optional<int32_t> v = ParseDecimalInt(piece)) {
      out.push_back(*v);
    } else {
      ++bad;
      engine::Log(engine::LogLevel::Warning,
                  "player data: \"%.*s\" has the piece \"%.*s\", not a decimal integer; dropped",
                  static_cast<int>(key.size()), key.data(), static_cast<int>(piece.size()),
                  piece.data());
    }
  }
  if (dropped) *dropped = bad;
  return out;
}

int32_t Utils::GetStoredInt(std::string_view key, int32_t def) {
  if (std::optional<int32_t> v = engine::Prefs().TryGetInt(key)) return *v;
  ReportWrongType(key, "an integer");
  return def;
}

std::string Utils::GetStoredString(std::string_view key, std::string_view def) {
  if (std::optional<std::string> v = engine::Prefs().TryGetString(key)) return std::move(*v);
  ReportWrongType(key, "a string");
  return std::string(def);
}

std::vector<int32_t> Utils::GetStoredIntList(std::string_view key,
                                             const std::vector<int32_t>& def) {
  std::optional<std::string> text = engine::Prefs().TryGetString(key);
  if (!text) {
    ReportWrongType(key, "a list");
    return def;
  }
  int dropped = 0;
  std::vector<int32_t> list = SplitIntList(*text, key, &dropped);
  // "x,y" gives the default, "1,x" gives a list holding just 1, and an empty string, with nothing
  // dropped, stays an empty list.
  if (list.empty() && dropped > 0) {
    engine::Log(engine::LogLevel::Warning,
                "player data: nothing readable left in \"%.*s\"; using the default",
                static_cast<int>(key.size()), key.data());
    return def;
  }
  return list;
}

void Utils::SetStoredIntList(std::string_view key, const std::vector<int32_t>& list) {
  engine::Prefs().SetString(key, JoinIntList(list));
}

void Utils::SetStoredFlag(std::string_view key, bool on) {
  engine::Prefs().SetInt(std::string(key), on ? FLAG_ON : FLAG_OFF);
}

bool Utils::IsStoredFlagOn(std::string_view key) { return GetStoredInt(key, FLAG_OFF) == FLAG_ON; }

int32_t Utils::SaturatingAdd(int32_t a, int32_t b, int32_t min, int32_t max) {
  // The sum is formed in 64 bits because 2147483647 + 1 would overflow int32_t; the clamp then
  // brings it back to max. std::clamp requires that min is not above max.
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, min, max));
}

int32_t Utils::GetStoredIntInRange(std::string_view key, int32_t def, int32_t min, int32_t max) {
  const int32_t v = GetStoredInt(key, def);
  // The default passes through the clamp too, so a def outside the range is not returned as given.
  const int32_t in = std::clamp(v, min, max);
  if (in != v) {
    engine::Log(engine::LogLevel::Warning,
                "player data: \"%.*s\" holds %d, outside %d ... %d; read as %d",
                static_cast<int>(key.size()), key.data(), v, min, max, in);
  }
  return in;
}

int32_t Utils::GetStoredCounter(std::string_view key) { return GetStoredIntInRange(key, 0, 0, COUNTER_MAX); }

void Utils::IncrementStoredInt(std::string_view key) {
  // A stored -5 reads as 0, so the value written is 1.
  engine::Prefs().SetInt(std::string(key), SaturatingAdd(GetStoredCounter(key), 1));
}

std::string Utils::GameKey(std::string_view key, std::string_view game) {
  std::string k(key);
  k += game;
  return k;
}
