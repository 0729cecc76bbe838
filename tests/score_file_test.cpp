/*
 * Checks that a ScoreRecord comes back unchanged from text and from a file, and that a damaged
 * line costs only its own value. Strings go straight through ScoreText and ReadScore, while the
 * file functions run in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/score_file.h"
#include "temp_folder.h"

namespace {

const ScoreRecord kInPlay{12, 65'000, 10, {{3, {19, 70'000}}, {10, {25, 102'000}}}};
constexpr char kInPlayText[] = "Moves=12\nTime=65000\nNewGameTurns=10\nBest3=19,70000\nBest10=25,102000\n";

TEST(ScoreFile, ARecordBecomesItsLinesAndComesBack)
{
    EXPECT_EQ(ScoreText(kInPlay), kInPlayText);
    EXPECT_EQ(ReadScore(kInPlayText), kInPlay);
    EXPECT_EQ(ReadScore(ScoreText(ScoreRecord{})), ScoreRecord{});

    // The hints a game took, only when it took some.
    ScoreRecord hinted = kInPlay;
    // A turn count of 0 still gets its line, whereas hints at 0 get none, as kInPlayText shows.
    hinted.newGameTurns = 0;
    hinted.hints = 3;
    EXPECT_EQ(ScoreText(hinted), "Moves=12\nTime=65000\nNewGameTurns=0\nHints=3\nBest3=19,70000\nBest10=25,102000\n");
    EXPECT_EQ(ReadScore(ScoreText(hinted)), hinted);
    EXPECT_EQ(ReadScore("Hints=-1\n").hints, 0);
}

TEST(ScoreFile, ADamagedLineCountsAsNotThereAndTheRestIsRead)
{
    struct Case {
        const char* text;
        ScoreRecord read;
    };
    // Each expected record lists moves, milliseconds, new game turns and bests. In the third case
    // "12x" leaves moves at 0, yet the line after it still gives 65,000.
    const Case cases[] = {
        {"", {}},
        {"\x7f" "ELF\x02\x01\x01\0\0garbage", {}},
        {"Moves=12x\nTime=65000\n", {0, 65'000, 0, {}}},
        {"Moves=-3\nTime= 5\nNewGameTurns=10\n", {0, 0, 10, {}}},
        {"Moves=99999999999999999999\nTime=1000000000001\n", {}},
        {"NewGameTurns=32768\nMoves=7\n", {7, 0, 0, {}}},
        // CR LF line ends, as a file edited elsewhere may have.
        {"Moves=4\r\nTime=9\r\n", {4, 9, 0, {}}},
        // A best needs turns from 1, at least one move, and both numbers.
        {"Best0=5,10\nBest-3=5,10\nBest3=0,10\nBest3=5\nBest3=5,\nBestx=5,10\nBest5=6,70\n",
         {0, 0, 0, {{5, {6, 70}}}}},
        {"moves=3\nTime\n=5\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadScore(c.text), c.read);
    }
}

TEST(ScoreFile, AMissingOrUnreadableFileReadsAsNothingCounted)
{
    TempFolder folder;
    EXPECT_EQ(ReadScoreFile(kScoreFile), ScoreRecord{}) << "missing";

    std::filesystem::create_directory("folder.ini");
    EXPECT_EQ(ReadScoreFile("folder.ini"), ScoreRecord{}) << "a folder";

    {
        // The file opens with a valid record, so an empty result shows that its size alone had it
        // refused. The inner scope closes the stream, which writes everything out before the file
        // is read.
        std::ofstream huge("huge.ini", std::ios::binary);
        huge << kInPlayText << std::string(100'000, '\n');
    }
    EXPECT_EQ(ReadScoreFile("huge.ini"), ScoreRecord{}) << "far too big to be ours";

    ASSERT_TRUE(WriteScoreFile(kScoreFile, kInPlay));
    EXPECT_EQ(ReadScoreFile(kScoreFile), kInPlay);
}

} // namespace
