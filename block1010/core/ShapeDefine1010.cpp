// The 1010 shape catalogue. Cells are (row, col) with row 0 at the bottom of the shape, in the
// order in which a piece creates and matches its blocks.
//
// Shapes 1 to 19 are the fixed shapes, each its own group and never turned. Every other group
// g holds two or four members g + 1 .., each the clockwise quarter-turn of the one before and
// the last turning back into the first; groups 3100 to 3600 repeat fixed shapes 10, 15, 2, 4,
// 6 and 8 as rotatable families. Entry 2401 alone lists its cells out of row order.
#include <array>

#include "block1010/core/Shape1010Utils.h"

namespace {

// A clockwise quarter-turn takes a cell (row, col) to (maxCol - col, row), after which the cells
// are sorted again by row, then column. Shape 1101 has maxCol 2, so its (0,0), (0,1), (0,2), (1,0)
// become (2,0), (1,0), (0,0), (2,1), which sorted is 1102. A group has two members when a
// half-turn gives the same cells back, as with 1801 and 1802. The checks below do not test the
// turn order, so a new family must keep it by hand. More rows than SHAPE_DEFINE_COUNT do not
// compile.
constexpr std::array<Shape1010Info, Shape1010Utils::SHAPE_DEFINE_COUNT> kShapeDefine{{
    {1, 1, false, {{0, 0}}},
    {2, 2, false, {{0, 0}, {0, 1}}},
    {3, 3, false, {{0, 0}, {1, 0}}},
    {4, 4, false, {{0, 0}, {0, 1}, {0, 2}}},
    {5, 5, false, {{0, 0}, {1, 0}, {2, 0}}},
    {6, 6, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {7, 7, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {8, 8, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {9, 9, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {10, 10, false, {{0, 0}, {0, 1}, {1, 0}}},
    {11, 11, false, {{0, 0}, {0, 1}, {1, 1}}},
    {12, 12, false, {{0, 1}, {1, 0}, {1, 1}}},
    {13, 13, false, {{0, 0}, {1, 0}, {1, 1}}},
    {14, 14, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {15, 15, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
    {16, 16, false, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
    {17, 17, false, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    {18, 18, false, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    {19, 19, false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    {1101, 1100, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
    {1102, 1100, true, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
    {1103, 1100, true, {{0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    {1104, 1100, true, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
    {1201, 1200, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
    {1202, 1200, true, {{0, 0}, {0, 1}, {1, 0}, {2, 0}}},
    {1203, 1200, true, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
    {1204, 1200, true, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}},
    {1301, 1300, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}},
    {1302, 1300, true, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
    {1303, 1300, true, {{0, 1}, {1, 0}, {1, 1}, {1, 2}}},
    {1304, 1300, true, {{0, 1}, {1, 0}, {1, 1}, {2, 1}}},
    {1401, 1400, true, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}},
    {1402, 1400, true, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
    {1501, 1500, true, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
    {1502, 1500, true, {{0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    {1601, 1600, true, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    {1602, 1600, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}}},
    {1603, 1600, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
    {1604, 1600, true, {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
    {1701, 1700, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}},
    {1702, 1700, true, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
    {1703, 1700, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}}},
    {1704, 1700, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    {1801, 1800, true, {{0, 1}, {1, 0}}},
    {1802, 1800, true, {{0, 0}, {1, 1}}},
    {1901, 1900, true, {{0, 0}, {0, 1}, {2, 0}, {2, 1}}},
    {1902, 1900, true, {{0, 0}, {0, 2}, {1, 0}, {1, 2}}},
    {2001, 2000, true, {{0, 1}, {0, 2}, {1, 0}}},
    {2002, 2000, true, {{0, 0}, {1, 0}, {2, 1}}},
    {2003, 2000, true, {{0, 2}, {1, 0}, {1, 1}}},
    {2004, 2000, true, {{0, 0}, {1, 1}, {2, 1}}},
    {2101, 2100, true, {{0, 0}, {0, 1}, {1, 2}}},
    {2102, 2100, true, {{0, 1}, {1, 0}, {2, 0}}},
    {2103, 2100, true, {{0, 0}, {1, 1}, {1, 2}}},
    {2104, 2100, true, {{0, 1}, {1, 1}, {2, 0}}},
    {2201, 2200, true, {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
    {2202, 2200, true, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}},
    {2301, 2300, true, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}},
    {2302, 2300, true, {{0, 1}, {0, 2}, {1, 1}, {2, 0}, {2, 1}}},
    {2401, 2400, true, {{2, 0}, {1, 1}, {0, 2}}},
    {2402, 2400, true, {{0, 0}, {1, 1}, {2, 2}}},
    {2501, 2500, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}},
    {2502, 2500, true, {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}}},
    {2503, 2500, true, {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    {2504, 2500, true, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}},
    {2601, 2600, true, {{0, 1}, {1, 0}, {1, 2}}},
    {2602, 2600, true, {{0, 1}, {1, 0}, {2, 1}}},
    {2603, 2600, true, {{0, 0}, {0, 2}, {1, 1}}},
    {2604, 2600, true, {{0, 0}, {1, 1}, {2, 0}}},
    {2701, 2700, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
    {2702, 2700, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
    {2801, 2800, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}},
    {2802, 2800, true, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
    {2803, 2800, true, {{0, 1}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}},
    {2804, 2800, true, {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}},
    {2901, 2900, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}},
    {2902, 2900, true, {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}},
    {2903, 2900, true, {{0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    {2904, 2900, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}},
    {3101, 3100, true, {{0, 0}, {0, 1}, {1, 0}}},
    {3102, 3100, true, {{0, 0}, {1, 0}, {1, 1}}},
    {3103, 3100, true, {{0, 1}, {1, 0}, {1, 1}}},
    {3104, 3100, true, {{0, 0}, {0, 1}, {1, 1}}},
    {3201, 3200, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
    {3202, 3200, true, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    {3203, 3200, true, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    {3204, 3200, true, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
    {3301, 3300, true, {{0, 0}, {0, 1}}},
    {3302, 3300, true, {{0, 0}, {1, 0}}},
    {3401, 3400, true, {{0, 0}, {0, 1}, {0, 2}}},
    {3402, 3400, true, {{0, 0}, {1, 0}, {2, 0}}},
    {3501, 3500, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {3502, 3500, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {3601, 3600, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {3602, 3600, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
}};

// What the lookups rely on, checked when the table is built.
constexpr bool IdsAreUnique() {
  // Compares each pair of rows once, since j starts after i. A repeated id would make a lookup by
  // id ambiguous, so one equal pair is enough to fail.
  for (size_t i = 0; i < kShapeDefine.size(); ++i)
    for (size_t j = i + 1; j < kShapeDefine.size(); ++j)
      if (kShapeDefine[i].shapeID == kShapeDefine[j].shapeID) return false;
  return true;
}

// Group members stand together, so a group is one contiguous run of the table.
constexpr bool GroupsAreContiguous() {
  // Takes each row as a starting point and looks only forward, so a break in a run is found from a
  // row before the break. The order of the groups among themselves is not tested.
  for (size_t i = 0; i < kShapeDefine.size(); ++i) {
    // Starts afresh for each row i and turns true at the first later row of another group.
    bool left = false;
    for (size_t j = i + 1; j < kShapeDefine.size(); ++j) {
      // Meeting the group of row i again after leaving it means the group is split. With groups
      // 1100, 1200, 1100 and i = 0, j = 1 sets left and j = 2 returns false. With 1100, 1100, 1200
      // left is set only at the end, and nothing fails.
      if (kShapeDefine[j].groupID != kShapeDefine[i].groupID) left = true;
      else if (left) return false;
    }
  }
  return true;
}

// Each shape touches row 0 and column 0, holds no cell twice, and a fixed shape is its own group.
constexpr bool ShapesAreWellFormed() {
  for (const Shape1010Info& s : kShapeDefine) {
    // This has to come before the minima below, which start from cell 0 and need at least one
    // cell.
    if (s.coordsList.empty()) return false;
    // A fixed shape such as 14 must carry group 14. For rotatable entries the relation between
    // group and id is not tested here.
    if (!s.rotatable && s.groupID != s.shapeID) return false;
    // The minima run over all the cells, because the first cell need not be the lowest or the
    // leftmost. Shape 2401 starts at (2,0), so minRow goes 2, 1, 0 as its cells are read, while
    // minCol stays 0.
    int32_t minRow = s.coordsList[0].row, minCol = s.coordsList[0].col;
    for (size_t i = 0; i < s.coordsList.size(); ++i) {
      const Coords& c = s.coordsList[i];
      minRow = c.row < minRow ? c.row : minRow;
      minCol = c.col < minCol ? c.col : minCol;
      // Only later cells are compared, so each pair is tested once and a cell is never compared
      // with itself.
      for (size_t j = i + 1; j < s.coordsList.size(); ++j)
        if (c == s.coordsList[j]) return false;
    }
    // Rejects a shape that starts above row 0 or right of column 0 as well as one with negative
    // cells. The cell (0,0) itself may stay empty: shape 12 has (0,1) and (1,0), which gives both
    // minima 0 and passes.
    if (minRow != 0 || minCol != 0) return false;
  }
  return true;
}

// The checks run during compilation and cost nothing at run time; a bad row stops the build with
// the message given here. They stand after the functions because a constexpr function must be
// defined before a constant expression can call it.
static_assert(IdsAreUnique(), "shape ids must be unique");
static_assert(GroupsAreContiguous(), "the members of a group must stand together");
static_assert(ShapesAreWellFormed(), "shapes are anchored at (0,0) without repeated cells");

}  // namespace

// Binds the public name to the table in the unnamed namespace without copying it, so pointers to
// its entries stay valid for the whole run of the program.
const std::array<Shape1010Info, Shape1010Utils::SHAPE_DEFINE_COUNT>& Shape1010Utils::SHAPE_DEFINE = kShapeDefine;
