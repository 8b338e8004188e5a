#pragma once
// The 1010 shape catalogue and collection table, and every lookup over them. The tables are
// fixed at build time and never change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "block1010/core/Coords.h"
#include "block1010/core/RandomRange.h"
#include "block1010/core/Shape1010Info.h"
#include "block1010/core/UnlockCondition.h"

struct Shape1010Utils {
  static constexpr size_t SHAPE_DEFINE_COUNT = 95;
  static constexpr size_t SHAPE_COLLECTION_COUNT = 20;
  // Every shape, fixed ones first, then each rotatable group with its members in turn order.
  static const std::array<Shape1010Info, SHAPE_DEFINE_COUNT>& SHAPE_DEFINE;
  // The collectable groups and their quests, in the order of the quest list.
  static const std::array<UnlockCondition, SHAPE_COLLECTION_COUNT>& SHAPE_COLLECTION;

  static constexpr std::string_view NO_MATCH_AFTER_ROTATION = "No match shape after rotation!";

  // The entry with this id; nullptr when there is none.
  static const Shape1010Info* FindShapeInfo(int32_t sid);
  // The entry with this id; the first entry of the catalogue (shape 1) when there is none.
  static const Shape1010Info& GetShapeInfo(int32_t sid);

  // A shape for a new tray slot: every fixed entry and every entry of an unlocked group has
  // the same chance; the board is not looked at.
  static const Shape1010Info& GetRandomShape(std::span<const int32_t> unlockedGroups, const RandomRange& random);
  // A uniformly random member of `gid`; the first catalogue entry when the group is unknown.
  static const Shape1010Info& GetRandomShapeOfGroup(int32_t gid, const RandomRange& random);
  // The first member of `gid` in catalogue order; the first catalogue entry when there is none.
  static const Shape1010Info& GetFirstShapeOfGroup(int32_t gid);
  // All members of `gid` in catalogue order (a new list).
  static std::vector<Shape1010Info> GetShapesOfGroup(int32_t gid);
  // The same members as a view into the catalogue (a group's members stand together there);
  // empty when the group is unknown.
  static std::span<const Shape1010Info> GetGroupMembers(int32_t gid);

  static bool IsShapeGroupUnlocked(int32_t gid, std::span<const int32_t> unlockedGroups);
  // The groups of the collection table, in table order.
  static std::vector<int32_t> GetShapeGroupList2Unlock();
  // The collection entry of `gid`; the first entry (group 1100) when there is none.
  static const UnlockCondition& GetUnlockCondition(int32_t gid);

  // Orders cells by row, then by column, ascending: -1, 0 or 1.
  static int CompareCoords(const Coords& p1, const Coords& p2);
  // Same cells, whatever their order.
  static bool IsSameList(std::span<const Coords> list1, std::span<const Coords> list2);

  // The member of `groupId` whose cells are exactly the set `coordsArr`; nullptr when none is
  // (NO_MATCH_AFTER_ROTATION: the catalogue cannot produce it).
  static const Shape1010Info* GetShapeByCoords(int32_t groupId, std::span<const Coords> coordsArr);
  // The clockwise quarter-turn of a shape's cells: (r, c) becomes (largest column - c, r), which
  // keeps the cells anchored at row 0 and column 0.
  static CoordsList TurnClockwise(const Shape1010Info& shape);
  // The member of the shape's group that its clockwise quarter-turn gives; nullptr as above.
  static const Shape1010Info* GetRotatedShape(const Shape1010Info& shape);
};
