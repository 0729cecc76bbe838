/*
 * Exercises the bounded file readers on ordinary files, then hands each kind of special file to a
 * table of readers that must all report it as missing. The table reduces differing results, such
 * as an unopened file, an empty optional, a default record or an unchanged game state, to one yes
 * or no.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "app/globals.h"
#include "app/settings.h"
#include "files/regular_file.h"
#include "files/score_file.h"
#include "files/settings_file.h"
#include "files/setup_file.h"
#include "game_state.h"
#include "recording_media_device.h"
#include "special_files.h"
#include "temp_folder.h"

namespace {

// A reader that waits on what it opens never returns; the alarm ends the
// test run instead of leaving it hanging.
class AlarmGuard {
public:
    // After 20 seconds SIGALRM arrives, and its default action ends the whole process, even one
    // blocked in open or read.
    AlarmGuard() { alarm(20); }
    // Cancels the pending alarm, so that it cannot go off during a later test in the same process.
    ~AlarmGuard() { alarm(0); }
};

TEST(ReadRegularFile, ReadsAWholeFileWithinItsLimitAndTheStartOfALongerOne)
{
    TempFolder folder;
    WriteFile("ten", "0123456789");
    EXPECT_EQ(ReadRegularFile("ten", 10), "0123456789");
    // The limit is inclusive: ten bytes pass at 10 and are refused whole at 9, where
    // ReadRegularFileStart would cut them short instead.
    EXPECT_EQ(ReadRegularFile("ten", 9), std::nullopt) << "one byte too many";
    EXPECT_EQ(ReadRegularFileStart("ten", 4), "0123");
    EXPECT_EQ(ReadRegularFileStart("ten", 100), "0123456789");
    WriteFile("empty", "");
    // An empty file yields an empty string, which stays distinct from the nullopt of a missing
    // one.
    EXPECT_EQ(ReadRegularFile("empty", 10), "");
    EXPECT_EQ(ReadRegularFile("missing", 10), std::nullopt);

    std::filesystem::create_symlink("ten", "link");
    EXPECT_EQ(ReadRegularFile("link", 10), "0123456789") << "a link to a file is that file";
}

// Every reader of the game's files, at a name that holds something other
// than a regular file, returns at once as though the file were missing.
TEST(ReadRegularFile, AnythingButARegularFileIsNoFileAndNeverWaitedOn)
{
    const AlarmGuard guard;
    gGlobals = std::make_unique<clsGlobals>(std::make_shared<RecordingMediaDevice>());
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> readsAsMissing;
    };
    const Reader readers[] = {
        {"ReadableFile", [](const std::string& path) { return !ReadableFile(path).open(); }},
        {"ReadRegularFileStart",
         [](const std::string& path) { return !ReadRegularFileStart(path, 1024).has_value(); }},
        {"the scores file", [](const std::string& path) { return ReadScoreFile(path) == ScoreRecord{}; }},
        {"the setup file",
         [](const std::string& path) { return ReadIniString("Common", "id", "none", path) == "none"; }},
        {"the settings file",
         [](const std::string& path) {
             // LoadSettings takes no path, so the special file is moved to the name it reads and
             // moved back afterwards for the next reader. Starting from a fresh state means that
             // an equal state afterwards shows nothing was loaded.
             std::filesystem::rename(path, kSettingsFile);
             MakeCurrent(FreshStart());
             LoadSettings();
             std::filesystem::rename(kSettingsFile, path);
             return CurrentGameState() == FreshStart();
         }},
    };
    for (const Special kind : kEverySpecial) {
        // A folder for each kind, so that the name "special" is free again every time round.
        TempFolder folder;
        if (!MakeSpecial(kind, "special")) {
            ASSERT_EQ(kind, Special::kDevice) << "only a device may be out of this user's reach";
            continue;
        }
        for (const Reader& reader : readers)
            EXPECT_TRUE(reader.readsAsMissing("special")) << reader.name << " on " << NameOf(kind);
    }
    gGlobals.reset();
}

} // namespace
