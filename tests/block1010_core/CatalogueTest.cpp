// The shape catalogue, the collection table and the lookups over them, and the board geometry.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "block1010/core/LineOfBoard.h"
#include "block1010/core/Shape1010Utils.h"
#include "block1010/core/Utils1010.h"
#include "TestRandom.h"

namespace {

std::vector<int32_t> Ids(const std::vector<Shape1010Info>& shapes) {
  std::vector<int32_t> ids;
  for (const Shape1010Info& s : shapes) ids.push_back(s.shapeID);
  return ids;
}

}  // namespace

TEST(ShapeCatalogue, HoldsNineteenFixedShapesAndTheRotatableGroups) {
  // The 95 entries are 19 fixed and 76 rotatable ones. With 25 groups of two or four members, that
  // makes 13 groups of four and 12 of two (52 + 24 = 76).
  ASSERT_EQ(Shape1010Utils::SHAPE_DEFINE.size(), 95u);
  int fixed = 0;
  std::set<int32_t> groups;
  for (const Shape1010Info& s : Shape1010Utils::SHAPE_DEFINE) {
    if (!s.rotatable) {
      ++fixed;
      EXPECT_EQ(s.shapeID, fixed) << "fixed shapes are 1 to 19 in order";
    } else {
      groups.insert(s.groupID);
      // Integer division drops the last two digits: 1203 / 100 * 100 = 1200. The remainder, here
      // 3, is the member's number within its group, counted from 1.
      EXPECT_EQ(s.shapeID / 100 * 100, s.groupID) << s.shapeID;
    }
  }
  EXPECT_EQ(fixed, 19);
  EXPECT_EQ(groups.size(), 25u);
  EXPECT_FALSE(groups.contains(3000));
}

TEST(ShapeCatalogue, CollectionTableNamesTwentyRotatableGroupsInQuestOrder) {
  ASSERT_EQ(Shape1010Utils::SHAPE_COLLECTION.size(), 20u);
  const std::vector<int32_t> expected{1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 2200, 2300,
                                      2500, 2700, 2800, 2900, 3100, 3200, 3300, 3400, 3500, 3600};
  EXPECT_EQ(Shape1010Utils::GetShapeGroupList2Unlock(), expected);
  for (int32_t gid : expected) {
    // An unknown group falls back to shape 1, which is fixed, so this also fails when the table
    // names a group the catalogue lacks.
    EXPECT_TRUE(Shape1010Utils::GetFirstShapeOfGroup(gid).rotatable) << gid;
  }
  const UnlockCondition& score = Shape1010Utils::GetUnlockCondition(2900);
  EXPECT_EQ(score.conditionID, UnlockType::GET_SCORE);
  EXPECT_EQ(score.valueNeed, 50000);
}

TEST(ShapeCatalogue, EveryRotationFamilyIsClosed) {
  for (const Shape1010Info& shape : Shape1010Utils::SHAPE_DEFINE) {
    if (!shape.rotatable) continue;
    const std::span<const Shape1010Info> members = Shape1010Utils::GetGroupMembers(shape.groupID);
    ASSERT_TRUE(members.size() == 2 || members.size() == 4) << shape.groupID;
    // Zero-based place in the group: 1104 gives 3, and the expected next id is 1100 + 1 + (3 + 1)
    // % 4 = 1101.
    const int32_t index = shape.shapeID - shape.groupID - 1;
    const Shape1010Info* turned = &shape;
    // Takes one turn per member, so the last turn must land on the start again: 1801, 1802, 1801
    // for a pair.
    for (size_t t = 1; t <= members.size(); ++t) {
      turned = Shape1010Utils::GetRotatedShape(*turned);
      // A missing turn comes back as null; the ASSERT has to stop here because the next checks and
      // the next turn dereference the result.
      ASSERT_NE(turned, nullptr) << "turn " << t << " from " << shape.shapeID;
      EXPECT_EQ(turned->groupID, shape.groupID);
      if (t == 1) {
        EXPECT_EQ(turned->shapeID, shape.groupID + 1 + (index + 1) % static_cast<int32_t>(members.size()))
            << "one turn of " << shape.shapeID << " is the next member";
      }
    }
    EXPECT_EQ(turned->shapeID, shape.shapeID) << "a full set of turns returns " << shape.shapeID;
  }
  EXPECT_EQ(Shape1010Utils::GetRotatedShape(Shape1010Utils::GetShapeInfo(1104))->shapeID, 1101);
  EXPECT_EQ(Shape1010Utils::GetRotatedShape(Shape1010Utils::GetShapeInfo(1802))->shapeID, 1801);
}

