// The offline solver (tube terms, move generation and ranking, the search) and the stored
// solutions the game reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/solver/GameSolver.h"
#include "ballsort/solver/GameState.h"
#include "ballsort/solver/PackedSolver.h"
#include "ballsort/solver/TubeData.h"
#include "tests/ballsort_content/ContentTestSupport.h"
#include "tools/levelgen/Candidate.h"

namespace {

using Tubes = std::vector<std::vector<int>>;

// Each tube lists its balls from the bottom up, and the slots above them are filled with -1. With
// capacity 3, {{1, 2}, {}} becomes 1, 2, -1, -1, -1, -1. A tube longer than the capacity would
// lose its top balls without any error.
SortLevelInfo LevelOf(int capacity, const Tubes& tubes) {
  SortLevelInfo info;
  info.level = 1;
  info.capacity = capacity;
  info.bottleCount = static_cast<int>(tubes.size());
  for (const auto& t : tubes) {
    for (int k = 0; k < capacity; ++k) info.colorInfo.push_back(k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : -1);
  }
  return info;
}

// ---- Tube terms ------------------------------------------------------------------------

struct TubeCase {
  std::vector<int> balls;
  int capacity;
  // topRun counts the equal balls at the top, so {1, 2, 2} has 2. emptySize is the capacity less
  // the balls held, so the same tube in a bottle of four has 1.
  int topColor, topRun, emptySize;
  // missingOne means one colour and exactly one ball short, as three 3s in a bottle of four. An
  // empty tube counts as neither mono nor solved.
  bool mono, solved, missingOne, canBeSource, canBeDest;
  const char* text;
};

TEST(TubeData, TermsOfTheMoveRules) {
  // The rows cover the edges of the source and destination rules. An empty tube can only receive,
  // a full mixed one can only give, and a solved one does neither, so the search never breaks up a
  // finished bottle.
  const std::vector<TubeCase> cases = {
      {{}, 4, -1, 0, 4, false, false, false, false, true, "-1-1-1-1"},
      {{3, 3, 3}, 4, 3, 3, 1, true, false, true, true, true, "333-1"},
      {{3, 3}, 4, 3, 2, 2, true, false, false, true, true, "33-1-1"},
      {{1, 2, 2}, 4, 2, 2, 1, false, false, false, true, true, "122-1"},
      {{2, 1, 2}, 3, 2, 1, 0, false, false, false, true, false, "212"},
      {{5, 5, 5, 5}, 4, 5, 4, 0, true, true, false, false, false, "5555"},
  };
  for (const TubeCase& c : cases) {
    SCOPED_TRACE(c.text);
    TubeData t(c.balls, c.capacity, 0);
    EXPECT_EQ(t.GetTopColor(), c.topColor);
    EXPECT_EQ(t.GetTopColorHeight(), c.topRun);
    EXPECT_EQ(t.GetEmptySize(), c.emptySize);
    EXPECT_EQ(t.MonoColor(), c.mono);
    EXPECT_EQ(t.Solved(), c.solved);
    EXPECT_EQ(t.MissingOne(), c.missingOne);
    EXPECT_EQ(t.CanBeSource(), c.canBeSource);
    EXPECT_EQ(t.CanBeDest(), c.canBeDest);
    EXPECT_EQ(t.ToString(), c.text);
  }
  // Pop(1) takes the 2 off and leaves {1}, then Put(7, 2) adds two balls of colour 7. The copy was
  // made before both, so it shows whether the two tubes share storage.
  TubeData t({1, 2}, 4, 0);
  TubeData copy = t.DeepCopy();
  t.Pop(1);
  t.Put(7, 2);
  EXPECT_EQ(t.colorInfos.ToVector(), (std::vector<int>{1, 7, 7}));
  EXPECT_EQ(copy.colorInfos.ToVector(), (std::vector<int>{1, 2}));
}

TEST(BallStack, TallBottlesSpillPastTheInlineBallsAndStillCompare) {
  // Twelve balls are too many to pack. The copy is taken while the stack is tall, so a copy that
  // shared the spilled balls would show the 99 as well.
  BallStack tall;
  for (int i = 1; i <= 12; ++i) tall.push_back(i);
  BallStack copy = tall;
  tall.pop_back();
  tall.push_back(99);
  EXPECT_EQ(copy.size(), 12u);
  EXPECT_EQ(copy.back(), 12);
  EXPECT_EQ(tall.back(), 99);
  EXPECT_FALSE(tall.Packs());
  // The first of the five pops removes the 99 and seven balls remain, 1 to 7. The code must equal
  // that of a stack built directly from those balls, because equal positions have to give equal
  // keys whatever the stack held before.
  for (int i = 0; i < 5; ++i) tall.pop_back();
  EXPECT_TRUE(tall.Packs());
  EXPECT_EQ(tall.Code(), BallStack({1, 2, 3, 4, 5, 6, 7}).Code());
}

// ---- Start node and state key -----------------------------------------------------------

TEST(GameState, StartNodeTakesEachBottlesSlotsAndPadsMissingOnes) {
  // LevelOf writes six slots for two bottles of three, while a count of three bottles calls for
  // nine. The start node has to treat the absent slots as empty and not read past the end of the
  // list.
  SortLevelInfo info = LevelOf(3, {{1, 2}, {2, 1, 1}});
  info.bottleCount = 3;  // the third bottle's slots are not in the list at all
  const GameState start(info);
  ASSERT_EQ(start.allTubes.size(), 3u);
  EXPECT_EQ(start.allTubes[0].colorInfos.ToVector(), (std::vector<int>{1, 2}));
  EXPECT_EQ(start.allTubes[1].colorInfos.ToVector(), (std::vector<int>{2, 1, 1}));
  EXPECT_TRUE(start.allTubes[2].IsEmpty());
  EXPECT_EQ(start.allTubes[2].posIndex, 2);
  EXPECT_EQ(start.allTubes[2].tubeCapacity, 3);
  // A start node has no parent and no move that led to it. That is what tells it from the nodes
  // made by playing a move.
  EXPECT_EQ(start.parentState, nullptr);
  EXPECT_FALSE(start.moveBeforeState.has_value());
}

TEST(GameState, StateKeyLeavesBottleOrderOutAndKeepsColourIdsApart) {
  const GameState a(LevelOf(2, {{2, 1}, {}, {1}}));
  const GameState b(LevelOf(2, {{1}, {2, 1}, {}}));
  // The bottle texts appear in sorted order, and '-' sorts before the digits, so the empty bottle
  // comes first, then 1-1, then 21. Sorting is what makes a and b read the same.
  EXPECT_EQ(a.ToString(), "-1-1,1-1,21");
  EXPECT_EQ(a.ToString(), b.ToString());
  EXPECT_EQ(a.SearchKey(), b.SearchKey());

  // Written without separators, 1,12 and 11,2 read alike; the search must not merge them.
  const GameState twelve(LevelOf(3, {{1, 12}, {11, 2}}));
  const GameState eleven(LevelOf(3, {{11, 2}, {11, 2}}));
  // Both bottles print as 112-1: 1 and 12 in one, 11 and 2 in the other, each with one empty slot.
  // The text is therefore not unique to a position, while the search key must be.
  EXPECT_EQ(GameState(LevelOf(3, {{1, 12}, {1, 12}})).ToString(), eleven.ToString());
  EXPECT_NE(GameState(LevelOf(3, {{1, 12}, {1, 12}})).SearchKey(), eleven.SearchKey());
  EXPECT_NE(twelve.SearchKey(), eleven.SearchKey());
  // Bottles taller than a packed key holds, and colour ids beyond a byte, take the general
  // key and keep both properties.
  const Tubes tall = {{1, 2, 1, 2, 1, 2, 1, 2, 1}, {2, 1, 2, 1, 2, 1, 2, 1, 2}, {}};
  EXPECT_EQ(GameState(LevelOf(9, tall)).SearchKey(), GameState(LevelOf(9, {tall[2], tall[0], tall[1]})).SearchKey());
  // Here the first bottle is replaced by a second copy of the other one, so the set of bottles
  // really differs. The line before only reorders the same three.
  EXPECT_NE(GameState(LevelOf(9, tall)).SearchKey(), GameState(LevelOf(9, {tall[1], tall[1], tall[2]})).SearchKey());
  // The same two colours in the opposite order inside one bottle make a different position. Only
  // the order of the bottles may be ignored.
  EXPECT_NE(GameState(LevelOf(2, {{300, 1}})).SearchKey(), GameState(LevelOf(2, {{1, 300}})).SearchKey());
  EXPECT_EQ(GameState(LevelOf(2, {{300, 1}, {}})).SearchKey(), GameState(LevelOf(2, {{}, {300, 1}})).SearchKey());
}

TEST(GameState, DoMoveMovesOneBallAndCopiesAreIndependent) {
  const GameState start(LevelOf(3, {{1, 2, 2}, {2}, {}}));
  GameState next = start.DeepCopy();
  // The parent is held as a plain pointer, so start has to outlive next and stay where it is.
  next.parentState = &start;
  // The arguments are source, destination, colour, height and priority. Bottle 0 has a run of two
  // 2s on top, yet a height of 1 moves a single ball and leaves {1, 2}.
  const MoveDef m(0, 1, 2, 1, GameState::PRIORITY_ONTO_MONO);
  next.DoMove(m);
  EXPECT_EQ(next.allTubes[0].colorInfos.ToVector(), (std::vector<int>{1, 2}));
  EXPECT_EQ(next.allTubes[1].colorInfos.ToVector(), (std::vector<int>{2, 2}));
  EXPECT_EQ(next.moveBeforeState, m);
  EXPECT_EQ(start.allTubes[0].Count(), 3);
  EXPECT_EQ(m.ToString(), "0 -> 1, height: 1, color: 2,priority: 2");
}

// ---- Move generation ----------------------------------------------------------------------

struct Expected {
  // Source and destination are bottle indexes from 0. A higher priority is tried earlier, and it
  // can be negative.
  int source, dest, priority;
};
struct MovesCase {
  const char* what;
  int capacity;
  Tubes tubes;
  std::vector<Expected> moves;
};

// Moves are compared by position in the list, so both the ranking and the order among equal ranks
// are fixed here. The expected ranks run from 5, for completing a bottle, down to -2, for moving
// part of a run: two 2s with room for one. Changing either rule changes which solution the search
// finds first.
TEST(GameStateGetAllPossibleMoves, RanksMovesAndKeepsGenerationOrderAmongEquals) {
  const std::vector<MovesCase> cases = {
      {"two mixed bottles: a ball into an empty bottle, lower source then lower destination first", 2,
       {{1, 2}, {2, 1}, {}, {}},
       {{0, 2, 1}, {0, 3, 1}, {1, 2, 1}, {1, 3, 1}}},
      {"once a bottle can be completed that move ranks first", 2,
       {{1}, {2, 1}, {2}, {}},
       {{1, 0, 5}, {1, 3, 1}}},
      {"three of a colour in a bottle of four wait for the fourth: never onto one ball, never into an "
       "empty bottle",
       4,
       {{3, 3, 3}, {3}, {}},
       {{1, 0, 5}}},
      {"a run that would complete a bottle smaller than itself ranks low", 4, {{1, 2, 2, 2}, {2}}, {{0, 1, -1}}},
      {"one colour onto a larger pile of it, or onto a smaller one", 5, {{2, 2}, {2}}, {{1, 0, 4}, {0, 1, 0}}},
      {"a mixed bottle's top onto a one-colour bottle, and a whole run onto a mixed bottle", 4,
       {{1, 2}, {2}},
       {{0, 1, 2}, {1, 0, 1}}},
      {"part of a run onto a mixed bottle", 3, {{1, 2, 2}, {3, 2}}, {{0, 1, -2}}},
  };
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<MoveDef> moves = GameState(LevelOf(c.capacity, c.tubes)).GetAllPossibleMoves();
    // The count has to match before the loop, which indexes the expected list by the position of
    // the generated move.
    ASSERT_EQ(moves.size(), c.moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
      SCOPED_TRACE(moves[i].ToString());
      EXPECT_EQ(moves[i].sourceIndex, c.moves[i].source);
      EXPECT_EQ(moves[i].destIndex, c.moves[i].dest);
      EXPECT_EQ(moves[i].priority, c.moves[i].priority);
      // A move carries one ball even when its rank was judged on the whole run, so pouring a run
      // of three takes three moves.
      EXPECT_EQ(moves[i].height, 1);
      EXPECT_EQ(moves[i].color, c.tubes[static_cast<size_t>(moves[i].sourceIndex)].back());
    }
  }
  // MovePriority works as a comparison: a negative result puts its first argument earlier. Rank 5
  // against rank 1 is negative, so the better rank leads.
  EXPECT_LT(GameState::MovePriority(MoveDef(0, 1, 1, 1, 5), MoveDef(0, 2, 1, 1, 1)), 0);
}

