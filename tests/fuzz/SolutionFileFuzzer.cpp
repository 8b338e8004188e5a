// A solution resource ("Solutions/0") of any content, read through the game's solution source
// for a level the first two bytes choose. A solution either reads as moves between two
// different bottles that write back to the same line, or is refused with a message.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzAssets.h"
#include "ballsort/SortLevelConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t level = 1 + ((data[0] << 8) | data[1]) % SortLevelConfig::LEVELS_PER_FILE;
  fuzz::WriteResource(SortLevelConfig::SolutionResource(0),
                      std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  const ContentResult<std::vector<MoveDef>> result = SortLevelConfig::GetLevelSolution(level);
  if (!result) {
    fuzz::Check(!result.error().empty());
    return 0;
  }
  const std::vector<MoveDef>& moves = result.value();
  for (const MoveDef& m : moves) fuzz::Check(m.sourceIndex >= 0 && m.destIndex >= 0 && m.sourceIndex != m.destIndex);
  if (moves.empty()) return 0;
  // Written back in the tool's form, the line reads as the same moves.
  const std::string line = SortLevelConfig::FormatSolutionLine(level, moves);
  const ContentResult<std::vector<MoveDef>> again =
      SortLevelConfig::ParseSolutionMoves(std::string_view(line).substr(line.find('|') + 1));
  fuzz::Check(again.ok() && again.value().size() == moves.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    fuzz::Check(again.value()[i].sourceIndex == moves[i].sourceIndex);
    fuzz::Check(again.value()[i].destIndex == moves[i].destIndex);
  }
  return 0;
}
