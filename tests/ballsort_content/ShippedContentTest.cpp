// The levels and solutions that ship: every level parses and is a fair puzzle, the curve
// rises, no two levels are alike, and every stored solution solves its level under the
// game's own move rule. Nothing is generated here; the files are read as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ballsort/BottleLayout.h"
#include "ballsort/SortLevelConfig.h"
#include "ballsort/solver/GameSolver.h"
#include "engine/TextResources.h"
#include "tests/ballsort_content/ContentTestSupport.h"
#include "tools/levelgen/LevelAnalysis.h"

namespace {

constexpr int kLevels = SortLevelConfig::TOTAL_LEVEL;
constexpr int kPerFile = SortLevelConfig::LEVELS_PER_FILE;
constexpr int kHintMoves = 5;
constexpr int kFirstBonusAllowed = 10;
constexpr int kTutorialLevels = 2;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every shipped level and stored solution, read once for the whole suite.
class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SortLevelConfig::levelCache.clear();
    levels_.clear();
    errors_.clear();
    for (int level = 1; level <= kLevels; ++level) {
      ContentResult<SortLevelInfo> info = SortLevelConfig::GetLevelInfo(level, false);
      if (info.ok()) {
        levels_.push_back(std::move(info).value());
      } else {
        errors_.push_back(info.error());
        levels_.emplace_back();
      }
    }
    solutions_.assign(static_cast<size_t>(SortLevelConfig::SOLUTION_FILE_COUNT * kPerFile) + 1, {});
    lines_.assign(solutions_.size(), {});
    for (int file = 0; file < SortLevelConfig::SOLUTION_FILE_COUNT; ++file) {
      const std::string resource = SortLevelConfig::SolutionResource(file);
      const std::optional<std::string> text = engine::LoadTextResource(resource);
      if (!text) {
        errors_.push_back(resource + " is missing");
        continue;
      }
      const std::vector<std::string> lines = SplitLines(*text);
      if (lines.size() != static_cast<size_t>(kPerFile)) errors_.push_back(resource + " has " + std::to_string(lines.size()) + " lines");
      for (size_t k = 0; k < lines.size() && k < static_cast<size_t>(kPerFile); ++k) {
        const int level = file * kPerFile + static_cast<int>(k) + 1;
        const std::string& line = lines[k];
        const std::string where = resource + " line " + std::to_string(k + 1);
        const size_t bar = line.find('|');
        if (bar == std::string::npos || line.substr(0, bar) != std::to_string(level)) {
          errors_.push_back(where + " is not the line of level " + std::to_string(level));
          continue;
        }
        ContentResult<std::vector<MoveDef>> moves = SortLevelConfig::ParseSolutionMoves(line.substr(bar + 1));
        if (!moves) {
          errors_.push_back(where + ": " + moves.error());
          continue;
        }
        solutions_[static_cast<size_t>(level)] = std::move(moves).value();
        lines_[static_cast<size_t>(level)] = line;
      }
    }
  }

  static const SortLevelInfo& Level(int level) { return levels_[static_cast<size_t>(level - 1)]; }
  static const std::vector<MoveDef>& Solution(int level) { return solutions_[static_cast<size_t>(level)]; }
  static const std::string& Line(int level) { return lines_[static_cast<size_t>(level)]; }

  static std::vector<SortLevelInfo> levels_;
  static std::vector<std::vector<MoveDef>> solutions_;  // by level number, up to file 9
  static std::vector<std::string> lines_;               // the stored lines, likewise
  static std::vector<std::string> errors_;
};
std::vector<SortLevelInfo> ShippedContent::levels_;
std::vector<std::vector<MoveDef>> ShippedContent::solutions_;
std::vector<std::string> ShippedContent::lines_;
std::vector<std::string> ShippedContent::errors_;

TEST_F(ShippedContent, EveryFileHasItsFiveHundredLinesAndEveryLineReads) {
  for (const std::string& e : errors_) ADD_FAILURE() << e;
  for (int file = 0; file < SortLevelConfig::LEVEL_FILE_COUNT; ++file) {
    const std::optional<std::string> text = engine::LoadTextResource(SortLevelConfig::LevelResource(file));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(SplitLines(*text).size(), static_cast<size_t>(kPerFile)) << "Data/" << file;
  }
}