// ---- The search ---------------------------------------------------------------------------

TEST(GameSolverSolveLevel, ExpandsTheBestRankedMoveAndEqualRanksInGenerationOrder) {
  // The first tutorial level: one move completes it.
  const std::optional<std::vector<MoveDef>> one = GameSolver::SolveLevel(LevelOf(4, {{1, 1, 1}, {1}, {}, {}}));
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ((*one)[0], MoveDef(1, 0, 1, 1, GameState::PRIORITY_COMPLETES));

  // Eight moves of rank 1 to different positions, three of them from bottle 0: the search
  // goes down the first generated (bottle 0 onto bottle 1, not onto 2 or 4) and finds its
  // solution there.
  const SortLevelInfo level = LevelOf(3, {{3, 1, 2}, {1, 2}, {3, 2}, {1, 3}, {}});
  const std::vector<MoveDef> first = GameState(level).GetAllPossibleMoves();
  // The list goes by source, then by destination. Bottle 0 is full and cannot receive, the tops of
  // bottles 0, 1 and 2 are all 2, and the top 3 of bottle 3 matches no other, so its one target is
  // the empty bottle 4.
  const std::vector<std::pair<int, int>> generated = {{0, 1}, {0, 2}, {0, 4}, {1, 2}, {1, 4}, {2, 1}, {2, 4}, {3, 4}};
  ASSERT_EQ(first.size(), generated.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].priority, GameState::PRIORITY_WHOLE_RUN);
    EXPECT_EQ(std::make_pair(first[i].sourceIndex, first[i].destIndex), generated[i]);
  }
  const std::optional<std::vector<MoveDef>> solution = GameSolver::SolveLevel(level);
  ASSERT_TRUE(solution.has_value());
  // All eight first moves rank equal, so this holds only if sorting keeps the generation order and
  // the search follows the first of them.
  EXPECT_EQ(solution->front().sourceIndex, 0);
  EXPECT_EQ(solution->front().destIndex, 1);
  GameBoard board(level);
  EXPECT_EQ(ReplayRefusedAt(board, *solution), -1);
  EXPECT_TRUE(board.Solved());
}

