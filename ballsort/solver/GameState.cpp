/*
 * Holds a position and answers what the search asks of it: the ranked moves, whether it is
 * complete, and a key that tells it from other positions. The search copies a node, applies one
 * move to the copy and takes the copy's key. Keys leave out bottle order while moves name bottles
 * by index, so the keys sort copies and allTubes keeps its order.
 */
#include "ballsort/solver/GameState.h"

#include <algorithm>
#include <bit>
#include <cstring>

GameState::GameState(const SortLevelInfo& levelInfo) : capacity(levelInfo.capacity) {
  std::vector<int32_t> slots = levelInfo.colorInfo;
  const size_t total = static_cast<size_t>(levelInfo.capacity) * static_cast<size_t>(std::max(levelInfo.bottleCount, 0));
  // A short slot list is padded so the reads below stay in range; slots past the last bottle are
  // ignored.
  if (slots.size() < total) slots.resize(total, SortLevelInfo::EMPTY_SLOT);
  allTubes.reserve(static_cast<size_t>(std::max(levelInfo.bottleCount, 0)));
  for (int32_t i = 0; i < levelInfo.bottleCount; ++i) {
    std::vector<int32_t> balls;
    for (int32_t k = 0; k < capacity; ++k) {
      const int32_t v = slots[static_cast<size_t>(i * capacity + k)];
      // Gaps close up: the slots 3, empty, 5 give a bottle with 3 at the bottom and 5 directly on
      // it.
      if (v != SortLevelInfo::EMPTY_SLOT) balls.push_back(v);
    }
    allTubes.emplace_back(std::move(balls), capacity, i);
  }
}

bool GameState::IsGameComplete() const {
  return std::all_of(allTubes.begin(), allTubes.end(), [](const TubeData& t) { return t.IsEmpty() || t.Solved(); });
}

int32_t GameState::CheckMoveHeight(const TubeData& source, const TubeData& dest) const {
  if (dest.IsEmpty()) {
    // A one-colour bottle gains nothing from moving into an empty one.
    return source.MonoColor() ? 0 : source.GetTopColorHeight();
  }
  // A bottle one ball short of complete only waits for that ball.
  if (source.MissingOne()) return 0;
  if (source.GetTopColor() != dest.GetTopColor()) return 0;
  return std::min(source.GetTopColorHeight(), dest.GetEmptySize());
}

std::vector<MoveDef> GameState::GetAllPossibleMoves() const {
  // The tube measures every pair needs, taken once per tube.
  struct Measures {
    int32_t count, topColor, topRun;
    bool mono, full, canBeSource, missingOne;
  };
  const size_t n = allTubes.size();
  std::vector<Measures> m(n);
  for (size_t i = 0; i < n; ++i) {
    const TubeData& t = allTubes[i];
    Measures& x = m[i];
    x.count = t.Count();
    x.topColor = t.GetTopColor();
    x.topRun = t.GetTopColorHeight();
    x.mono = x.count > 0 && x.topRun == x.count;
    x.full = t.IsFull();
    x.canBeSource = x.count > 0 && !(x.full && x.mono);
    x.missingOne = x.mono && x.count == t.tubeCapacity - 1;
  }

  std::vector<MoveDef> moves;
  for (size_t si = 0; si < n; ++si) {
    const Measures& s = m[si];
    if (!s.canBeSource) continue;
    for (size_t di = 0; di < n; ++di) {
      if (di == si) continue;
      const Measures& d = m[di];
      if (d.full) continue;
      // The pour amount, as CheckMoveHeight computes it.
      int32_t a = 0;
      if (d.count == 0) {
        a = s.mono ? 0 : s.topRun;
      } else if (!s.missingOne && s.topColor == d.topColor) {
        a = std::min(s.topRun, allTubes[di].tubeCapacity - d.count);
      }
      if (a <= 0) continue;
      int32_t priority = 0;
      // The run is at most the ball count and a at most the free room, so the sum reaches capacity
      // only when the destination is of one colour and the pour fills it. With capacity 4, a pour
      // of 1 onto 3 balls ranks as PRIORITY_COMPLETES, while 3 onto 1 ranks as
      // PRIORITY_COMPLETES_FROM_LARGER.
      if (d.topRun + a == capacity) {
        priority = a <= d.count ? PRIORITY_COMPLETES : PRIORITY_COMPLETES_FROM_LARGER;
      } else if (d.mono) {
        if (!s.mono) {
          priority = PRIORITY_ONTO_MONO;
        } else {
          // Of two one-colour bottles the smaller should pour into the larger: with capacity 5, 2
          // balls onto 2 rank as a merge, but 2 onto 1 rank lower.
          priority = a <= d.count ? PRIORITY_MERGES_MONO : PRIORITY_MONO_ONTO_SMALLER;
        }
      } else {
        // An empty destination is not mono, so it lands here with a equal to the whole run. A run
        // of 3 facing room for 2 gives a = 2 and counts as split.
        priority = a == s.topRun ? PRIORITY_WHOLE_RUN : PRIORITY_SPLITS_RUN;
      }
      // The amount a only filters and ranks; the move itself carries one ball, and the rest of a
      // run needs further moves.
      moves.emplace_back(static_cast<int32_t>(si), static_cast<int32_t>(di), s.topColor, 1, priority);
    }
  }
  // The sort must be stable: PackedSolver reproduces this order, ties included, and both searches
  // give the same outcome only while the orders agree.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const MoveDef& a, const MoveDef& b) { return MovePriority(a, b) < 0; });
  return moves;
}

