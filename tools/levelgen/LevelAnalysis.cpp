#include "tools/levelgen/LevelAnalysis.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>

namespace levelgen {

std::vector<std::vector<int32_t>> Tubes(const SortLevelInfo& info) {
  std::vector<std::vector<int32_t>> tubes(static_cast<size_t>(std::max(info.bottleCount, 0)));
  for (int32_t b = 0; b < info.bottleCount; ++b) {
    for (int32_t k = 0; k < info.capacity; ++k) {
      const size_t i = static_cast<size_t>(b * info.capacity + k);
      if (i < info.colorInfo.size() && info.colorInfo[i] != SortLevelInfo::EMPTY_SLOT) {
        tubes[static_cast<size_t>(b)].push_back(info.colorInfo[i]);
      }
    }
  }
  return tubes;
}

int32_t EmptyBottles(const SortLevelInfo& info) {
  int32_t n = 0;
  for (const auto& t : Tubes(info)) n += t.empty() ? 1 : 0;
  return n;
}

int32_t ColorCount(const SortLevelInfo& info) {
  std::set<int32_t> colors;
  for (const auto& t : Tubes(info)) colors.insert(t.begin(), t.end());
  return static_cast<int32_t>(colors.size());
}

namespace {
bool MonoFull(const std::vector<int32_t>& t, int32_t capacity) {
  return static_cast<int32_t>(t.size()) == capacity && std::all_of(t.begin(), t.end(), [&](int32_t c) { return c == t[0]; });
}
}  // namespace

bool HasSolvedBottle(const SortLevelInfo& info) {
  for (const auto& t : Tubes(info)) {
    if (MonoFull(t, info.capacity)) return true;
  }
  return false;
}

bool IsSolvedLayout(const std::vector<std::vector<int32_t>>& tubes, int32_t capacity) {
  return std::all_of(tubes.begin(), tubes.end(), [&](const std::vector<int32_t>& t) { return t.empty() || MonoFull(t, capacity); });
}

double Tangle(const SortLevelInfo& info) {
  int64_t pairs = 0, differing = 0;
  for (const auto& t : Tubes(info)) {
    for (size_t k = 1; k < t.size(); ++k) {
      ++pairs;
      differing += t[k] != t[k - 1] ? 1 : 0;
    }
  }
  return pairs == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(pairs);
}

// ---- Canonical form -------------------------------------------------------------------

std::optional<std::string> CanonicalForm(const SortLevelInfo& info, int64_t maxOrders) {
  // The filled bottles with their colours numbered densely from 0; empty bottles only count.
  std::vector<std::vector<int32_t>> tubes;
  int32_t empties = 0;
  std::map<int32_t, int32_t> dense;
  for (auto& t : Tubes(info)) {
    if (t.empty()) {
      ++empties;
      continue;
    }
    for (int32_t& c : t) c = dense.emplace(c, static_cast<int32_t>(dense.size())).first->second;
    tubes.push_back(std::move(t));
  }
  const size_t colors = dense.size();

  // Refine colour classes by where a colour sits: in which kinds of bottle and at which
  // heights, until no class splits further. A class number is the rank of its signature
  // among all signatures, so it does not depend on the colour ids.
  std::vector<int32_t> cls(colors, 0);
  size_t classCount = colors == 0 ? 0 : 1;
  while (true) {
    std::vector<std::string> tubeSig(tubes.size());
    for (size_t i = 0; i < tubes.size(); ++i) {
      for (int32_t c : tubes[i]) tubeSig[i] += static_cast<char>('A' + cls[static_cast<size_t>(c)]);
    }
    std::vector<std::vector<std::string>> occurrences(colors);
    for (size_t i = 0; i < tubes.size(); ++i) {
      for (size_t k = 0; k < tubes[i].size(); ++k) {
        occurrences[static_cast<size_t>(tubes[i][k])].push_back(tubeSig[i] + '@' + static_cast<char>('0' + k));
      }
    }
    std::vector<std::string> signature(colors);
    for (size_t c = 0; c < colors; ++c) {
      std::sort(occurrences[c].begin(), occurrences[c].end());
      signature[c] = static_cast<char>('A' + cls[c]);
      for (const std::string& o : occurrences[c]) {
        signature[c] += '|';
        signature[c] += o;
      }
    }
    std::vector<std::string> distinct = signature;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t c = 0; c < colors; ++c) {
      cls[c] = static_cast<int32_t>(std::lower_bound(distinct.begin(), distinct.end(), signature[c]) - distinct.begin());
    }
    if (distinct.size() == classCount) break;
    classCount = distinct.size();
  }

