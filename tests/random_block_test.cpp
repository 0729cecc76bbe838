/*
 * Checks the mapping from two draws in [0, 1) to a block number first at the edges of each row and
 * column, then samples the random source to see that the blocks all turn up.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/board_shape.h"
#include "board/random_block.h"

namespace {

TEST(RandomBlock, TheFirstDrawPicksTheRowAndTheSecondTheColumn)
{
    const double justBelowOne = 0.9999999999999999;
    // For {0.34, 0.25}, the second third and second quarter give row 1, column 1, so 5 * 1 + 1 + 1
    // = 7.
    const struct {
        double row;
        double column;
        int block;
    } cases[] = {
        {0.0, 0.0, 1},           {0.0, justBelowOne, 4},       {justBelowOne, 0.0, 11},
        {justBelowOne, justBelowOne, 14}, {0.34, 0.25, 7},     {0.3333, 0.2499, 1},
        {0.6667, 0.75, 14},      {0.5, 0.5, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockFromDraws(c.row, c.column), c.block) << c.row << ", " << c.column;
}

TEST(RandomBlock, EveryBlockComesUpAndNothingElse)
{
    std::map<int, int> seen;
    for (int i = 0; i < 1200; ++i)
        ++seen[RandomBlock()];
    // Comes before the loop, whose seen[block] would itself insert an absent block.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kLastMarker));
    for (int block : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14})
        EXPECT_GT(seen[block], 40) << block << " is one of twelve equally likely blocks";
}

} // namespace
