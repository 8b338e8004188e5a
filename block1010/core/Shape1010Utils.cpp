/*
 * Finds shapes and collection entries by scanning the two constant tables. A random shape takes
 * two draws, a group ticket and then a member; a rotation turns the cells and searches the group
 * for the resulting set. The group lookups rest on GetGroupMembers, which treats a group as one
 * unbroken run, so its entries must stay adjacent in SHAPE_DEFINE. On a miss, lookups returning a
 * reference fall back to the first entry of their table, while those returning a pointer give
 * nullptr.
 */
#include "block1010/core/Shape1010Utils.h"

#include <algorithm>
#include <utility>

namespace {

bool CoordsLess(const Coords& a, const Coords& b) { return Shape1010Utils::CompareCoords(a, b) < 0; }

std::vector<Coords> SortedCopy(std::span<const Coords> cells) {
  std::vector<Coords> sorted(cells.begin(), cells.end());
  std::sort(sorted.begin(), sorted.end(), CoordsLess);
  return sorted;
}

// The same for a shape's cells (nine at most), on the stack: an insertion sort.
CoordsList SortedCells(std::span<const Coords> cells) {
  // Each new cell sinks past the larger ones before it, so the list is sorted after every pass.
  // The input must not exceed CAPACITY, or push_back aborts.
  CoordsList sorted;
  for (const Coords& c : cells) {
    sorted.push_back(c);
    for (size_t i = sorted.size() - 1; i > 0 && CoordsLess(sorted[i], sorted[i - 1]); --i) std::swap(sorted[i], sorted[i - 1]);
  }
  return sorted;
}

// Passing both end iterators makes lists of different length unequal instead of reading past the
// shorter one.
bool SameCells(const CoordsList& a, const CoordsList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

}  // namespace

const Shape1010Info* Shape1010Utils::FindShapeInfo(int32_t sid) {
  for (const Shape1010Info& info : SHAPE_DEFINE) {
    if (info.shapeID == sid) return &info;
  }
  return nullptr;
}

const Shape1010Info& Shape1010Utils::GetShapeInfo(int32_t sid) {
  const Shape1010Info* info = FindShapeInfo(sid);
  return info != nullptr ? *info : SHAPE_DEFINE.front();
}

const Shape1010Info& Shape1010Utils::GetRandomShape(std::span<const int32_t> unlockedGroups, const RandomRange& random) {
  // One ticket per eligible entry, naming its group: a group of four members holds four
  // tickets, so after the uniform member pick below every eligible entry is equally likely.
  std::array<int32_t, SHAPE_DEFINE_COUNT> tickets{};
  int count = 0;
  int32_t group = 0;
  bool eligible = false;
  for (const Shape1010Info& info : SHAPE_DEFINE) {
    // The count test forces a decision on the first entry, whose group might equal the initial 0.
    // Until a ticket exists it only repeats a decision, which does no harm.
    if (count == 0 || info.groupID != group) {  // members stand together: decide once per group
      group = info.groupID;
      // Fixed shapes qualify without being unlocked, so an empty unlock list still leaves them to
      // draw from.
      eligible = !info.rotatable || IsShapeGroupUnlocked(group, unlockedGroups);
    }
    // At most one ticket per catalogue entry, so the array cannot overflow.
    if (eligible) tickets[static_cast<size_t>(count++)] = group;
  }
  // With 10 tickets, 4 of them for one group, each of its members has a chance of 4/10 x 1/4 =
  // 1/10, the same as a lone shape. DrawIndex does not call the source for a single choice, so the
  // number of random values used depends on the group drawn.
  return GetRandomShapeOfGroup(tickets[static_cast<size_t>(DrawIndex(random, count))], random);
}

const Shape1010Info& Shape1010Utils::GetRandomShapeOfGroup(int32_t gid, const RandomRange& random) {
  std::span<const Shape1010Info> members = GetGroupMembers(gid);
  if (members.empty()) return SHAPE_DEFINE.front();
  return members[static_cast<size_t>(DrawIndex(random, static_cast<int>(members.size())))];
}

const Shape1010Info& Shape1010Utils::GetFirstShapeOfGroup(int32_t gid) {
  std::span<const Shape1010Info> members = GetGroupMembers(gid);
  return members.empty() ? SHAPE_DEFINE.front() : members.front();
}

std::vector<Shape1010Info> Shape1010Utils::GetShapesOfGroup(int32_t gid) {
  std::span<const Shape1010Info> members = GetGroupMembers(gid);
  return {members.begin(), members.end()};
}

std::span<const Shape1010Info> Shape1010Utils::GetGroupMembers(int32_t gid) {
  auto first = std::find_if(SHAPE_DEFINE.begin(), SHAPE_DEFINE.end(),
                            [gid](const Shape1010Info& info) { return info.groupID == gid; });
  // Starts at the first member and stops at the next other group. For an unknown group both
  // searches end at the table's end, which gives an empty span.
  auto last = std::find_if(first, SHAPE_DEFINE.end(), [gid](const Shape1010Info& info) { return info.groupID != gid; });
  return {first, last};
}

bool Shape1010Utils::IsShapeGroupUnlocked(int32_t gid, std::span<const int32_t> unlockedGroups) {
  return std::find(unlockedGroups.begin(), unlockedGroups.end(), gid) != unlockedGroups.end();
}

std::vector<int32_t> Shape1010Utils::GetShapeGroupList2Unlock() {
  std::vector<int32_t> groups;
  groups.reserve(SHAPE_COLLECTION.size());
  for (const UnlockCondition& condition : SHAPE_COLLECTION) groups.push_back(condition.shapeGid);
  return groups;
}

const UnlockCondition& Shape1010Utils::GetUnlockCondition(int32_t gid) {
  for (const UnlockCondition& condition : SHAPE_COLLECTION) {
    if (condition.shapeGid == gid) return condition;
  }
  return SHAPE_COLLECTION.front();
}

int Shape1010Utils::CompareCoords(const Coords& p1, const Coords& p2) {
  if (p1.row != p2.row) return p1.row < p2.row ? -1 : 1;
  if (p1.col != p2.col) return p1.col < p2.col ? -1 : 1;
  return 0;
}

bool Shape1010Utils::IsSameList(std::span<const Coords> list1, std::span<const Coords> list2) {
  // Sorting keeps duplicates, so (0,0),(0,0) differs from (0,0),(0,1); the size test spares both
  // copies when the lengths differ.
  return list1.size() == list2.size() && SortedCopy(list1) == SortedCopy(list2);
}

const Shape1010Info* Shape1010Utils::GetShapeByCoords(int32_t groupId, std::span<const Coords> coordsArr) {
  // Compared as sorted copies: the catalogue keeps the cell order its blocks are created in.
  if (coordsArr.size() > CoordsList::CAPACITY) return nullptr;
  // The size check above keeps SortedCells within its capacity.
  const CoordsList wanted = SortedCells(coordsArr);
  for (const Shape1010Info& info : GetGroupMembers(groupId)) {
    // Positions are compared as they are, without shifting, so the wanted cells must already be
    // anchored at row 0 and column 0.
    if (info.coordsList.size() == wanted.size() && SameCells(SortedCells(info.coordsList.span()), wanted)) return &info;
  }
  return nullptr;
}

CoordsList Shape1010Utils::TurnClockwise(const Shape1010Info& shape) {
  const int32_t maxCol = shape.MaxCol();
  CoordsList turned;
  // The corner (0,0),(0,1),(1,0) has largest column 1 and becomes (1,0),(0,0),(1,1). The cells
  // come out in the old creation order, not that of the matching catalogue entry, hence the lookup
  // by set.
  for (const Coords& c : shape.coordsList) turned.push_back(Coords(maxCol - c.col, c.row));
  return turned;
}

const Shape1010Info* Shape1010Utils::GetRotatedShape(const Shape1010Info& shape) {
  // The result points into the catalogue, so it carries that entry's own id and cell order rather
  // than the turned list.
  return GetShapeByCoords(shape.groupID, TurnClockwise(shape).span());
}
