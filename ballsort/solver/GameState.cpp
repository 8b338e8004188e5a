#include "ballsort/solver/GameState.h"

#include <algorithm>
#include <cstring>

GameState::GameState(const SortLevelInfo& levelInfo) : capacity(levelInfo.capacity) {
  std::vector<int32_t> slots = levelInfo.colorInfo;
  const size_t total = static_cast<size_t>(levelInfo.capacity) * static_cast<size_t>(std::max(levelInfo.bottleCount, 0));
  if (slots.size() < total) slots.resize(total, SortLevelInfo::EMPTY_SLOT);
  allTubes.reserve(static_cast<size_t>(std::max(levelInfo.bottleCount, 0)));
  for (int32_t i = 0; i < levelInfo.bottleCount; ++i) {
    std::vector<int32_t> balls;
    for (int32_t k = 0; k < capacity; ++k) {
      const int32_t v = slots[static_cast<size_t>(i * capacity + k)];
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
  std::vector<MoveDef> moves;
  const size_t n = allTubes.size();
  for (size_t si = 0; si < n; ++si) {
    const TubeData& s = allTubes[si];
    if (!s.CanBeSource()) continue;
    for (size_t di = 0; di < n; ++di) {
      if (di == si) continue;
      const TubeData& d = allTubes[di];
      if (d.IsFull()) continue;
      const int32_t a = CheckMoveHeight(s, d);
      if (a <= 0) continue;
      int32_t priority = 0;
      if (d.GetTopColorHeight() + a == capacity) {
        priority = a <= d.Count() ? PRIORITY_COMPLETES : PRIORITY_COMPLETES_FROM_LARGER;
      } else if (d.MonoColor()) {
        if (!s.MonoColor()) {
          priority = PRIORITY_ONTO_MONO;
        } else {
          priority = a <= d.Count() ? PRIORITY_MERGES_MONO : PRIORITY_MONO_ONTO_SMALLER;
        }
      } else {
        priority = a == s.GetTopColorHeight() ? PRIORITY_WHOLE_RUN : PRIORITY_SPLITS_RUN;
      }
      moves.emplace_back(static_cast<int32_t>(si), static_cast<int32_t>(di), s.GetTopColor(), 1, priority);
    }
  }
  std::stable_sort(moves.begin(), moves.end(),
                   [](const MoveDef& a, const MoveDef& b) { return MovePriority(a, b) < 0; });
  return moves;
}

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
  // four bytes otherwise; all positions of one search use the same width.
  constexpr int32_t kByteColorLimit = 254;
  bool wide = false;
  for (const TubeData& t : allTubes) {
    for (int32_t c : t.colorInfos) wide = wide || c > kByteColorLimit || c < 0;
  }
  const size_t width = wide ? sizeof(int32_t) : 1;
  const size_t segment = static_cast<size_t>(capacity) * width;
  const size_t n = allTubes.size();

  std::string raw(n * segment, '\0');
  for (size_t i = 0; i < n; ++i) {
    const TubeData& t = allTubes[i];
    char* out = raw.data() + i * segment;
    for (size_t k = 0; k < t.colorInfos.size() && k < static_cast<size_t>(capacity); ++k) {
      if (wide) {
        // Big-endian with the sign bit flipped keeps the byte order equal to the value order.
        const uint32_t v = static_cast<uint32_t>(t.colorInfos[k]) ^ 0x80000000u;
        for (size_t b = 0; b < 4; ++b) out[k * 4 + b] = static_cast<char>((v >> (24 - 8 * b)) & 0xFF);
      } else {
        out[k] = static_cast<char>(t.colorInfos[k] + 1);
      }
    }
  }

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
