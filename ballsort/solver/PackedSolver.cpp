#include "ballsort/solver/PackedSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "ballsort/solver/GameState.h"

namespace {

constexpr int kNibbleBits = 4;
constexpr uint32_t kNibbleMask = 0xF;
constexpr int32_t kMaxMoves = PackedSolver::MAX_BOTTLES * (PackedSolver::MAX_BOTTLES - 1);
// Move priorities run from PRIORITY_SPLITS_RUN to PRIORITY_COMPLETES.
constexpr int32_t kLowestPriority = GameState::PRIORITY_SPLITS_RUN;
constexpr int32_t kPriorityLevels = GameState::PRIORITY_COMPLETES - kLowestPriority + 1;
constexpr uint32_t kNoParent = UINT32_MAX;

// The bottle measures of GameState::GetAllPossibleMoves, from one code.
struct Tube {
  int32_t count = 0;
  uint32_t top = 0;  // nibble of the top ball (colour + 1), 0 when empty
  int32_t topRun = 0;
  bool mono = false;
  bool full = false;
  bool canBeSource = false;
  bool missingOne = false;
};

// Codes of bottles of one capacity: slot k (0 = bottom) is the nibble at 4 * (capacity - 1 - k),
// so the balls fill the code from its high end and the top ball is its lowest nonzero nibble.
struct Codes {
  int32_t capacity = 0;
  uint64_t fieldMask = 0;  // the capacity's nibbles

  explicit Codes(int32_t cap)
      : capacity(cap), fieldMask((uint64_t{1} << (kNibbleBits * cap)) - 1) {}

  int32_t Count(uint32_t code) const {
    return code == 0 ? 0 : capacity - std::countr_zero(code) / kNibbleBits;
  }
  // Shift of the slot above the top ball's (of the top ball's own slot when `count` balls
  // lie below it).
  int32_t SlotShift(int32_t slot) const { return kNibbleBits * (capacity - 1 - slot); }

  Tube Measure(uint32_t code) const {
    Tube t;
    t.count = Count(code);
    if (t.count > 0) {
      const int32_t topShift = SlotShift(t.count - 1);
      t.top = (code >> topShift) & kNibbleMask;
      const uint64_t occupied = fieldMask & ~((uint64_t{1} << topShift) - 1);
      const uint64_t pattern = uint64_t{t.top} * 0x1111111111111111ull;
      const uint64_t diff = (uint64_t{code} ^ pattern) & occupied;
      // The first slot below the top that differs from it ends the run.
      t.topRun = diff == 0 ? t.count : std::countr_zero(diff) / kNibbleBits - topShift / kNibbleBits;
      t.mono = t.topRun == t.count;
    }
    t.full = t.count >= capacity;
    t.canBeSource = t.count > 0 && !(t.full && t.mono);
    t.missingOne = t.mono && t.count == capacity - 1;
    return t;
  }
  uint32_t Pop(uint32_t code, int32_t count) const { return code & ~(kNibbleMask << SlotShift(count - 1)); }
  uint32_t Push(uint32_t code, int32_t count, uint32_t nibble) const { return code | (nibble << SlotShift(count)); }
};

// The visited keys of one search: `W` words each, in a table of open addressing. A slot
// belongs to the current search when its stamp matches, so starting the next search clears
// nothing.
template <int W>
class VisitedSet {
 public:
  using Key = std::array<uint64_t, W>;

  void Reset() {
    keys_.clear();
    size_ = 0;
    if (slots_.empty()) slots_.resize(kInitialSlots);
    if (++stamp_ == 0) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
      stamp_ = 1;
    }
  }

  // False when the key was already there.
  bool Insert(const Key& key) {
    const uint64_t h = Hash(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.stamp != stamp_) {
        s = {h, stamp_, size_};
        keys_.insert(keys_.end(), key.begin(), key.end());
        ++size_;
        if (static_cast<size_t>(size_) * 2 > slots_.size()) Grow();
        return true;
      }
      if (s.hash == h && std::equal(key.begin(), key.end(), keys_.begin() + static_cast<ptrdiff_t>(s.index) * W)) {
        return false;
      }
    }
  }

 private:
  static constexpr size_t kInitialSlots = 1u << 12;
  struct Slot {
    uint64_t hash = 0;
    uint32_t stamp = 0;
    uint32_t index = 0;
  };

  static uint64_t Hash(const Key& key) {
    uint64_t h = 0;
    for (uint64_t w : key) {
      h = (h + w) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.stamp != stamp_) continue;
      size_t i = s.hash & mask;
      while (slots_[i].stamp == stamp_) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::vector<uint64_t> keys_;
  uint32_t size_ = 0;
  uint32_t stamp_ = 0;
};

struct Node {
  uint32_t parent = kNoParent;
  uint8_t source = 0;
  uint8_t dest = 0;
  int8_t priority = 0;
};