TEST(GameSolverSolveLevel, ReportsNoSolutionAndStopsAtItsBudget) {
  // Full bottles and no empty one: nothing can move.
  EXPECT_FALSE(GameSolver::SolveLevel(LevelOf(2, {{1, 2}, {2, 1}})).has_value());
  const SolveOutcome stuck = GameSolver::Search(LevelOf(2, {{1, 2}, {2, 1}}), GameSolver::UNLIMITED);
  // In bottles of two a single ball is always "one short": two lone balls of a colour are
  // never joined, so the search gives up on a level a player could still finish.
  EXPECT_FALSE(GameSolver::SolveLevel(LevelOf(2, {{1, 2}, {2, 1}, {}})).has_value());
  EXPECT_EQ(stuck.status, SolveStatus::Exhausted);
  // The start position itself counts as expanded. It yields no moves, so the search ends after
  // that one node.
  EXPECT_EQ(stuck.expanded, 1);

  // The fixed seed gives the same level on each run: twelve colours in bottles of six with two
  // empty bottles, 72 balls in all, far more than ten expansions can sort.
  levelgen::Rng rng(7);
  const SortLevelInfo big = levelgen::MakeCandidate(1, {12, 6, 2, levelgen::FULL_SHUFFLE, false}, rng);
  const SolveOutcome capped = GameSolver::Search(big, 10);
  EXPECT_EQ(capped.status, SolveStatus::OverBudget);
  // A search stopped by its budget hands back no partial path, so callers must look at the status
  // and not take an empty list for a solved level.
  EXPECT_TRUE(capped.moves.empty());
}

