/*
 * Checks the board's arithmetic: which four cells a marker turns, where a turn puts their pieces,
 * when the order counts as solved, and how the starting layout is saved and restored. The turning
 * and copying tests share two globals, gIndex for the board as it stands and gStartupIndex for its
 * starting layout, which the fixture clears before each of its tests. A turn goes from marker to
 * top-left cell to block, and TurnBlock then changes gIndex in place.
 */
#include <gtest/gtest.h>

#include "board/arrangement.h"
#include "board/block.h"
#include "board/marker_grid.h"

namespace {

Block BlockOf(std::int16_t marker) { return BlockAt(BlockOfMarker(marker)); }

void Turn(std::int16_t marker, bool clockwise)
{
    const Block b = BlockOf(marker);
    TurnBlock(b.TL, b.TR, b.BL, b.BR, clockwise);
}

// A board where every entry differs, entry 0 included, so any stray write shows.
Arrangement Distinct()
{
    Arrangement table{};
    // The entries run from 100 to 120, so none can be mistaken for a piece 1 to 20 that a reset
    // put there.
    for (int c = 0; c <= kLastCell; ++c)
        table[c] = static_cast<std::int16_t>(100 + c);
    return table;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gIndex = {};
        gStartupIndex = {};
    }
};

TEST_F(BoardTest, MarkersMapToTheTopLeftCellOfTheirBlock)
{
    // Cells lie five to a row and markers four, so the cell gains one for each full row of markers
    // passed: marker 5 gives 6 and marker 9 gives 11. Cells 5 and 10 are left out because nothing
    // lies to their right.
    const std::int16_t expected[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};
    for (std::int16_t m = 1; m <= kLastMarker; ++m) {
        EXPECT_EQ(BlockOfMarker(m), expected[m - 1]) << "marker " << m;
        EXPECT_EQ(MarkerOfBlock(expected[m - 1]), m) << "and back";
    }
}

// The window paints a turn's tiles in the order of its steps, so the order
// is part of what the player sees, not only where the pieces end.
TEST(Block, ATurnsStepsGoRoundTheBlockFromItsTopLeftCell)
{
    const Block block = BlockAt(7);
    EXPECT_EQ(block.TR, 8);
    EXPECT_EQ(block.BL, 12);
    EXPECT_EQ(block.BR, 13);
    using Steps = std::array<TurnStep, 4>;
    // Each pair is the cell that receives and the cell it takes from: {7, 8} puts cell 8's piece
    // into cell 7. The last step takes from cell 7, which the first has already filled, so a turn
    // done in place must keep the old piece aside.
    EXPECT_EQ(TurnSteps(block, false), (Steps{{{7, 8}, {8, 13}, {13, 12}, {12, 7}}})) << "anti-clockwise";
    EXPECT_EQ(TurnSteps(block, true), (Steps{{{7, 12}, {12, 13}, {13, 8}, {8, 7}}})) << "clockwise";
}

struct TurnCase {
    std::int16_t marker;
    bool clockwise;
    // Pieces in TL, TR, BL, BR after one turn from the solved order.
    std::int16_t tl, tr, bl, br;
};

void PrintTo(const TurnCase& t, std::ostream* out)
{
    *out << "marker " << t.marker << (t.clockwise ? " clockwise" : " anti-clockwise");
}

class TurnFromSolved : public BoardTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnFromSolved, MovesOnlyTheFourPiecesOfTheBlock)
{
    const TurnCase& turn = GetParam();
    ResetIndex();
    // Set before the copy below, this odd value lets the comparison of whole arrays catch a turn
    // that touches entry 0.
    gIndex[0] = 77;
    Arrangement expected = gIndex;
    const Block b = BlockOf(turn.marker);
    expected[b.TL] = turn.tl;
    expected[b.TR] = turn.tr;
    expected[b.BL] = turn.bl;
    expected[b.BR] = turn.br;

    Turn(turn.marker, turn.clockwise);

    EXPECT_EQ(gIndex, expected);
}

INSTANTIATE_TEST_SUITE_P(Board, TurnFromSolved,
                         ::testing::Values(TurnCase{1, false, 2, 7, 1, 6}, TurnCase{1, true, 6, 1, 7, 2},
                                           TurnCase{4, false, 5, 10, 4, 9}, TurnCase{6, false, 8, 13, 7, 12},
                                           TurnCase{12, true, 19, 14, 20, 15}, TurnCase{12, false, 15, 20, 14, 19}));

