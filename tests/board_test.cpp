#include <gtest/gtest.h>

#include "board/arrangement.h"

namespace {

struct Block {
    std::int16_t tl, tr, bl, br;
};

Block BlockOf(std::int16_t marker)
{
    const std::int16_t tl = BlockOfMarker(marker);
    return {tl, static_cast<std::int16_t>(tl + 1), static_cast<std::int16_t>(tl + 5), static_cast<std::int16_t>(tl + 6)};
}

void Turn(std::int16_t marker, bool clockwise)
{
    const Block b = BlockOf(marker);
    TurnBlock(b.tl, b.tr, b.bl, b.br, clockwise);
}

// A board where every entry differs, entry 0 included, so any stray write shows.
Arrangement Distinct()
{
    Arrangement table{};
    for (int c = 0; c <= 20; ++c)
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
    const std::int16_t expected[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};
    for (std::int16_t m = 1; m <= 12; ++m)
        EXPECT_EQ(BlockOfMarker(m), expected[m - 1]) << "marker " << m;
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
    gIndex[0] = 77;
    Arrangement expected = gIndex;
    const Block b = BlockOf(turn.marker);
    expected[b.tl] = turn.tl;
    expected[b.tr] = turn.tr;
    expected[b.bl] = turn.bl;
    expected[b.br] = turn.br;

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
        EXPECT_EQ(gIndex[1], 6) << "direction " << direction;
        EXPECT_EQ(gIndex[2], 1) << "direction " << direction;
    }
}

TEST_F(BoardTest, FourTurnsRestoreAndOppositeTurnsUndo)
{
    for (std::int16_t m = 1; m <= 12; ++m) {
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
    for (int c = 1; c <= 20; ++c) {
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
    EXPECT_EQ(gStartupIndex[20], 20);

    SaveStartLayout();
    EXPECT_EQ(gStartupIndex[0], 9);
    EXPECT_EQ(gStartupIndex[7], 107);

    ResetIndex();
    EXPECT_EQ(gIndex[0], 100);
    EXPECT_TRUE(IsSolved());

    RestoreStartLayout();
    EXPECT_EQ(gIndex, Distinct());
}

TEST_F(BoardTest, RestoringAnUnsetStartLayoutCopiesZeros)
{
    ResetIndex();
    RestoreStartLayout();
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(gIndex[c], 0) << "cell " << c;
    EXPECT_FALSE(IsSolved());
}

} // namespace