TEST(GameSolverSolveLevel, EverySolutionIsPlayableUnderTheGameRule) {
  for (int i = 0; i < 40; ++i) {
    // Mixing the index into the seed gives each case its own level while keeping it repeatable, so
    // a failing index can be run again.
    levelgen::Rng rng(levelgen::Rng::Mix(99, static_cast<uint64_t>(i), 0));
    // Colours run from 3 to 6 and heights alternate between 3 and 4. Case 6, for instance, has 3 +
    // 2 = 5 colours in bottles of 3 and takes the 0.4 shuffle.
    const levelgen::LevelParams params{3 + i % 4, 3 + i % 2, 2, i % 3 == 0 ? 0.4 : levelgen::FULL_SHUFFLE, false};
    const SortLevelInfo level = levelgen::MakeCandidate(1, params, rng);
    SCOPED_TRACE(i);
    const std::optional<std::vector<MoveDef>> solution = GameSolver::SolveLevel(level);
    ASSERT_TRUE(solution.has_value());
    GameBoard board(level);
    EXPECT_EQ(ReplayRefusedAt(board, *solution), -1);
    EXPECT_TRUE(board.Solved());

    // Along the way, the move list holds exactly the pairs with something to pour.
    GameState state(level);
    for (const MoveDef& m : *solution) {
      const std::vector<MoveDef> moves = state.GetAllPossibleMoves();
      for (size_t s = 0; s < state.allTubes.size(); ++s) {
        for (size_t d = 0; d < state.allTubes.size(); ++d) {
          const TubeData& src = state.allTubes[s];
          const TubeData& dst = state.allTubes[d];
          // This restates the generator's filter from its parts, and the comparison works both
          // ways: a missing pair fails as well as an extra one. Ranking may lower a move but must
          // not drop it, or the search could miss solutions.
          const bool considered = s != d && src.CanBeSource() && dst.CanBeDest() && state.CheckMoveHeight(src, dst) > 0;
          const bool generated = std::any_of(moves.begin(), moves.end(), [&](const MoveDef& g) {
            return g.sourceIndex == static_cast<int>(s) && g.destIndex == static_cast<int>(d);
          });
          EXPECT_EQ(generated, considered) << s << " -> " << d;
        }
      }
      // The move is played after the check, since the list and the pairs must both describe the
      // position before it.
      state.DoMove(m);
    }
  }
}