// The move must come from this position, as the indexes are not checked here. Each call overwrites
// moveBeforeState, so a node can record a single move.
void GameState::DoMove(const MoveDef& m) {
  moveBeforeState = m;
  allTubes[static_cast<size_t>(m.sourceIndex)].Pop(m.height);
  allTubes[static_cast<size_t>(m.destIndex)].Put(m.color, m.height);
}

GameState GameState::DeepCopy() const {
  GameState copy;
  copy.allTubes = allTubes;
  copy.capacity = capacity;
  return copy;
}

std::string GameState::ToString() const {
  std::vector<std::string> tubes;
  tubes.reserve(allTubes.size());
  for (const TubeData& t : allTubes) tubes.push_back(t.ToString());
  std::sort(tubes.begin(), tubes.end());
  std::string key;
  for (size_t i = 0; i < tubes.size(); ++i) {
    if (i > 0) key += ',';
    key += tubes[i];
  }
  return key;
}

std::string GameState::SearchKey() const {
  // One byte per slot (colour + 1, so an empty slot is 0) while every colour fits a byte,
  // four bytes otherwise; all positions of one search use the same width. Bottles are put
  // in byte order, so the order of the bottles drops out.
  constexpr int32_t kByteColorLimit = 254;
  const size_t n = allTubes.size();
  const size_t cap = static_cast<size_t>(std::max(capacity, 0));

  if (cap <= BallStack::PACKED_BALLS) {
    constexpr size_t kStackTubes = 32;
    uint64_t stackCodes[kStackTubes];
    std::vector<uint64_t> heapCodes;
    uint64_t* codes = stackCodes;
    if (n > kStackTubes) {
      heapCodes.resize(n);
      codes = heapCodes.data();
    }
    bool packs = true;
    for (size_t i = 0; i < n; ++i) {
      const BallStack& balls = allTubes[i].colorInfos;
      packs = packs && balls.Packs() && balls.size() <= cap;
      codes[i] = balls.Code();
    }
    if (packs) {
      // Slot 0 sits in the highest byte of a code, so sorting the numbers equals sorting the
      // bottles slot by slot from the bottom.
      std::sort(codes, codes + n);
      std::string key(n * cap, '\0');
      for (size_t i = 0; i < n; ++i) {
        if constexpr (std::endian::native == std::endian::little) {
          // After the swap the byte of slot 0 comes first in memory, so copying cap bytes takes
          // slots 0 to cap - 1 and drops the unused tail.
          const uint64_t bigEndian = __builtin_bswap64(codes[i]);
          std::memcpy(key.data() + i * cap, &bigEndian, cap);
        } else {
          for (size_t k = 0; k < cap; ++k) {
            key[i * cap + k] = static_cast<char>(codes[i] >> (8 * (BallStack::PACKED_BALLS - 1 - k)));
          }
        }
      }
      return key;
    }
  }

  bool wide = false;
  for (const TubeData& t : allTubes) {
    for (int32_t c : t.colorInfos) wide = wide || c > kByteColorLimit || c < 0;
  }
  // Colour 254 is stored as 255, the largest byte; 255 would wrap to 0 and look like an empty
  // slot. Moves only shift balls between bottles, so the width chosen stays the same throughout a
  // search.
  const size_t width = wide ? sizeof(int32_t) : 1;
  const size_t segment = cap * width;
  std::string raw(n * segment, '\0');
  for (size_t i = 0; i < n; ++i) {
    const BallStack& balls = allTubes[i].colorInfos;
    char* out = raw.data() + i * segment;
    for (size_t k = 0; k < balls.size() && k < cap; ++k) {
      if (wide) {
        // Big-endian with the sign bit flipped keeps the byte order equal to the value order.
        const uint32_t v = static_cast<uint32_t>(balls[k]) ^ 0x80000000u;
        for (size_t b = 0; b < 4; ++b) out[k * 4 + b] = static_cast<char>((v >> (24 - 8 * b)) & 0xFF);
      } else {
        out[k] = static_cast<char>(balls[k] + 1);
      }
    }
  }
  // Sorts indexes instead of the segments themselves. Equal segments may land in either order,
  // since their bytes are the same and the key does not change.
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return std::memcmp(raw.data() + a * segment, raw.data() + b * segment, segment) < 0;
  });
  std::string key;
  key.reserve(raw.size());
  for (uint32_t i : order) key.append(raw, i * segment, segment);
  return key;
}