// What a search keeps between nodes; one per thread, reused by every search on it.
struct Workspace {
  std::vector<Node> nodes;
  std::vector<uint32_t> codes;  // nodes' bottle codes, `bottles` per node, in bottle order
  std::vector<uint32_t> stack;  // node indexes
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

template <int W>
SolveOutcome Run(const std::vector<uint32_t>& start, const Codes& codes, int64_t maxGenerated) {
  thread_local VisitedSet<W> visited;
  Workspace& ws = ThreadWorkspace();
  const size_t n = start.size();
  const int32_t fieldBits = kNibbleBits * codes.capacity;
  SolveOutcome outcome;
  visited.Reset();
  ws.nodes.clear();
  ws.codes.clear();
  ws.stack.clear();
  // The start position is deliberately not marked visited, as in the general search.
  ws.nodes.push_back({});
  ws.codes.insert(ws.codes.end(), start.begin(), start.end());
  ws.stack.push_back(0);

  uint32_t cur[PackedSolver::MAX_BOTTLES];
  uint32_t sorted[PackedSolver::MAX_BOTTLES];
  Tube tubes[PackedSolver::MAX_BOTTLES];
  struct Move {
    uint8_t source, dest;
    int8_t priority;
  };
  Move moves[kMaxMoves];
  uint16_t order[kMaxMoves];

  while (!ws.stack.empty()) {
    const uint32_t node = ws.stack.back();
    ws.stack.pop_back();
    ++outcome.expanded;
    std::copy_n(ws.codes.begin() + static_cast<ptrdiff_t>(node * n), n, cur);

    // Destinations by kind: the empty bottles, and per top colour the bottles with room.
    uint32_t empty = 0;
    uint32_t withRoomByTop[kNibbleMask + 1] = {};
    bool complete = true;
    for (size_t i = 0; i < n; ++i) {
      const Tube& t = tubes[i] = codes.Measure(cur[i]);
      complete = complete && (t.count == 0 || (t.full && t.mono));
      if (t.count == 0) {
        empty |= 1u << i;
      } else if (!t.full) {
        withRoomByTop[t.top] |= 1u << i;
      }
    }
    if (complete) {
      for (uint32_t k = node; ws.nodes[k].parent != kNoParent; k = ws.nodes[k].parent) {
        const Node& step = ws.nodes[k];
        const uint32_t destCode = ws.codes[k * n + step.dest];
        const int32_t colour = static_cast<int32_t>(codes.Measure(destCode).top) - 1;
        outcome.moves.emplace_back(step.source, step.dest, colour, 1, step.priority);
      }
      std::reverse(outcome.moves.begin(), outcome.moves.end());
      outcome.status = SolveStatus::Solved;
      return outcome;
    }

    // The moves of GameState::GetAllPossibleMoves, in generation order. A source pours into
    // an empty bottle unless it is of one colour, and onto a bottle with room showing its top
    // colour unless it is one short of complete; every such pair has something to pour.
    int32_t moveCount = 0;
    int32_t perPriority[kPriorityLevels] = {};
    for (size_t si = 0; si < n; ++si) {
      const Tube& s = tubes[si];
      if (!s.canBeSource) continue;
      uint32_t dests = (s.mono ? 0u : empty) | (s.missingOne ? 0u : withRoomByTop[s.top]);
      dests &= ~(1u << si);
      for (; dests != 0; dests &= dests - 1) {
        const auto di = static_cast<size_t>(std::countr_zero(dests));
        const Tube& d = tubes[di];
        const int32_t a = d.count == 0 ? s.topRun : std::min(s.topRun, codes.capacity - d.count);
        int32_t priority = 0;
        if (d.topRun + a == codes.capacity) {
          priority = a <= d.count ? GameState::PRIORITY_COMPLETES : GameState::PRIORITY_COMPLETES_FROM_LARGER;
        } else if (d.mono) {
          if (!s.mono) {
            priority = GameState::PRIORITY_ONTO_MONO;
          } else {
            priority = a <= d.count ? GameState::PRIORITY_MERGES_MONO : GameState::PRIORITY_MONO_ONTO_SMALLER;
          }
        } else {
          priority = a == s.topRun ? GameState::PRIORITY_WHOLE_RUN : GameState::PRIORITY_SPLITS_RUN;
        }
        moves[moveCount++] = {static_cast<uint8_t>(si), static_cast<uint8_t>(di), static_cast<int8_t>(priority)};
        ++perPriority[priority - kLowestPriority];
      }
    }
    // The general search sorts best first, keeping generation order among equals, and pushes
    // the list reversed: lowest priority first, and within a priority the last generated first.
    // A counting sort gives that order directly.
    int32_t bucketStart[kPriorityLevels];
    for (int32_t p = 0, at = 0; p < kPriorityLevels; ++p) {
      bucketStart[p] = at;
      at += perPriority[p];
    }
    for (int32_t m = moveCount - 1; m >= 0; --m) {
      order[bucketStart[moves[m].priority - kLowestPriority]++] = static_cast<uint16_t>(m);
    }

    // A handful of codes: insertion sort beats the general sort here.
    for (size_t i = 0; i < n; ++i) {
      const uint32_t v = cur[i];
      size_t j = i;
      for (; j > 0 && sorted[j - 1] > v; --j) sorted[j] = sorted[j - 1];
      sorted[j] = v;
    }
    // Pouring the last ball back gives the grandparent, which is known unless it is the start.
    const Node self = ws.nodes[node];  // a copy: children are appended below
    const bool grandparentVisited = self.parent != kNoParent && self.parent != 0;
    for (int32_t k = 0; k < moveCount; ++k) {
      const Move& m = moves[order[k]];
      ++outcome.generated;
      if (grandparentVisited && m.source == self.dest && m.dest == self.source) continue;
      const Tube& s = tubes[m.source];
      const Tube& d = tubes[m.dest];
      const uint32_t oldSource = cur[m.source], oldDest = cur[m.dest];
      const uint32_t newSource = codes.Pop(oldSource, s.count);
      const uint32_t newDest = codes.Push(oldDest, d.count, s.top);

      // The child's sorted codes: the parent's without the two old codes, with the two new
      // ones merged in, packed end to end.
      typename VisitedSet<W>::Key key{};
      const uint32_t add[2] = {std::min(newSource, newDest), std::max(newSource, newDest)};
      int32_t added = 0;
      bool droppedSource = false, droppedDest = false;
      int32_t bit = 0;
      const auto put = [&](uint32_t code) {
        const int32_t word = bit >> 6, offset = bit & 63;
        key[static_cast<size_t>(word)] |= uint64_t{code} << offset;
        if (offset + fieldBits > 64) key[static_cast<size_t>(word) + 1] |= uint64_t{code} >> (64 - offset);
        bit += fieldBits;
      };
      for (size_t i = 0; i < n; ++i) {
        const uint32_t v = sorted[i];
        if (!droppedSource && v == oldSource) {
          droppedSource = true;
          continue;
        }
        if (!droppedDest && v == oldDest) {
          droppedDest = true;
          continue;
        }
        while (added < 2 && add[added] <= v) put(add[added++]);
        put(v);
      }
      while (added < 2) put(add[added++]);

      if (!visited.Insert(key)) continue;
      const auto child = static_cast<uint32_t>(ws.nodes.size());
      ws.nodes.push_back({node, m.source, m.dest, m.priority});
      const size_t at = ws.codes.size();
      ws.codes.insert(ws.codes.end(), cur, cur + n);
      ws.codes[at + m.source] = newSource;
      ws.codes[at + m.dest] = newDest;
      ws.stack.push_back(child);
    }
    if (maxGenerated != GameSolver::UNLIMITED && outcome.generated > maxGenerated) {
      outcome.status = SolveStatus::OverBudget;
      return outcome;
    }
  }
  outcome.status = SolveStatus::Exhausted;
  return outcome;
}

template <int W>
SolveOutcome RunWith(int32_t words, const std::vector<uint32_t>& start, const Codes& codes, int64_t maxGenerated) {
  if constexpr (W < PackedSolver::MAX_KEY_WORDS) {
    if (words > W) return RunWith<W + 1>(words, start, codes, maxGenerated);
  }
  return Run<W>(start, codes, maxGenerated);
}

}  // namespace