TEST(GameSolverSearch, PackedAndGeneralSearchesAgreeMoveForMoveAndCountForCount) {
  // Random levels of every shipped height and of up to sixteen bottles, with one or two empty
  // bottles; some are stopped by a budget part way through.
  for (int i = 0; i < 48; ++i) {
    levelgen::Rng rng(levelgen::Rng::Mix(2024, static_cast<uint64_t>(i), 0));
    const int capacity = 4 + i % 4;
    const int colors = 3 + (i * 5) % (capacity == 4 ? 12 : 7);
    // For example, case 7 has 3 + 35 % 7 = 3 colours in bottles of 7, two empty bottles and a full
    // shuffle.
    const levelgen::LevelParams params{colors, capacity, 1 + i % 2, i % 3 == 0 ? 0.5 : levelgen::FULL_SHUFFLE, false};
    const SortLevelInfo level = levelgen::MakeCandidate(1, params, rng);
    // Without this, a level the packed form cannot hold would go to the general search, and the
    // test would compare that search with itself.
    ASSERT_TRUE(PackedSolver::Fits(level));
    // Heights repeat every four cases as well, so the budget of 500 falls on the levels with
    // bottles of seven.
    const int64_t budget = i % 4 == 3 ? 500 : GameSolver::UNLIMITED;
    SCOPED_TRACE(testing::Message() << "case " << i << ": " << colors << " colours in bottles of " << capacity);
    const SolveOutcome packed = GameSolver::Search(level, budget);
    const SolveOutcome general = GameSolver::SearchGeneral(level, budget);
    EXPECT_EQ(packed.status, general.status);
    // The counters are compared besides the moves because two searches can reach the same solution
    // along different paths. Equal counts also make a budget cut both off at the same point.
    EXPECT_EQ(packed.expanded, general.expanded);
    EXPECT_EQ(packed.generated, general.generated);
    EXPECT_EQ(packed.moves, general.moves);
  }
}