TEST_F(ShippedContent, EveryLevelIsAFairPuzzleTheScreenCanShow) {
  for (int level = 1; level <= kLevels; ++level) {
    const SortLevelInfo& info = Level(level);
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(info.level, level);
    EXPECT_GE(info.capacity, 4);
    EXPECT_LE(info.capacity, SortLevelInfo::MAX_CAPACITY);
    // Room for one bought extra bottle within the screen layouts.
    EXPECT_LE(info.bottleCount, SortLevelInfo::MAX_STORED_BOTTLES);
    EXPECT_LE(BottleLayout(info.bottleCount + 1, info.capacity).col * 2, BottleLayout::MAX_LAID_OUT_BOTTLES);
    EXPECT_FALSE(levelgen::HasSolvedBottle(info));
    // Every colour is an id with a sprite, and has exactly one bottle's worth of balls.
    std::map<int, int> balls;
    for (int v : info.colorInfo) {
      if (v != SortLevelInfo::EMPTY_SLOT) ++balls[v];
    }
    for (const auto& [color, count] : balls) {
      EXPECT_GE(color, SortLevelInfo::MIN_COLOR_ID);
      EXPECT_LE(color, SortLevelInfo::MAX_COLOR_ID);
      EXPECT_EQ(count, info.capacity) << "colour " << color;
    }
    // The bonus flag the game reads from the line is the true number of empty bottles.
    EXPECT_EQ(info.challengeMode, levelgen::EmptyBottles(info) < 2);
  }
}

TEST_F(ShippedContent, TheTutorialLevelsPlayAsScripted) {
  // Level 1: the top ball of bottle 1 into bottle 0 solves it.
  GameBoard first(Level(1));
  ASSERT_TRUE(first.Move(1, 0));
  EXPECT_TRUE(first.Solved());
  EXPECT_FALSE(Level(1).challengeMode);
  // Level 2: two colours in bottles of four, two spare bottles, a handful of moves.
  const SortLevelInfo& second = Level(2);
  EXPECT_EQ(levelgen::ColorCount(second), 2);
  EXPECT_EQ(second.capacity, 4);
  EXPECT_EQ(levelgen::EmptyBottles(second), 2);
  EXPECT_LE(Solution(2).size(), 8u);
}

TEST_F(ShippedContent, BonusLevelsAreSpreadOutAndNeverEarly) {
  std::vector<int> bonus;
  for (int level = 1; level <= kLevels; ++level) {
    if (Level(level).challengeMode) bonus.push_back(level);
  }
  ASSERT_GE(bonus.size(), 50u);
  EXPECT_GE(bonus.front(), kFirstBonusAllowed);
  for (size_t i = 1; i < bonus.size(); ++i) {
    EXPECT_GE(bonus[i] - bonus[i - 1], 10) << bonus[i];
    EXPECT_LE(bonus[i] - bonus[i - 1], 50) << bonus[i];
  }
  EXPECT_GE(bonus.back(), kLevels - 50);
}

TEST_F(ShippedContent, DifficultyRisesSmoothlyOverTheLevels) {
  // Balls to sort in normal (not bonus) levels: their average grows block by block, and no
  // level strays far from the levels around it.
  constexpr int kBlock = 250;
  constexpr int kNeighbours = 50;
  constexpr double kMaxStray = 0.3;
  std::map<int, double> balls;
  std::set<int> heights, colors;
  for (int level = kTutorialLevels + 1; level <= kLevels; ++level) {
    const SortLevelInfo& info = Level(level);
    heights.insert(info.capacity);
    for (int v : info.colorInfo) colors.insert(v);
    if (!info.challengeMode) balls[level] = levelgen::ColorCount(info) * info.capacity;
  }
  double previous = 0.0;
  for (int start = kTutorialLevels + 1; start <= kLevels; start += kBlock) {
    double sum = 0.0;
    int n = 0;
    for (auto it = balls.lower_bound(start); it != balls.end() && it->first < start + kBlock; ++it, ++n) sum += it->second;
    EXPECT_GT(sum / n, previous) << "block from level " << start;
    previous = sum / n;
  }
  for (const auto& [level, count] : balls) {
    double sum = 0.0;
    int n = 0;
    for (auto it = balls.lower_bound(level - kNeighbours); it != balls.end() && it->first <= level + kNeighbours; ++it, ++n) {
      sum += it->second;
    }
    EXPECT_LE(std::abs(count - sum / n) / (sum / n), kMaxStray) << "level " << level;
  }
  for (int level = 1; level <= kPerFile; ++level) EXPECT_EQ(Level(level).capacity, 4) << level;
  EXPECT_EQ(heights, (std::set<int>{4, 5, 6, 7}));
  colors.erase(SortLevelInfo::EMPTY_SLOT);
  EXPECT_EQ(colors.size(), static_cast<size_t>(SortLevelInfo::MAX_COLOR_ID));
}

