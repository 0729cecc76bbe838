/*
 * Checks how the game's globals are saved to the settings file and loaded back: the exact text,
 * what the reader accepts or skips, and saves that fail, replace a file or go through a link. A
 * test makes a GameState current, saves it or writes a file by hand, loads, and compares the whole
 * current state, so a value changed by mistake shows as well as one missed. Between a save and its
 * load another state is made current, or a load that did nothing would pass. Paths are relative to
 * the test's temporary folder, so entries there can be counted to find drafts left behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/globals.h"
#include "app/settings.h"
#include "files/settings_file.h"
#include "game_state.h"
#include "recording_media_device.h"
#include "temp_folder.h"

namespace {

// Counts the entries of the current folder itself, with a subfolder or a link as one each, and
// does not look inside subfolders.
long FilesInFolder()
{
    return std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before MakeCurrent, since the sound and music switches are members of
        // gGlobals.
        gGlobals = std::make_unique<clsGlobals>(std::make_shared<RecordingMediaDevice>());
        MakeCurrent(FreshStart());
    }
    void TearDown() override { gGlobals.reset(); }

    // A member, so the folder is there before SetUp runs and until after TearDown.
    TempFolder folder_;
};

TEST_F(SettingsFileTest, AFreshSaveWritesTheFortyFiveLines)
{
    SaveSettings();

    // The whole text is compared, so the order of the lines and their CR LF ends are part of what
    // is checked. A fresh start has piece c in cell c and 0 in the startup cells.
    std::string expected = "Sound=1\r\nMusic=1\r\nRandomMoves=10\r\nBackground=1\r\nCustomImage=\r\n";
    for (int c = 1; c <= 20; ++c)
        expected += "Index" + std::to_string(c) + "=" + std::to_string(c) + "\r\n";
    for (int c = 1; c <= 20; ++c)
        expected += "StartupIndex" + std::to_string(c) + "=0\r\n";
    EXPECT_EQ(ReadFile(kSettingsFile), expected);
}

TEST_F(SettingsFileTest, SaveThenLoadGivesBackEveryValue)
{
    GameState saved;
    saved.music = false;
    saved.sound = true;
    // The two ends of the 16-bit range, and below them a path with blanks and an equals sign of
    // its own.
    saved.randomMoves = -32768;
    saved.background = 32767;
    saved.customImage = "/home/player/My Pictures/cat=dog.png";
    // Every cell gets a value of its own in each array: cell 3 holds 18 and -3, cell 20 holds 1
    // and 20000, which still fits 16 bits.
    for (int c = 1; c <= 20; ++c) {
        saved.index[c] = static_cast<std::int16_t>(21 - c);
        saved.startupIndex[c] = static_cast<std::int16_t>(c % 2 ? -c : c * 1000);
    }
    MakeCurrent(saved);
    SaveSettings();

    // Both switches are the opposite of the saved ones, so the load has to set each of them.
    GameState other = FreshStart();
    other.music = true;
    other.sound = false;
    MakeCurrent(other);
    LoadSettings();

    EXPECT_EQ(CurrentGameState(), saved);
    const std::string text = ReadFile(kSettingsFile);
    EXPECT_NE(text.find("\r\nRandomMoves=-32768\r\nBackground=32767\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, ItemsEndAtCommasAndLineEnds)
{
    // CR LF is one line end, so only the blank line gives an empty item there; the two commas
    // after g give another. Blanks before c are dropped, as is the text between the closing quote
    // and the next comma. A lone CR ends f, and h counts without a line end.
    std::istringstream file("a=1,b\r\n\r\n  c=2\n\"d,e\"ignored,f\rg,,h");
    std::vector<std::string> items;
    std::string item;
    while (ReadSettingsItem(file, item))
        items.push_back(item);
    EXPECT_EQ(items, (std::vector<std::string>{"a=1", "b", "", "c=2", "d,e", "f", "g", "", "h"}));
}

// One file text and what loading it must do to a fresh start.
struct LoadCase {
    // Also becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    // A std::string, because one case has NUL bytes in the middle of its text.
    std::string file;
    // What the load must change, starting from a fresh start.
    std::function<void(GameState&)> change;
};

// Adds the case as a parameter and takes the folder and the fresh start from SettingsFileTest.
class LoadSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSettingsTest, ReadsWhatTheRulesAllow)
{
    WriteFile(kSettingsFile, GetParam().file);
    GameState expected = FreshStart();
    GetParam().change(expected);

    LoadSettings();

    EXPECT_EQ(CurrentGameState(), expected);
}

// GoogleTest finds this overload by the argument's type and prints the name in place of the bytes
// of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// For files that must leave the state as it was.
const auto kNothing = [](GameState&) {};

// A game in progress, every value unlike a fresh start's.
GameState Shuffled()
{
    GameState s{false, false, 40, 3, "/pics/own.png", {}, {}};
    // Cell 1 gets piece 2 and cell 20 piece 1, while the startup cells run from 20 down to 1. Cell
    // 0 is left at zero.
    for (int c = 1; c <= kLastCell; ++c) {
        s.index[c] = static_cast<std::int16_t>(c % kLastCell + 1);
        s.startupIndex[c] = static_cast<std::int16_t>(kLastCell + 1 - c);
    }
    return s;
}

// A saved game behind a first line that cannot be read.
LoadCase DamagedFirstLine(const char* name, const std::string& line)
{
    // The full saved game is expected: a bad item is skipped, and reading goes on with the next.
    return {name, line + "\r\n" + SettingsText(Shuffled()), [](GameState& s) { s = Shuffled(); }};
}

// Items are applied in file order, so a later one wins, but only if its value can be read: after
// Background=5, Background=32768 is beyond 16 bits and 5 stays. A blank before the equals sign
// makes Music another key, while a cell number may have blanks around it. The length 11 in the
// last case counts the eight characters of Index0=7 and three NULs; without it the string would
// end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"EmptyFile", "", kNothing},
        LoadCase{"NoRecognisedKey", "hello\r\nVolume=3\r\n\r\nIndexless\r\n", kNothing},
        LoadCase{"KeysInAnyCase", "MUSIC=0\r\nsOuNd=0\r\nrandomMOVES=3\r\n",
                 [](GameState& s) { s.music = s.sound = false, s.randomMoves = 3; }},
        LoadCase{"BlankBeforeEqualsIsAnotherKey", "Music =0\r\n", kNothing},
        LoadCase{"AnyNonZeroSwitchIsOn", "Sound=0\r\nSound=2\r\nMusic=0\r\nMusic=-1\r\n", kNothing},
        LoadCase{"ValueIsAllAfterTheFirstEquals", "CustomImage=/pics/a=b=c.png\r\n",
                 [](GameState& s) { s.customImage = "/pics/a=b=c.png"; }},
        LoadCase{"CommaCutsAPathAndStartsAnotherItem", "CustomImage=/pics/a,RandomMoves=7\r\n",
                 [](GameState& s) { s.customImage = "/pics/a", s.randomMoves = 7; }},
        LoadCase{"QuotedItemKeepsItsComma", "\"CustomImage=/pics/a,b.png\"\r\nBackground=6\r\n",
                 [](GameState& s) { s.customImage = "/pics/a,b.png", s.background = 6; }},
        LoadCase{"BlanksAroundNumbersAndBeforeItems", "   RandomMoves= 20 \r\n\tIndex 3 = 9\r\n",
                 [](GameState& s) { s.randomMoves = 20, s.index[3] = 9; }},
        LoadCase{"LinesInAnyOrderLastWins", "StartupIndex20=-3\nBackground=9\rBackground=0\nRandomMoves=-4\n",
                 [](GameState& s) { s.startupIndex[20] = -3, s.background = 0, s.randomMoves = -4; }},
        LoadCase{"SixteenBitExtremes", "Index1=-32768\r\nIndex20=32767\r\nRandomMoves=1000\r\n",
                 [](GameState& s) { s.index[1] = -32768, s.index[20] = 32767, s.randomMoves = 1000; }},
        LoadCase{"CellZeroChangesNoCell", "Index0=5\r\nStartupIndex0=6\r\nIndex2=1\r\n",
                 [](GameState& s) { s.index[0] = 5, s.startupIndex[0] = 6, s.index[2] = 1; }},
        LoadCase{"CellTwentyOneIsSkipped", "Index1=4\r\nIndex21=5\r\nIndex2=4\r\n",
                 [](GameState& s) { s.index[1] = s.index[2] = 4; }},
        LoadCase{"IndexWithoutCellIsSkipped", "Index=5\r\nMusic=0\r\n", [](GameState& s) { s.music = false; }},
        LoadCase{"ValueNotANumberIsSkipped", "Music=0\r\nRandomMoves=lots\r\nSound=0\r\n",
                 [](GameState& s) { s.music = s.sound = false; }},
        LoadCase{"ValueOutOfRangeKeepsTheValueBefore", "Background=5\r\nBackground=32768\r\nSound=0\r\n",
                 [](GameState& s) { s.background = 5, s.sound = false; }},
        LoadCase{"EmptyValueIsSkipped", "Sound=\r\nMusic=0\r\n", [](GameState& s) { s.music = false; }},
        LoadCase{"BadCellValueStoresNothing", "StartupIndex4=x\r\n", kNothing},
        LoadCase{"LastLineWithoutLineEnd", "Index5=12", [](GameState& s) { s.index[5] = 12; }},
        DamagedFirstLine("DamagedFirstLineCellTwentyOne", "Index21=5"),
        DamagedFirstLine("DamagedFirstLineSwitchNotANumber", "Sound=yes"),
        // Zeros, as a crash may leave in a file. Cell 0 has no line in the
        // saved game, so a 7 read out of this one would show.
        DamagedFirstLine("DamagedFirstLineWithNulBytes", std::string("Index0=7\0\0\0", 11))),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, MissingOrUnreadableFileChangesNothing)
{
    LoadSettings();
    EXPECT_EQ(CurrentGameState(), FreshStart());

    // A folder under the settings file's name can be neither read as a file nor replaced by one,
    // so both calls have to give up quietly.
    std::filesystem::create_directory(kSettingsFile);
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(CurrentGameState(), FreshStart());
    EXPECT_TRUE(std::filesystem::is_directory(kSettingsFile));
    // The one entry is the folder itself.
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary file left behind";
}

// A file far longer than any settings file is read as far as its start, so
// that the game in it is kept and the reading stays short.
TEST_F(SettingsFileTest, AnEnormousFileIsReadFromItsStart)
{
    // Two pieces change places, so that the saved game differs from the fresh start loaded over
    // it.
    gIndex[1] = 2;
    gIndex[2] = 1;
    const GameState saved = CurrentGameState();
    // The line after the eight megabytes would put piece 1 back into cell 1, so it also shows that
    // reading stopped before it.
    WriteFile(kSettingsFile, SettingsText(saved) + "Note=" + std::string(8 * 1024 * 1024, 'x') + "\r\nIndex1=1\r\n");
    MakeCurrent(FreshStart());
    LoadSettings();
    EXPECT_EQ(CurrentGameState(), saved);
}

// Drafts have names no file had: a file or a folder the player, or an older
// version of the game, left at "program.ini.new" stays as it was, and every
// save still goes through.
TEST_F(SettingsFileTest, WhatLiesAtTheOldDraftNameNeitherStopsASaveNorIsTouched)
{
    for (const bool isFolder : {false, true}) {
        SCOPED_TRACE(isFolder ? "a folder" : "a file");
        // A new folder for each round, so the first round's files are not counted in the second.
        TempFolder folder;
        if (isFolder)
            std::filesystem::create_directory("program.ini.new");
        else
            WriteFile("program.ini.new", "Sound=1\r\nMus");
        // The first save creates the settings file and the second replaces it; both must succeed
        // with the old draft name taken.
        SaveSettings();
        gIndex[1] = 2;
        gIndex[2] = 1;
        const GameState changed = CurrentGameState();
        SaveSettings();
        MakeCurrent(FreshStart());
        LoadSettings();
        EXPECT_EQ(CurrentGameState(), changed);
        if (isFolder) {
            EXPECT_TRUE(std::filesystem::is_empty("program.ini.new"));
        } else {
            EXPECT_EQ(ReadFile("program.ini.new"), "Sound=1\r\nMus");
        }
        // The settings file and the entry at the old draft name.
        EXPECT_EQ(FilesInFolder(), 2) << "no draft left";
    }
}

TEST_F(SettingsFileTest, ASwitchReadAsTwoIsSavedAsOne)
{
    WriteFile(kSettingsFile, "Sound=2\r\nMusic=-1\r\n");
    // Both are switched off first, so the ones saved below can only come from the file.
    gGlobals->fPlaySound = gGlobals->fPlayMusic = false;
    LoadSettings();
    SaveSettings();
    // Two lines of nine characters each, line ends included.
    EXPECT_EQ(ReadFile(kSettingsFile).substr(0, 18), "Sound=1\r\nMusic=1\r\n");
}

// Writes past a small file-size limit fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write returns an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit holds for the whole process, so it is lifted before the signal gets its old
        // handler back.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SettingsFileTest, ASaveThatCannotCompleteLeavesThePreviousFileWhole)
{
    SaveSettings();
    const std::string before = ReadFile(kSettingsFile);

    gIndex[1] = 2;
    gIndex[2] = 1;
    // The state now differs from the saved one, and its text is far longer than the limit set
    // below.
    gCustomImage = std::string(2000, 'x');
    {
        // The block ends the limit before the checks and the next save.
        FileSizeLimit limit(100);
        SaveSettings();
    }
    EXPECT_EQ(ReadFile(kSettingsFile), before);
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary file left behind";

    SaveSettings();
    const GameState changed = CurrentGameState();
    MakeCurrent(FreshStart());
    LoadSettings();
    EXPECT_EQ(CurrentGameState(), changed) << "the next save writes again";
}

TEST_F(SettingsFileTest, ASaveKeepsTheFilesPermissions)
{
    namespace fs = std::filesystem;
    // New files are commonly created with 0666 less the mask, here 0644. Setting the mask makes
    // the result independent of the one the tests are started with.
    const mode_t mask = umask(022);
    SaveSettings();
    EXPECT_EQ(fs::status(kSettingsFile).permissions(), fs::perms(0644)) << "a new file takes the umask's";

    // Narrower than the mask would give, so a replacement that took only the default permissions
    // would show as 0644.
    fs::permissions(kSettingsFile, fs::perms(0600));
    SaveSettings();
    // The mask belongs to the process, so it is put back as soon as the last save is done.
    umask(mask);
    EXPECT_EQ(fs::status(kSettingsFile).permissions(), fs::perms(0600)) << "the file is replaced, its permissions stay";
}

TEST_F(SettingsFileTest, ASaveWritesThroughALinkAndKeepsIt)
{
    namespace fs = std::filesystem;
    fs::create_directory("saves");
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "the target exists" : "no target yet");
        // Removes the link of the round before, not the file it points to, which is removed
        // separately.
        fs::remove(kSettingsFile);
        fs::remove("saves/game.ini");
        if (targetExists)
            WriteFile("saves/game.ini", "Sound=0\r\n");
        // The player's own, beside the target at the name drafts once had.
        WriteFile("saves/game.ini.new", "notes\n");
        // In the second round the link points to nothing yet, and the save has to create the
        // target.
        fs::create_symlink("saves/game.ini", kSettingsFile);

        gIndex[1] = 2;
        gIndex[2] = 1;
        SaveSettings();
        EXPECT_TRUE(fs::is_symlink(kSettingsFile)) << "still a link";
        // The link's own text must be unchanged, not merely lead to the same file.
        EXPECT_EQ(fs::read_symlink(kSettingsFile), "saves/game.ini");
        const GameState saved = CurrentGameState();
        MakeCurrent(FreshStart());
        LoadSettings();
        EXPECT_EQ(CurrentGameState(), saved);
        // The saves folder and the link.
        EXPECT_EQ(FilesInFolder(), 2) << "no draft beside the link";
        EXPECT_EQ(ReadFile("saves/game.ini.new"), "notes\n");
        // The target and the player's notes. In the round that began without a target, this also
        // shows that the save made one.
        EXPECT_EQ(std::distance(fs::directory_iterator("saves"), fs::directory_iterator()), 2)
            << "no draft beside the target";
    }
}

} // namespace