TEST(GameSolverSearch, LevelsBeyondThePackedFormTakeTheGeneralSearch) {
  const std::vector<std::pair<const char*, SortLevelInfo>> cases = {
      {"a colour id past a nibble", LevelOf(3, {{20, 1, 20}, {1, 20, 1}, {}})},
      {"bottles taller than a packed code", LevelOf(9, {{1, 2, 1, 2, 1, 2, 1, 2, 1}, {2, 1, 2, 1, 2, 1, 2, 1, 2}, {}, {}})},
  };
  for (const auto& [what, level] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(PackedSolver::Fits(level));
    // Called directly, the packed search declines such a level by returning nothing, which differs
    // from an outcome without a solution. GameSolver::Search has to notice this and still solve
    // the level.
    EXPECT_FALSE(PackedSolver::Search(level, GameSolver::UNLIMITED).has_value());
    const SolveOutcome outcome = GameSolver::Search(level, GameSolver::UNLIMITED);
    const SolveOutcome general = GameSolver::SearchGeneral(level, GameSolver::UNLIMITED);
    ASSERT_EQ(outcome.status, SolveStatus::Solved);
    EXPECT_EQ(outcome.moves, general.moves);
    GameBoard board(level);
    EXPECT_EQ(ReplayRefusedAt(board, outcome.moves), -1);
    EXPECT_TRUE(board.Solved());
  }
}

// ---- Stored solutions ------------------------------------------------------------------------

TEST(SortLevelConfigGetLevelSolution, ReadsTheLineOfItsLevelFromItsOwnFile) {
  TempAssets assets;
  assets.Write("Solutions/0", "36|1:0\n37|0:4;1:4;2:0\n");
  // Level 537 belongs to file (537 - 1) / 500 = 1. The line for 37 placed here is a decoy: its
  // moves would turn up if the reader looked beyond the level's own file.
  assets.Write("Solutions/1", "37|5:6\n537|0:1;1:2\n");

  ContentResult<std::vector<MoveDef>> s37 = SortLevelConfig::GetLevelSolution(37);
  ASSERT_TRUE(s37.ok()) << s37.error();
  // A stored line holds just source and destination, so moves read back have colour 0, height 1
  // and priority 0. Code that needs the colour must take it from the board.
  EXPECT_EQ(*s37, (std::vector<MoveDef>{{0, 4, 0, 1, 0}, {1, 4, 0, 1, 0}, {2, 0, 0, 1, 0}}));
  ContentResult<std::vector<MoveDef>> s537 = SortLevelConfig::GetLevelSolution(537);
  ASSERT_TRUE(s537.ok());
  EXPECT_EQ(*s537, (std::vector<MoveDef>{{0, 1, 0, 1, 0}, {1, 2, 0, 1, 0}}));

  // No line for level 38 in file 0; the level-37 line in file 1 is never looked at.
  assets.Write("Solutions/0", "36|1:0\n");
  // A level without a line gives a successful result with no moves, not an error, and so do level
  // numbers below 1. Level 37 was found earlier and is now gone, which shows the file is read
  // afresh.
  EXPECT_TRUE(SortLevelConfig::GetLevelSolution(38)->empty());
  EXPECT_TRUE(SortLevelConfig::GetLevelSolution(37)->empty());
  EXPECT_TRUE(SortLevelConfig::GetLevelSolution(0)->empty());
  EXPECT_TRUE(SortLevelConfig::GetLevelSolution(-3)->empty());

  EXPECT_EQ(SortLevelConfig::FormatSolutionLine(37, *s37), "37|0:4;1:4;2:0");
}

TEST(SortLevelConfigGetLevelSolution, MalformedLinesNameTheFileAndLine) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"37|", "Solutions/0 line 3: move 1 \"\" is not source:destination"},
      {"37|0:4;;2:0", "Solutions/0 line 3: move 2 \"\" is not source:destination"},
      {"37|0-4", "Solutions/0 line 3: move 1 \"0-4\" is not source:destination"},
      {"37|0:4:5", "Solutions/0 line 3: move 1 \"0:4:5\" is not source:destination"},
      {"37|3:3", "Solutions/0 line 3: move 1 \"3:3\" does not name two different bottles"},
      {"37|a:1", "Solutions/0 line 3: move 1 \"a:1\" does not name two different bottles"},
      {"x|0:1", "Solutions/0 line 3: the level number is not a number"},
      {"37", "Solutions/0 line 3: no \"|\" after the level number"},
      {"37|0:1\n37|1:0", "Solutions/0 line 4: a second solution for level 37 (the first is on line 3)"},
  };
  for (const auto& [line, error] : cases) {
    SCOPED_TRACE(line);
    TempAssets assets;
    LoggedErrors log;
    assets.Write("Solutions/0", std::string("35|0:1\n36|1:0\n") + line + "\n38|2:1\n");
    ContentResult<std::vector<MoveDef>> solution = SortLevelConfig::GetLevelSolution(37);
    ASSERT_FALSE(solution.ok());
    EXPECT_EQ(solution.error(), error);
    EXPECT_TRUE(log.Contains(error));
  }
  // No file is written here. A missing resource is an error, unlike a missing line inside a file
  // that exists.
  TempAssets none;
  LoggedErrors log;
  EXPECT_EQ(SortLevelConfig::GetLevelSolution(12).error(), "solution resource Solutions/0 is missing");
}

