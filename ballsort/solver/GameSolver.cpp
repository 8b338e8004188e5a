/*
 * Solves a level by working through its positions from a stack. Search offers the level to
 * PackedSolver first; one that does not fit there comes back without an outcome and goes to
 * SearchGeneral, which links GameState nodes by parent pointers. Once a complete position is
 * popped, its chain of parents gives the moves.
 */
#include "ballsort/solver/GameSolver.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "ballsort/solver/GameState.h"
#include "ballsort/solver/PackedSolver.h"

std::optional<std::vector<MoveDef>> GameSolver::SolveLevel(const SortLevelInfo& lvInfo) {
  SolveOutcome outcome = Search(lvInfo, UNLIMITED);
  if (outcome.status != SolveStatus::Solved) return std::nullopt;
  return std::move(outcome.moves);
}

SolveOutcome GameSolver::Search(const SortLevelInfo& lvInfo, int64_t maxGenerated) {
  if (std::optional<SolveOutcome> packed = PackedSolver::Search(lvInfo, maxGenerated)) return std::move(*packed);
  return SearchGeneral(lvInfo, maxGenerated);
}

SolveOutcome GameSolver::SearchGeneral(const SortLevelInfo& lvInfo, int64_t maxGenerated) {
  SolveOutcome outcome;
  // Nodes stay put for the whole search, so children can point at their parents.
  std::deque<GameState> nodes;
  std::vector<GameState*> stack;
  // The start position is deliberately not marked visited: it is the root either way.
  std::unordered_set<std::string> visited;

  nodes.emplace_back(lvInfo);
  stack.push_back(&nodes.back());

  while (!stack.empty()) {
    GameState* node = stack.back();
    stack.pop_back();
    ++outcome.expanded;

    if (node->IsGameComplete()) {
      // The walk goes from the goal back to the start, hence the reverse after it. The start holds
      // no move, so a level that begins complete is Solved with an empty list.
      for (const GameState* s = node; s != nullptr; s = s->parentState) {
        if (s->moveBeforeState) outcome.moves.push_back(*s->moveBeforeState);
      }
      std::reverse(outcome.moves.begin(), outcome.moves.end());
      outcome.status = SolveStatus::Solved;
      return outcome;
    }

    std::vector<MoveDef> moves = node->GetAllPossibleMoves();
    // Pushed worst first, so the best-ranked move is popped and expanded next.
    std::reverse(moves.begin(), moves.end());
    for (const MoveDef& m : moves) {
      GameState child = node->DeepCopy();
      child.parentState = node;
      child.DoMove(m);
      ++outcome.generated;
      // Keys are recorded when a child is made, not when it is popped, so two children with the
      // same key are never both stacked.
      if (!visited.insert(child.SearchKey()).second) continue;
      nodes.push_back(std::move(child));
      stack.push_back(&nodes.back());
    }
    // Checked only after all children of a node: with a limit of 10, 8 generated so far and 5
    // moves here, the search stops at 13.
    if (maxGenerated != UNLIMITED && outcome.generated > maxGenerated) {
      outcome.status = SolveStatus::OverBudget;
      return outcome;
    }
  }
  outcome.status = SolveStatus::Exhausted;
  return outcome;
}
