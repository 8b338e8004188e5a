#pragma once
// Measures of a Ball Sort level that the level generator, its curve report and the content
// tests share. They use the game's own move rule (one top ball onto an empty bottle or onto
// a ball of the same colour), not the solver's stricter one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ballsort/SortLevelInfo.h"

namespace levelgen {

// The bottles of a level as ball stacks, bottom first.
std::vector<std::vector<int32_t>> Tubes(const SortLevelInfo& info);

// Bottles that start with no ball.
int32_t EmptyBottles(const SortLevelInfo& info);
// Distinct colours.
int32_t ColorCount(const SortLevelInfo& info);
// A bottle that starts full of one colour.
bool HasSolvedBottle(const SortLevelInfo& info);
// Share of neighbouring ball pairs inside the bottles whose colours differ: 0 for a sorted
// start, near 1 - 1/colours for a random one.
double Tangle(const SortLevelInfo& info);

// A text that is equal for two levels exactly when one turns into the other by reordering
// its bottles and renaming its colours. Colours that the level's structure cannot tell apart
// are tried in every order, which is costly for very symmetric levels; nullopt when that
// would take more than `maxOrders` orders.
std::optional<std::string> CanonicalForm(const SortLevelInfo& info, int64_t maxOrders);
constexpr int64_t DEFAULT_MAX_CANONICAL_ORDERS = 5040;

// A lower bound on the moves any solution needs: every ball above a ball of another colour
// must move, and so must every bottom run of a colour but its tallest.
int32_t MovesLowerBound(const SortLevelInfo& info);

// Whether every bottle is empty or full of one colour.
bool IsSolvedLayout(const std::vector<std::vector<int32_t>>& tubes, int32_t capacity);

// The fewest moves that solve the level under the game's rule (an A* search), or nullopt
// when the search has not finished after expanding `maxExpanded` positions or the level has
// no solution.
std::optional<int32_t> ShortestSolution(const SortLevelInfo& info, int64_t maxExpanded);

}  // namespace levelgen