TEST(ShapeCatalogue, CellLookupMatchesTheSetWhateverTheOrder) {
  const Shape1010Info* shape = Shape1010Utils::GetShapeByCoords(2400, std::vector<Coords>{{0, 2}, {1, 1}, {2, 0}});
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shapeID, 2401);
  // The entry keeps its own order: its blocks are still created from (2,0).
  EXPECT_EQ(shape->coordsList[0], Coords(2, 0));

  // A miss gives null here, unlike GetShapeInfo, which falls back to an entry, so callers have to
  // test the pointer.
  EXPECT_EQ(Shape1010Utils::GetShapeByCoords(1100, std::vector<Coords>{{0, 0}}), nullptr);
  EXPECT_EQ(Shape1010Utils::GetShapeByCoords(1200, std::vector<Coords>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}), nullptr)
      << "the cells of 1101 belong to another group";
  EXPECT_TRUE(Shape1010Utils::IsSameList(std::vector<Coords>{{0, 1}, {0, 0}}, std::vector<Coords>{{0, 0}, {0, 1}}));
  EXPECT_FALSE(Shape1010Utils::IsSameList(std::vector<Coords>{{0, 0}}, std::vector<Coords>{{0, 0}, {0, 1}}));
}

TEST(ShapeLookups, UnknownIdsFallBackToTheFirstEntry) {
  SeededRandom random(1);
  EXPECT_EQ(Shape1010Utils::GetShapeInfo(1203).shapeID, 1203);
  EXPECT_EQ(Shape1010Utils::GetShapeInfo(9999).shapeID, 1);
  // GetShapeInfo hides a wrong id behind a usable entry; FindShapeInfo is the lookup that tells an
  // unknown id apart from shape 1.
  EXPECT_EQ(Shape1010Utils::FindShapeInfo(9999), nullptr);
  EXPECT_EQ(Shape1010Utils::GetFirstShapeOfGroup(1200).shapeID, 1201);
  EXPECT_EQ(Shape1010Utils::GetFirstShapeOfGroup(3000).shapeID, 1);
  EXPECT_EQ(Shape1010Utils::GetRandomShapeOfGroup(3000, random.AsRange()).shapeID, 1);
  EXPECT_EQ(Ids(Shape1010Utils::GetShapesOfGroup(1100)), (std::vector<int32_t>{1101, 1102, 1103, 1104}));
  EXPECT_EQ(Ids(Shape1010Utils::GetShapesOfGroup(5)), (std::vector<int32_t>{5}));
  EXPECT_TRUE(Shape1010Utils::GetShapesOfGroup(3000).empty());
  // 1900 exists in the catalogue but has no row in the collection table, so the first row, 1100,
  // answers for it.
  const UnlockCondition& fallback = Shape1010Utils::GetUnlockCondition(1900);
  EXPECT_EQ(fallback.shapeGid, 1100);
  EXPECT_EQ(fallback.conditionID, UnlockType::FIRST_PLAY);
  EXPECT_EQ(fallback.valueNeed, 1);
}

// Walks every answer the random source can give and adds up the exact chance of each shape.
TEST(RandomShape, EveryEligibleEntryIsEquallyLikely) {
  struct Case {
    // Any group listed counts, collectable or not.
    std::vector<int32_t> unlocked;
    // The 19 fixed shapes plus the members of the unlocked groups: 1100 adds four (23), then 1800
    // and 1900 add two each (27).
    size_t eligible;
  };
  for (const Case& c : {Case{{}, 19}, Case{{1100}, 23}, Case{{1100, 1800, 1900}, 27}}) {
    ScriptedRandom script;
    // A trial draw whose result does not matter: it is made to read the exclusive upper bound of
    // the first question, which is the number of tickets.
    script.Queue({0, 0});
    Shape1010Utils::GetRandomShape(c.unlocked, script.AsRange());
    const int tickets = script.Asked().front().second;
    ASSERT_EQ(static_cast<size_t>(tickets), c.eligible);

    std::map<int32_t, double> chance;
    for (int i = 0; i < tickets; ++i) {
      script.ClearAsked();
      script.Queue({i, 0});
      Shape1010Utils::GetRandomShape(c.unlocked, script.AsRange());
      const int members = script.Asked().back().second;
      for (int j = 0; j < members; ++j) {
        script.Queue({i, j});
        // Each path weighs 1 / tickets / members. With 23 tickets, four that lead to a group of
        // four give each of its members 4 * 1/23/4 = 1/23, the same as a fixed shape with one
        // ticket.
        chance[Shape1010Utils::GetRandomShape(c.unlocked, script.AsRange()).shapeID] += 1.0 / tickets / members;
      }
    }
    // The loop below visits just the shapes that were drawn, so this count is what catches an
    // eligible shape with no chance at all.
    ASSERT_EQ(chance.size(), c.eligible);
    for (const auto& [id, p] : chance) {
      const Shape1010Info& shape = Shape1010Utils::GetShapeInfo(id);
      EXPECT_TRUE(!shape.rotatable || Shape1010Utils::IsShapeGroupUnlocked(shape.groupID, c.unlocked)) << id;
      EXPECT_NEAR(p, 1.0 / static_cast<double>(c.eligible), 1e-12) << id;
    }
  }
}

