/*
 * Turns a level number into a parsed level or a stored solution, both read from text resources.
 * GetLevelInfo clamps the number, looks for its line in the shared levelCache, has LoadLevelCache
 * refill that cache from one whole file on a miss, and passes the line to SortLevelInfo::Parse.
 * GetLevelSolution bypasses the cache and scans its solution file again on each call.
 * FormatSolutionLine writes the form which that scan and ParseSolutionMoves read back.
 */
#include "ballsort/SortLevelConfig.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/TextResources.h"

const std::vector<std::string> SortLevelConfig::LEVEL_CONFIG = {};
std::map<int32_t, std::string> SortLevelConfig::levelCache;

namespace {

constexpr char kLineSeparator = '\n';
constexpr char kSolutionLevelSeparator = '|';
constexpr char kMoveSeparator = ';';
constexpr char kMoveIndexSeparator = ':';

void LogContentError(const std::string& message) { engine::Log(engine::LogLevel::Error, "%s", message.c_str()); }

// Parse and ParseSolutionMoves return their errors unlogged and without a location. Their callers
// here add the location and pass the text through this function, so one failure gives one log
// entry.
template <typename T>
ContentResult<T> Failed(std::string message) {
  LogContentError(message);
  return ContentResult<T>::Fail(std::move(message));
}

// "Data/3 line 17 (level 1517)"; lines are counted from 1 as an editor shows them.
std::string LevelLineName(int32_t level) {
  const int32_t file = SortLevelConfig::FileOfLevel(level);
  const int32_t line = level - file * SortLevelConfig::LEVELS_PER_FILE;
  return SortLevelConfig::LevelResource(file) + " line " + std::to_string(line) + " (level " + std::to_string(level) + ")";
}

}  // namespace

ContentResult<SortLevelInfo> SortLevelConfig::GetLevelInfo(int32_t level, bool sort) {
  // Level 0 has no line either; it is read as the first level like a negative number.
  if (level < 1) level = 1;

  if (level < LEVEL_IN_FILE) {
    const size_t entry = static_cast<size_t>(level - 1);
    if (entry >= LEVEL_CONFIG.size()) {
      return Failed<SortLevelInfo>("built-in level " + std::to_string(level) + " is missing");
    }
    ContentResult<SortLevelInfo> parsed = SortLevelInfo::Parse(level, LEVEL_CONFIG[entry], sort);
    if (!parsed) return Failed<SortLevelInfo>("built-in level " + std::to_string(level) + ": " + parsed.error());
    return parsed;
  }

  // Must come before the lookup: 3200 has to find the line cached under 3000, and unclamped it
  // would ask for file 6, past the last level file.
  level = std::min(level, TOTAL_LEVEL);
  auto it = levelCache.find(level);
  if (it == levelCache.end()) {
    std::string error;
    if (!LoadLevelCache(level, &error)) return Failed<SortLevelInfo>(error);
    // The first lookup ended at end(), so the refilled map has to be searched again.
    it = levelCache.find(level);
    if (it == levelCache.end()) {
      return Failed<SortLevelInfo>(LevelLineName(level) + ": the file ends before this line");
    }
  }
  ContentResult<SortLevelInfo> parsed = SortLevelInfo::Parse(level, it->second, sort);
  if (!parsed) return Failed<SortLevelInfo>(LevelLineName(level) + ": " + parsed.error());
  return parsed;
}

bool SortLevelConfig::LoadLevelCache(int32_t level, std::string* error) {
  // Emptied before the read, so after a failed load the cache holds nothing and the next
  // GetLevelInfo call tries the resource again. Iterators into the old entries are invalid from
  // here on.
  levelCache.clear();
  // Without the lower bound a level of -600 would give file -1.
  const int32_t file = FileOfLevel(std::max(level, 1));
  const std::string resource = LevelResource(file);
  const std::optional<std::string> text = engine::LoadTextResource(resource);
  if (!text) {
    if (error) *error = "level resource " + resource + " is missing";
    return false;
  }
  // The line feed that ends the last line leaves an empty piece behind it. That piece is no
  // line: keyed as a level it would hide the level's real line (for a full file, the first
  // line of the next file) behind an empty one. Only this file's own levels are taken.
  std::vector<std::string_view> lines = SplitContent(*text, kLineSeparator);
  // An empty resource splits into a single empty piece. It is kept and becomes the file's first
  // level, whose empty line Parse then refuses.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  const size_t count = std::min(lines.size(), static_cast<size_t>(LEVELS_PER_FILE));
  for (size_t k = 0; k < count; ++k) {
    // In file 3 the piece k = 16 gets the key 1500 + 16 + 1 = 1517. The pieces are views into
    // `text`, which ends with this function, so the cache needs its own copies.
    levelCache.emplace(file * LEVELS_PER_FILE + static_cast<int32_t>(k) + 1, std::string(lines[k]));
  }
  return true;
}

