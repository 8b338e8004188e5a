/*
 * Keeps the preview's end as decimal text in the preferences, so the time left follows from the
 * clock at each read and nothing has to count it down.
 */
#include "game2048/NextBuffStore.h"

#include <charconv>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/Utils.h"

// Counts from now, not from the old end: a second call 300 s into a preview leaves 1200 s, not
// 2100.
void NextBuffStore::SetShowNextBuff() {
  engine::Prefs().SetString(KEY_SHOW_NEXT_BUFF, std::to_string(Utils::CurrentTimeStampSec() + BUFF_SECONDS));
}

int64_t NextBuffStore::GetShowNextBuffEndTime() {
  const std::string text = Utils::GetStoredString(KEY_SHOW_NEXT_BUFF, DEFAULT_END_TIME);
  int64_t end = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, end);
  // from_chars stops at the first non-digit, so "12x" would pass as 12 without the check on `ptr`.
  if (ec != std::errc() || ptr != last || text.empty()) {
    engine::Log(engine::LogLevel::Warning, "next-number preview: stored end time \"%s\" is not a number; no preview",
                text.c_str());
    return 0;
  }
  const int64_t latest = Utils::CurrentTimeStampSec() + BUFF_SECONDS;
  if (end > latest) {
    // The stored text stays as it is.
    engine::Log(engine::LogLevel::Warning,
                "next-number preview: stored end time lies %lld s ahead, more than one purchase; held to %lld s",
                static_cast<long long>(end - latest + BUFF_SECONDS), static_cast<long long>(BUFF_SECONDS));
    return latest;
  }
  return end;
}

float NextBuffStore::SecondsLeft() {
  const int64_t left = GetShowNextBuffEndTime() - Utils::CurrentTimeStampSec();
  return left > 0 ? static_cast<float>(left) : 0.f;
}