TEST(BoardGeometry, CellsSlotsAndNames) {
  EXPECT_FALSE(Utils1010::IsGridValid(-1, 0));
  EXPECT_FALSE(Utils1010::IsGridValid(10, 0));
  EXPECT_FALSE(Utils1010::IsGridValid(0, 10));
  EXPECT_TRUE(Utils1010::IsGridValid(Coords(9, 9)));
  EXPECT_FLOAT_EQ(Utils1010::GetBlockPos(0, 0).x, -472.5f);
  EXPECT_FLOAT_EQ(Utils1010::GetBlockPos(0, 0).y, -472.5f);
  EXPECT_FLOAT_EQ(Utils1010::GetBlockPos(Coords(9, 9)).x, 472.5f);
  // The row sets y and the column sets x, 105 units per cell from the board's centre: (7 - 4.5) *
  // 105 = 262.5 and (2 - 4.5) * 105 = -262.5. Swapped arguments would flip both signs.
  EXPECT_FLOAT_EQ(Utils1010::GetBlockPos(2, 7).x, 262.5f);
  EXPECT_FLOAT_EQ(Utils1010::GetBlockPos(2, 7).y, -262.5f);
  EXPECT_FLOAT_EQ(Utils1010::GetShapeByIndex(0).x, -330.0f);
  EXPECT_FLOAT_EQ(Utils1010::GetShapeByIndex(1).x, 0.0f);
  EXPECT_FLOAT_EQ(Utils1010::GetShapeByIndex(2).x, 330.0f);
  EXPECT_EQ(Utils1010::GetGridName(3, 7), "3_7");
  EXPECT_EQ(Coords(3, 7).ToString(), "3,7");
  EXPECT_TRUE(Coords(0, 0).IsZero());
  EXPECT_FALSE(Coords(0, 1).IsZero());

  const LineOfBoard column(LineDirection::LINE_COL, 4);
  EXPECT_EQ(column.lineCoords.front(), Coords(0, 4));
  EXPECT_EQ(column.lineCoords.back(), Coords(9, 4));
  EXPECT_TRUE(column.Equals(LineOfBoard(LineDirection::LINE_COL, 4)));
  EXPECT_FALSE(column.Equals(LineOfBoard(LineDirection::LINE_ROW, 4)));
}

TEST(GameRules, HammerPriceQuotaAndScoreBonusSteps) {
  EXPECT_EQ(Utils1010::GetHammerPrice(0), 100);
  EXPECT_EQ(Utils1010::GetHammerPrice(1), 140);
  EXPECT_EQ(Utils1010::GetHammerPrice(2), 180);
  EXPECT_TRUE(Utils1010::HasReviveQuota(2));
  EXPECT_FALSE(Utils1010::HasReviveQuota(3));
  // The result is the bonus step crossed, not the new score. Landing exactly on 2500 counts, and
  // starting from 2500 does not pay it again: 2500 to 4990 reaches nothing new.
  EXPECT_EQ(Utils1010::GetScoreBonusReached(2400, 2500), 2500);
  EXPECT_EQ(Utils1010::GetScoreBonusReached(4990, 5010), 5000);
  EXPECT_EQ(Utils1010::GetScoreBonusReached(2500, 4990), std::nullopt);
  EXPECT_EQ(GetUnlockTypeText(UnlockType::LOGIN_DAYS), "LOGIN FOR {0} DAYS");
  EXPECT_EQ(GetUnlockTypeText(static_cast<UnlockType>(99)), "");
}