ContentResult<std::vector<MoveDef>> SortLevelConfig::GetLevelSolution(int32_t level) {
  using Result = ContentResult<std::vector<MoveDef>>;
  if (level <= 0) return Result::Ok({});

  // The level is not clamped here, unlike in GetLevelInfo: 3001 reads solution file 6.
  const int32_t file = FileOfLevel(level);
  const std::string resource = SolutionResource(file);
  const std::optional<std::string> text = engine::LoadTextResource(resource);
  if (!text) return Failed<std::vector<MoveDef>>("solution resource " + resource + " is missing");

  const std::vector<std::string_view> lines = SplitContent(*text, kLineSeparator);
  std::vector<MoveDef> moves;
  // Line numbers count from 1, so 0 means that no line has matched yet.
  size_t foundOnLine = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    // Skipped lines still advance k, so the line numbers in errors agree with an editor's.
    if (line.empty()) continue;
    const std::string where = resource + " line " + std::to_string(k + 1);
    const size_t bar = line.find(kSolutionLevelSeparator);
    if (bar == std::string_view::npos) return Failed<std::vector<MoveDef>>(where + ": no \"|\" after the level number");
    const std::optional<int32_t> lineLevel = ParseContentInt(line.substr(0, bar));
    if (!lineLevel) return Failed<std::vector<MoveDef>>(where + ": the level number is not a number");
    // The bar and the level number are checked on every non-empty line, so a malformed one fails
    // the lookup even when it belongs to another level. Moves are parsed just for the wanted
    // level. The scan goes on after a match in order to find a second one.
    if (*lineLevel != level) continue;
    // Two lines for one level would run two solutions into each other.
    if (foundOnLine != 0) {
      return Failed<std::vector<MoveDef>>(where + ": a second solution for level " + std::to_string(level) +
                                          " (the first is on line " + std::to_string(foundOnLine) + ")");
    }
    std::string_view movesText = line.substr(bar + 1);
    // Drops whatever follows a second bar: "0:4;1:4|x" becomes "0:4;1:4". Without a second bar,
    // find returns npos and substr keeps the whole text.
    movesText = movesText.substr(0, movesText.find(kSolutionLevelSeparator));
    ContentResult<std::vector<MoveDef>> parsed = ParseSolutionMoves(movesText);
    if (!parsed) return Failed<std::vector<MoveDef>>(where + ": " + parsed.error());
    moves = std::move(parsed).value();
    foundOnLine = k + 1;
  }
  return Result::Ok(std::move(moves));
}

std::string SortLevelConfig::FormatSolutionLine(int32_t level, const std::vector<MoveDef>& moves) {
  std::string line = std::to_string(level);
  line += kSolutionLevelSeparator;
  for (size_t i = 0; i < moves.size(); ++i) {
    // The separator goes between moves only; one at the end would read back as an empty move,
    // which ParseSolutionMoves refuses.
    if (i > 0) line += kMoveSeparator;
    line += std::to_string(moves[i].sourceIndex);
    line += kMoveIndexSeparator;
    line += std::to_string(moves[i].destIndex);
  }
  return line;
}

ContentResult<std::vector<MoveDef>> SortLevelConfig::ParseSolutionMoves(std::string_view text) {
  using Result = ContentResult<std::vector<MoveDef>>;
  std::vector<MoveDef> moves;
  // Empty text still gives one empty piece, so a line with nothing after its bar fails at move 1
  // instead of giving an empty list.
  const std::vector<std::string_view> pieces = SplitContent(text, kMoveSeparator);
  moves.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto fail = [&](const char* why) {
      std::string text = "move " + std::to_string(i + 1) + " \"";
      text += pieces[i];
      text += "\" ";
      text += why;
      return Result::Fail(std::move(text));
    };
    const size_t colon = pieces[i].find(kMoveIndexSeparator);
    // Exactly one colon is accepted: "04" and "0:4:1" both fail. The npos test has to come first,
    // because npos + 1 wraps to 0.
    if (colon == std::string_view::npos || pieces[i].find(kMoveIndexSeparator, colon + 1) != std::string_view::npos) {
      return fail("is not source:destination");
    }
    const std::optional<int32_t> source = ParseContentInt(pieces[i].substr(0, colon));
    const std::optional<int32_t> dest = ParseContentInt(pieces[i].substr(colon + 1));
    // The level's bottle count is not known here, so an index has no upper limit at this point.
    if (!source || !dest || *source < 0 || *dest < 0 || *source == *dest) return fail("does not name two different bottles");
    moves.emplace_back(*source, *dest, 0, 1, 0);
  }
  return Result::Ok(std::move(moves));
}