TEST_F(BoardTest, AnyNonZeroDirectionTurnsClockwise)
{
    for (const int direction : {-1, 1, 2, 32767}) {
        ResetIndex();
        TurnBlock(1, 2, 6, 7, direction);
        // Clockwise, cell 1 takes piece 6 from below it and cell 2 takes piece 1 from its left;
        // anti-clockwise they would hold 2 and 7.
        EXPECT_EQ(gIndex[1], 6) << "direction " << direction;
        EXPECT_EQ(gIndex[2], 1) << "direction " << direction;
    }
}

TEST_F(BoardTest, FourTurnsRestoreAndOppositeTurnsUndo)
{
    for (std::int16_t m = 1; m <= kLastMarker; ++m) {
        for (const bool clockwise : {false, true}) {
            gIndex = Distinct();
            const Arrangement before = gIndex;
            Turn(m, clockwise);
            EXPECT_NE(gIndex, before);
            Turn(m, !clockwise);
            EXPECT_EQ(gIndex, before) << "marker " << m << " undone";
            for (int i = 0; i < 4; ++i)
                Turn(m, clockwise);
            EXPECT_EQ(gIndex, before) << "marker " << m << " four times";
        }
    }
}

TEST_F(BoardTest, TurnsMoveValuesOutsideOneToTwentyLikeAnyOther)
{
    gIndex = {};
    gIndex[1] = -32768;
    gIndex[2] = 32767;
    gIndex[6] = 0;
    gIndex[7] = 21;
    TurnBlock(1, 2, 6, 7, false);
    EXPECT_EQ(gIndex[1], 32767);
    EXPECT_EQ(gIndex[2], 21);
    EXPECT_EQ(gIndex[7], 0);
    EXPECT_EQ(gIndex[6], -32768);
}

TEST_F(BoardTest, IsSolvedLooksAtCellsOneToTwentyOnly)
{
    EXPECT_FALSE(IsSolved()) << "starting zeros";
    ResetIndex();
    EXPECT_TRUE(IsSolved());
    gIndex[0] = 5;
    EXPECT_TRUE(IsSolved()) << "entry 0 belongs to no cell";
    for (int c = 1; c <= kLastCell; ++c) {
        ResetIndex();
        gIndex[c] = 0;
        EXPECT_FALSE(IsSolved()) << "cell " << c;
    }
}

TEST_F(BoardTest, ResetsAndCopiesTouchCellsOneToTwentyOnly)
{
    gIndex = Distinct();
    gStartupIndex = Distinct();
    gStartupIndex[0] = 9;

    ResetStartupIndex();
    EXPECT_EQ(gStartupIndex[0], 9);
    EXPECT_EQ(gStartupIndex[kLastCell], kLastCell);

    SaveStartLayout();
    EXPECT_EQ(gStartupIndex[0], 9);
    EXPECT_EQ(gStartupIndex[7], 107);

    ResetIndex();
    EXPECT_EQ(gIndex[0], 100);
    EXPECT_TRUE(IsSolved());

    // Entry 0 is 100 in gIndex and 9 in gStartupIndex by now, so the arrays match below only if
    // the copy leaves that entry out.
    RestoreStartLayout();
    EXPECT_EQ(gIndex, Distinct());
}

TEST_F(BoardTest, RestoringAnUnsetStartLayoutCopiesZeros)
{
    ResetIndex();
    RestoreStartLayout();
    for (int c = 1; c <= kLastCell; ++c)
        EXPECT_EQ(gIndex[c], 0) << "cell " << c;
    EXPECT_FALSE(IsSolved());
}

} // namespace

TEST(MarkerGrid, AStepGoesToTheNeighbouringMarkerAndStopsAtTheEdges)
{
    struct Case {
        std::int16_t from;
        int rowStep;
        int columnStep;
        std::int16_t to;
    };
    // A row step is worth 4 and a column step 1, but a step off the grid gives back the marker it
    // started from: 4 stepping right stays 4 and does not wrap to 5, and 9 stepping down stays 9.
    const Case cases[] = {
        {1, 0, 1, 2},   {2, 0, -1, 1}, {1, 1, 0, 5},  {5, -1, 0, 1}, {6, 1, 0, 10},
        {1, 0, -1, 1},  {1, -1, 0, 1}, {4, 0, 1, 4},  {4, 1, 0, 8},  {9, 1, 0, 9},
        {12, 0, 1, 12}, {12, 1, 0, 12}, {8, 0, 1, 8}, {5, 0, -1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerStep(c.from, c.rowStep, c.columnStep), c.to)
            << "from " << c.from << " by (" << c.rowStep << ", " << c.columnStep << ")";
}