  // Colours still alike are tried in every order; the smallest text wins.
  std::vector<std::vector<int32_t>> groups(classCount);
  for (size_t c = 0; c < colors; ++c) groups[static_cast<size_t>(cls[c])].push_back(static_cast<int32_t>(c));
  int64_t orders = 1;
  for (const auto& g : groups) {
    for (size_t k = 2; k <= g.size(); ++k) {
      orders *= static_cast<int64_t>(k);
      if (orders > maxOrders) return std::nullopt;
    }
  }

  const std::string prefix = std::to_string(info.capacity) + "|" + std::to_string(empties) + "|";
  std::optional<std::string> best;
  std::vector<int32_t> label(colors);
  std::vector<std::string> texts(tubes.size());
  while (true) {
    int32_t next = 0;
    for (const auto& g : groups) {
      for (int32_t c : g) label[static_cast<size_t>(c)] = next++;
    }
    for (size_t i = 0; i < tubes.size(); ++i) {
      texts[i].clear();
      for (int32_t c : tubes[i]) {
        texts[i] += std::to_string(label[static_cast<size_t>(c)]);
        texts[i] += '.';
      }
    }
    std::sort(texts.begin(), texts.end());
    std::string form = prefix;
    for (const auto& t : texts) {
      form += t;
      form += '/';
    }
    if (!best || form < *best) best = std::move(form);

    // Next combination of orders, like an odometer over the groups.
    size_t gi = 0;
    for (; gi < groups.size(); ++gi) {
      if (std::next_permutation(groups[gi].begin(), groups[gi].end())) break;
    }
    if (gi == groups.size()) break;
  }
  return best;
}

// ---- Lower bound and shortest solution --------------------------------------------------

namespace {

// A position for the shortest-path search: one number per bottle, one byte per slot
// (colour number + 1, 0 when empty) with the bottom slot in the most significant byte, the
// bottles sorted so that bottle order does not count.
constexpr int32_t kPackedSlots = 8;
using Position = std::vector<uint64_t>;

int32_t SlotOf(uint64_t code, int32_t k) { return static_cast<int32_t>((code >> (8 * (kPackedSlots - 1 - k))) & 0xFF); }
uint64_t WithSlot(uint64_t code, int32_t k, int32_t value) {
  const int shift = 8 * (kPackedSlots - 1 - k);
  return (code & ~(uint64_t{0xFF} << shift)) | (static_cast<uint64_t>(value) << shift);
}
int32_t CountOf(uint64_t code) {
  int32_t n = 0;
  while (n < kPackedSlots && SlotOf(code, n) != 0) ++n;
  return n;
}

std::string KeyOf(const Position& p) {
  std::string key(p.size() * sizeof(uint64_t), '\0');
  std::memcpy(key.data(), p.data(), key.size());
  return key;
}

int32_t LowerBoundOf(const Position& p, int32_t colors) {
  int32_t bound = 0;
  std::vector<int32_t> sum(static_cast<size_t>(colors + 1)), most(static_cast<size_t>(colors + 1));
  for (uint64_t code : p) {
    const int32_t n = CountOf(code);
    if (n == 0) continue;
    const int32_t bottom = SlotOf(code, 0);
    int32_t run = 1;
    while (run < n && SlotOf(code, run) == bottom) ++run;
    bound += n - run;
    sum[static_cast<size_t>(bottom)] += run;
    most[static_cast<size_t>(bottom)] = std::max(most[static_cast<size_t>(bottom)], run);
  }
  for (int32_t c = 1; c <= colors; ++c) bound += sum[static_cast<size_t>(c)] - most[static_cast<size_t>(c)];
  return bound;
}

// The level as a position, colours renumbered densely from 1; nullopt when its bottles are
// too tall to pack.
std::optional<Position> PositionOf(const SortLevelInfo& info, int32_t* colors) {
  if (info.capacity > kPackedSlots) return std::nullopt;
  std::map<int32_t, int32_t> dense;
  const auto tubes = Tubes(info);
  for (const auto& t : tubes) {
    for (int32_t c : t) dense.emplace(c, 0);
  }
  int32_t next = 1;
  for (auto& entry : dense) entry.second = next++;
  *colors = next - 1;
  Position p;
  for (const auto& t : tubes) {
    uint64_t code = 0;
    for (size_t k = 0; k < t.size(); ++k) code = WithSlot(code, static_cast<int32_t>(k), dense[t[k]]);
    p.push_back(code);
  }
  std::sort(p.begin(), p.end());
  return p;
}

}  // namespace