// ---- Writing all solutions ---------------------------------------------------------------------

// Three thousand small levels: two mixed bottles of three and two empty bottles, the
// colours swapped on every other level.
void WriteSmallLevels(const TempAssets& assets, int unsolvableLevel) {
  for (int file = 0; file < 6; ++file) {
    std::string text;
    for (int k = 1; k <= 500; ++k) {
      const int level = file * 500 + k;
      // Levels start at 1, so passing 0 makes every level solvable.
      if (level == unsolvableLevel) {
        // Two full bottles of three, {1, 2, 1} and {2, 1, 2}, with no empty one: no ball can move,
        // so the solver must give up on this level.
        text += std::to_string(level) + ",3,2;1,2,1,2,1,2\n";
      } else {
        // The fields are level, capacity and bottle count, then the slots. Four bottles of three
        // would need twelve slots but six are given, so the last two bottles are empty by
        // omission.
        text += std::to_string(level) + (level % 2 ? ",3,4;1,1,2,2,2,1\n" : ",3,4;2,2,1,1,1,2\n");
      }
    }
    assets.Write("Data/" + std::to_string(file), text);
  }
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty list, so the callers' size check is what reports
  // it.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GameSolverSolveAllLevelsToFile, WritesTenFilesOfFiveHundredLinesWithTheLastLevelRepeated) {
  TempAssets assets;
  WriteSmallLevels(assets, 0);
  ContentResult<SolveAllSummary> summary = GameSolver::SolveAllLevelsToFile();
  ASSERT_TRUE(summary.ok()) << summary.error();
  EXPECT_EQ(summary->levelsSolved, 3000);

  const std::string last = Lines(assets.Path("Solutions/5"))[499];
  // The text is kept from the bar onward, leaving out the level number, because the repeated lines
  // carry their own numbers but the same moves.
  const std::string lastMoves = last.substr(last.find('|'));
  for (int file = 0; file < 10; ++file) {
    SCOPED_TRACE(file);
    const std::vector<std::string> lines = Lines(assets.Path("Solutions/" + std::to_string(file)));
    ASSERT_EQ(lines.size(), 500u);
    // Steps of 99 sample six lines of each file, from index 0 to 495. In file 7, index 198 must
    // carry level 7 * 500 + 198 + 1 = 3699.
    for (int k = 0; k < 500; k += 99) {
      const int level = file * 500 + k + 1;
      const std::string& line = lines[static_cast<size_t>(k)];
      EXPECT_EQ(line.substr(0, line.find('|')), std::to_string(level));
      if (file >= 6) {
        EXPECT_EQ(line.substr(line.find('|')), lastMoves);
      }
    }
  }
  // What was written is what the game reads back, and it solves the level.
  for (int level : {1, 2, 1500, 3000}) {
    ContentResult<std::vector<MoveDef>> moves = SortLevelConfig::GetLevelSolution(level);
    ASSERT_TRUE(moves.ok());
    GameBoard board(*SortLevelConfig::GetLevelInfo(level, false));
    EXPECT_EQ(ReplayRefusedAt(board, *moves), -1);
    EXPECT_TRUE(board.Solved());
  }
}

TEST(GameSolverSolveAllLevelsToFile, AnUnsolvableLevelWritesNothing) {
  TempAssets assets;
  WriteSmallLevels(assets, 1234);
  ContentResult<SolveAllSummary> summary = GameSolver::SolveAllLevelsToFile();
  ASSERT_FALSE(summary.ok());
  EXPECT_EQ(summary.error(), "level 1234 has no solution");
  // Levels 1 to 500 all have solutions and would fill file 0, yet it must not exist. One failure
  // anywhere has to leave no partial set of files behind.
  EXPECT_FALSE(std::filesystem::exists(assets.Path("Solutions/0")));
}

}  // namespace