TEST_F(ShippedContent, NoTwoLevelsAreAlikeUpToBottleOrderAndColourNames) {
  std::map<std::string, int> seen;
  for (int level = 1; level <= kLevels; ++level) {
    const std::optional<std::string> form = levelgen::CanonicalForm(Level(level), levelgen::DEFAULT_MAX_CANONICAL_ORDERS);
    ASSERT_TRUE(form.has_value()) << level;
    const auto [it, fresh] = seen.emplace(*form, level);
    EXPECT_TRUE(fresh) << "level " << level << " repeats level " << it->second;
  }
}

TEST_F(ShippedContent, EveryStoredSolutionSolvesItsLevelUnderTheGameRule) {
  const int lastFileLevel = SortLevelConfig::SOLUTION_FILE_COUNT * kPerFile;
  for (int level = 1; level <= lastFileLevel; ++level) {
    const std::vector<MoveDef>& moves = Solution(level);
    const int played = std::min(level, kLevels);
    SCOPED_TRACE("level " + std::to_string(level));
    GameBoard board(Level(played));
    EXPECT_EQ(ReplayRefusedAt(board, moves), -1);
    EXPECT_TRUE(board.Solved());
    // Every level after the tutorial has a five-move hint.
    if (played > kTutorialLevels) {
      EXPECT_GE(moves.size(), static_cast<size_t>(kHintMoves));
    }
    if (level > kLevels) {
      EXPECT_EQ(moves, Solution(kLevels));
    }
  }
  // The game's own reader finds the same moves.
  for (int level : {1, 37, 500, 501, 2999, 3000, 3001, 5000}) {
    ContentResult<std::vector<MoveDef>> read = SortLevelConfig::GetLevelSolution(level);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, Solution(level)) << level;
  }
}

TEST_F(ShippedContent, StoredSolutionsAreWhatTheSolverWrites) {
  // The first, middle and last level of every bottle height and count that ships, the
  // tutorial and the first levels, and the levels around a file boundary: the solution tool
  // must write exactly the stored line for each.
  std::map<std::pair<int, int>, std::vector<int>> bySize;
  for (int level = 1; level <= kLevels; ++level) bySize[{Level(level).capacity, Level(level).bottleCount}].push_back(level);
  std::set<int> sample;
  for (const auto& [size, levels] : bySize) {
    sample.insert({levels.front(), levels[levels.size() / 2], levels.back()});
  }
  for (int level = 1; level <= 25; ++level) sample.insert(level);
  sample.insert({499, 500, 501, 2490, 2999, 3000});
  for (int level : sample) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::optional<std::vector<MoveDef>> solved = GameSolver::SolveLevel(Level(level));
    ASSERT_TRUE(solved.has_value());
    EXPECT_EQ(SortLevelConfig::FormatSolutionLine(level, *solved), Line(level));
  }
}

TEST_F(ShippedContent, TheCurveReportDescribesTheShippedLevels) {
  const std::optional<std::string> text = engine::LoadTextResource("Data/curve.csv");
  ASSERT_TRUE(text.has_value());
  const std::vector<std::string> lines = SplitLines(*text);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLevels) + 1);
  EXPECT_EQ(lines[0],
            "level,colors,height,bottles,empty_bottles,bonus,tangle,lower_bound,stored_moves,shortest_moves,"
            "solver_positions");
  int shortestKnown = 0;
  for (int level = 1; level <= kLevels; ++level) {
    std::vector<std::string> f;
    std::stringstream row(lines[static_cast<size_t>(level)]);
    for (std::string cell; std::getline(row, cell, ',');) f.push_back(cell);
    if (f.size() == 10) f.emplace_back();  // getline drops a last empty cell
    ASSERT_EQ(f.size(), 11u) << level;
    const SortLevelInfo& info = Level(level);
    SCOPED_TRACE(lines[static_cast<size_t>(level)]);
    EXPECT_EQ(std::stoi(f[0]), level);
    EXPECT_EQ(std::stoi(f[1]), levelgen::ColorCount(info));
    EXPECT_EQ(std::stoi(f[2]), info.capacity);
    EXPECT_EQ(std::stoi(f[3]), info.bottleCount);
    EXPECT_EQ(std::stoi(f[4]), levelgen::EmptyBottles(info));
    EXPECT_EQ(std::stoi(f[5]), info.challengeMode ? 1 : 0);
    EXPECT_EQ(std::stoi(f[7]), levelgen::MovesLowerBound(info));
    EXPECT_EQ(std::stoul(f[8]), Solution(level).size());
    if (!f[9].empty()) {
      ++shortestKnown;
      EXPECT_LE(std::stoi(f[9]), std::stoi(f[8]));
      EXPECT_GE(std::stoi(f[9]), std::stoi(f[7]));
    }
  }
  EXPECT_GT(shortestKnown, kLevels / 2);
}

}  // namespace