int32_t MovesLowerBound(const SortLevelInfo& info) {
  int32_t colors = 0;
  const std::optional<Position> p = PositionOf(info, &colors);
  if (!p) return 0;
  return LowerBoundOf(*p, colors);
}

std::optional<int32_t> ShortestSolution(const SortLevelInfo& info, int64_t maxExpanded) {
  int32_t colors = 0;
  const std::optional<Position> start = PositionOf(info, &colors);
  if (!start) return std::nullopt;
  const int32_t cap = info.capacity;

  auto solved = [&](const Position& p) {
    for (uint64_t code : p) {
      const int32_t n = CountOf(code);
      if (n == 0) continue;
      if (n != cap) return false;
      for (int32_t k = 1; k < n; ++k) {
        if (SlotOf(code, k) != SlotOf(code, 0)) return false;
      }
    }
    return true;
  };

  // The bound drops by at most one per move, so the first time a position is taken from the
  // queue its distance is final. The queue refers to the keys held by `best`, whose nodes
  // stay put, so every position is stored once.
  struct Entry {
    int32_t f;
    int32_t g;
    const std::string* key;
  };
  auto worse = [](const Entry& a, const Entry& b) { return a.f != b.f ? a.f > b.f : a.g < b.g; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(worse)> open(worse);
  std::unordered_map<std::string, int32_t> best;
  const size_t n = start->size();
  auto inserted = best.emplace(KeyOf(*start), 0).first;
  open.push({LowerBoundOf(*start, colors), 0, &inserted->first});
  int64_t expanded = 0;
  Position p(n);
  std::vector<int32_t> count(n);
  while (!open.empty()) {
    const Entry e = open.top();
    open.pop();
    if (best.find(*e.key)->second < e.g) continue;
    std::memcpy(p.data(), e.key->data(), n * sizeof(uint64_t));
    if (solved(p)) return e.g;
    if (++expanded > maxExpanded) return std::nullopt;

    for (size_t b = 0; b < n; ++b) count[b] = CountOf(p[b]);
    for (size_t src = 0; src < n; ++src) {
      const int32_t ns = count[src];
      if (ns == 0) continue;
      const int32_t color = SlotOf(p[src], ns - 1);
      bool complete = ns == cap;
      for (int32_t k = 0; complete && k < ns; ++k) complete = SlotOf(p[src], k) == color;
      if (complete) continue;  // a complete bottle cannot be picked up
      bool triedEmpty = false;
      for (size_t dst = 0; dst < n; ++dst) {
        if (dst == src) continue;
        const int32_t nd = count[dst];
        if (nd == cap) continue;
        if (nd == 0) {
          // Empty bottles are all alike: one of them is enough.
          if (triedEmpty) continue;
          triedEmpty = true;
        } else if (SlotOf(p[dst], nd - 1) != color) {
          continue;
        }
        Position next = p;
        next[src] = WithSlot(next[src], ns - 1, 0);
        next[dst] = WithSlot(next[dst], nd, color);
        std::sort(next.begin(), next.end());
        const int32_t g = e.g + 1;
        auto [it, isNew] = best.emplace(KeyOf(next), g);
        if (!isNew) {
          if (it->second <= g) continue;
          it->second = g;
        }
        open.push({g + LowerBoundOf(next, colors), g, &it->first});
      }
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