bool PackedSolver::Fits(const SortLevelInfo& lvInfo) {
  if (lvInfo.capacity < 1 || lvInfo.capacity > MAX_CAPACITY) return false;
  if (lvInfo.bottleCount < 0 || lvInfo.bottleCount > MAX_BOTTLES) return false;
  if (lvInfo.bottleCount * lvInfo.capacity * kNibbleBits > MAX_KEY_WORDS * 64) return false;
  // Only the slots the start node reads matter; the rest pad with empty slots.
  const size_t slots = static_cast<size_t>(lvInfo.bottleCount * lvInfo.capacity);
  for (size_t i = 0; i < lvInfo.colorInfo.size() && i < slots; ++i) {
    const int32_t v = lvInfo.colorInfo[i];
    if (v != SortLevelInfo::EMPTY_SLOT && (v < 0 || v > MAX_COLOR)) return false;
  }
  return true;
}

std::optional<SolveOutcome> PackedSolver::Search(const SortLevelInfo& lvInfo, int64_t maxGenerated) {
  if (!Fits(lvInfo)) return std::nullopt;
  const Codes codes(lvInfo.capacity);
  // The start node as GameState builds it: each bottle's slots in order, empty slots left out.
  std::vector<uint32_t> start(static_cast<size_t>(lvInfo.bottleCount), 0);
  for (int32_t b = 0; b < lvInfo.bottleCount; ++b) {
    int32_t count = 0;
    for (int32_t k = 0; k < lvInfo.capacity; ++k) {
      const size_t i = static_cast<size_t>(b * lvInfo.capacity + k);
      const int32_t v = i < lvInfo.colorInfo.size() ? lvInfo.colorInfo[i] : SortLevelInfo::EMPTY_SLOT;
      if (v == SortLevelInfo::EMPTY_SLOT) continue;
      start[static_cast<size_t>(b)] = codes.Push(start[static_cast<size_t>(b)], count++, static_cast<uint32_t>(v + 1));
    }
  }
  const int32_t bits = lvInfo.bottleCount * lvInfo.capacity * kNibbleBits;
  const int32_t words = std::max(1, (bits + 63) / 64);
  return RunWith<1>(words, start, codes, maxGenerated);
}
