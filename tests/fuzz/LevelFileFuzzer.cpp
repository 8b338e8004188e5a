// A level resource ("Data/0") of any content, read through the game's level source. The first
// two bytes choose the level asked for; the rest is the file. A level either parses into a
// record whose slots all exist and hold a colour or nothing, or is refused with a message; it never crashes.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzAssets.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/SortLevelInfo.h"

namespace {

void CheckLevel(const ContentResult<SortLevelInfo>& result) {
  if (!result) {
    fuzz::Check(!result.error().empty());
    return;
  }
  const SortLevelInfo& info = result.value();
  fuzz::Check(info.capacity > 0 && info.bottleCount > 0);
  fuzz::Check(info.colorInfo.size() >= static_cast<size_t>(info.capacity) * static_cast<size_t>(info.bottleCount));
  for (int b = 0; b < info.bottleCount; ++b)
    for (int s = 0; s < info.capacity; ++s) {
      const int32_t slot = info.Slot(b, s);
      fuzz::Check(slot == SortLevelInfo::EMPTY_SLOT ||
                  (slot >= SortLevelInfo::MIN_COLOR_ID && slot <= SortLevelInfo::MAX_COLOR_ID));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t level = 1 + ((data[0] << 8) | data[1]) % SortLevelConfig::LEVELS_PER_FILE;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
  fuzz::WriteResource(SortLevelConfig::LevelResource(0), file);
  SortLevelConfig::levelCache.clear();
  for (const bool sort : {false, true}) CheckLevel(SortLevelConfig::GetLevelInfo(level, sort));
  // Every line the file holds, as the level list and the tools read them.
  for (const auto& [number, line] : SortLevelConfig::levelCache) CheckLevel(SortLevelInfo::Parse(number, line, false));
  return 0;
}
