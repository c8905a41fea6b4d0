// Moving the grid's current entry by keys.
#include <gtest/gtest.h>

#include <string>

#include "core/view/grid_moves.h"
#include "tests/core/case_name.h"

namespace palvix {
namespace {

// Checks MovedEntry, which turns a current entry and a grid move into the new entry. The cases fix
// a grid of 256 entries in 8 rows of 32, numbered along the rows. A table gives exact results for
// chosen moves, edges and bad starts, and a sweep then checks that the moves listed there never
// leave the grid from a valid start.
struct MoveCase {
  const char* Name;
  int From;
  TGridMove Move;
  int To;
};

std::string CaseLabel(const MoveCase& c) { return c.Name; }

class GridMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridMoves, ReachTheEntry) {
  EXPECT_EQ(MovedEntry(GetParam().From, GetParam().Move), GetParam().To);
}

// Left and Right run through the row ends and stop only at 0 and 255, while Up and Down stay put
// when there is no row to go to. Page moves keep the column: 237 is 7 * 32 + 13, so PageUp gives
// 13 and PageDown leads back. RowEnd from 45 gives 32 + 31 = 63. A start off the grid is clamped
// before the move, so 300 becomes 255 and Left then gives 254.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridMoves,
    ::testing::Values(
        MoveCase{"right within a row", 40, TGridMove::Right, 41},
        MoveCase{"right off a row's end goes on in the next row", 31, TGridMove::Right, 32},
        MoveCase{"right at the last entry stays", 255, TGridMove::Right, 255},
        MoveCase{"left within a row", 41, TGridMove::Left, 40},
        MoveCase{"left off a row's start goes back to the row above", 32, TGridMove::Left, 31},
        MoveCase{"left at the first entry stays", 0, TGridMove::Left, 0},
        MoveCase{"down one row", 40, TGridMove::Down, 72},
        MoveCase{"down in the last row stays", 250, TGridMove::Down, 250},
        MoveCase{"up one row", 72, TGridMove::Up, 40},
        MoveCase{"up in the first row stays", 5, TGridMove::Up, 5},
        MoveCase{"home goes to the row start", 45, TGridMove::RowStart, 32},
        MoveCase{"end goes to the row end", 45, TGridMove::RowEnd, 63},
        MoveCase{"end in the last row", 224, TGridMove::RowEnd, 255},
        MoveCase{"ctrl home", 200, TGridMove::First, 0},
        MoveCase{"ctrl end", 3, TGridMove::Last, 255},
        MoveCase{"page up keeps the column in the first row", 237, TGridMove::PageUp, 13},
        MoveCase{"page down keeps the column in the last row", 13, TGridMove::PageDown, 237},
        MoveCase{"page down in the last row stays", 240, TGridMove::PageDown, 240},
        MoveCase{"a start beyond the grid counts as its last entry", 300, TGridMove::Left, 254},
        MoveCase{"a start before the grid counts as entry 0", -4, TGridMove::Right, 1}),
    test::TCaseNames());

// Covers 256 starts times 10 moves. The list of moves is written out by hand, so a new TGridMove
// value is not swept until it is added here.
TEST(GridMoves, EveryMoveFromEveryEntryStaysOnTheGrid) {
  for (int from = 0; from < 256; ++from)
    for (TGridMove move : {TGridMove::Left, TGridMove::Right, TGridMove::Up, TGridMove::Down,
                           TGridMove::RowStart, TGridMove::RowEnd, TGridMove::First,
                           TGridMove::Last, TGridMove::PageUp, TGridMove::PageDown}) {
      const int to = MovedEntry(from, move);
      ASSERT_GE(to, 0) << from;
      ASSERT_LT(to, 256) << from;
    }
}

} // namespace
} // namespace palvix
