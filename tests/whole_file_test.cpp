#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "files/whole_file.h"
#include "special_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOutsideBytes[] = "a file of the player's, elsewhere\n";
constexpr char kSaved[] = "Moves=3\n";
// Who owns what a user of the machine's nobody owns.
constexpr uid_t kNobody = 65534;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

long Entries(const fs::path& folder) { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); }

enum class Target { kFile, kDevice, kPipe, kNothing, kNothingInAFolderOfAnother };

struct LinkCase {
    const char* name;
    Target target;
    bool linkOfAnother; // the link belongs to another user
    LinkPolicy policy;
    bool saved;       // the save reports the text written
    bool throughLink; // the text reached the target, and the link stays
};

// A play folder with "scores.ini" a link to something in a folder outside
// it. What lies outside changes only where the player's own link leads to
// their own file, and then only by the text saved.
TEST(WriteWholeFile, ALinkLeadsASaveOutOfItsFolderOnlyWhereThePlayerMayWantIt)
{
    const LinkCase cases[] = {
        {"own file: to a file outside", Target::kFile, false, LinkPolicy::kReplace, true, false},
        {"own file: to a device", Target::kDevice, false, LinkPolicy::kReplace, true, false},
        {"own file: to a pipe", Target::kPipe, false, LinkPolicy::kReplace, true, false},
        {"own file: dangling", Target::kNothing, false, LinkPolicy::kReplace, true, false},
        {"own file: another's link", Target::kFile, true, LinkPolicy::kReplace, true, false},
        {"followed: to a file outside", Target::kFile, false, LinkPolicy::kFollowOwn, true, true},
        {"followed: dangling in a folder of the player's", Target::kNothing, false, LinkPolicy::kFollowOwn, true,
         true},
        {"followed: to a device", Target::kDevice, false, LinkPolicy::kFollowOwn, false, false},
        {"followed: to a pipe", Target::kPipe, false, LinkPolicy::kFollowOwn, false, false},
        {"followed: dangling in another's folder", Target::kNothingInAFolderOfAnother, false,
         LinkPolicy::kFollowOwn, false, false},
        {"followed: another's link", Target::kFile, true, LinkPolicy::kFollowOwn, false, false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool needsRoot = c.linkOfAnother || c.target == Target::kDevice ||
                               c.target == Target::kNothingInAFolderOfAnother;
        if (needsRoot && geteuid() != 0) {
            std::printf("skipped without root: %s\n", c.name);
            continue;
        }
        TempFolder folder;
        fs::create_directory("play");
        fs::create_directory("outside");
        const fs::path target = fs::absolute("outside/target");
        switch (c.target) {
        case Target::kFile: WriteFile(target, kOutsideBytes); break;
        case Target::kDevice: ASSERT_TRUE(MakeSpecial(Special::kDevice, target)); break;
        case Target::kPipe: ASSERT_TRUE(MakeSpecial(Special::kPipe, target)); break;
        case Target::kNothing: break;
        case Target::kNothingInAFolderOfAnother: ASSERT_EQ(chown("outside", kNobody, kNobody), 0); break;
        }
        const fs::file_type typeBefore = fs::symlink_status(target).type();
        fs::create_symlink(target, "play/scores.ini");
        if (c.linkOfAnother) {
            ASSERT_EQ(lchown("play/scores.ini", kNobody, kNobody), 0);
        }

        EXPECT_EQ(WriteWholeFile("play/scores.ini", kSaved, c.policy), c.saved);

        if (c.throughLink) {
            EXPECT_TRUE(fs::is_symlink("play/scores.ini"));
            EXPECT_EQ(Bytes(target), kSaved);
        } else {
            EXPECT_EQ(fs::symlink_status(target).type(), typeBefore) << "what lay outside is as it was";
            if (c.target == Target::kFile) {
                EXPECT_EQ(Bytes(target), kOutsideBytes);
            }
            // Replaced by the file itself, or left as it was.
            EXPECT_EQ(fs::is_symlink("play/scores.ini"), !c.saved);
            if (c.saved) {
                EXPECT_EQ(Bytes("play/scores.ini"), kSaved);
            }
        }
        EXPECT_EQ(Entries("play"), 1) << "no draft left";
        EXPECT_EQ(Entries("outside"), fs::exists(fs::symlink_status(target)) ? 1 : 0) << "no draft left";
    }
}

// A draft is made at a name no file has, so whatever lies beside the file,
// at the name drafts once had or any other, is neither written, followed,
// deleted nor in the save's way.
TEST(WriteWholeFile, WhatLiesBesideTheFileIsLeftAlone)
{
    const struct {
        const char* name;
        std::function<bool()> plant;
    } cases[] = {
        {"a file of the player's",
         [] {
             WriteFile("scores.ini.new", kOutsideBytes);
             return true;
         }},
        {"a link to a file of the player's",
         [] {
             WriteFile("elsewhere", kOutsideBytes);
             fs::create_symlink("elsewhere", "scores.ini.new");
             return true;
         }},
        {"a folder", [] { return MakeSpecial(Special::kFolder, "scores.ini.new"); }},
        {"a pipe", [] { return MakeSpecial(Special::kPipe, "scores.ini.new"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(c.plant());
        const fs::file_type type = fs::symlink_status("scores.ini.new").type();
        const long entries = Entries(".");
        // Made, then replaced.
        EXPECT_TRUE(WriteWholeFile("scores.ini", "Moves=1\n"));
        EXPECT_TRUE(WriteWholeFile("scores.ini", kSaved));
        EXPECT_EQ(Bytes("scores.ini"), kSaved);
        EXPECT_EQ(fs::symlink_status("scores.ini.new").type(), type);
        if (fs::is_regular_file("scores.ini.new")) {
            EXPECT_EQ(Bytes("scores.ini.new"), kOutsideBytes);
        }
        EXPECT_EQ(Entries("."), entries + 1) << "no draft left";
    }
}

// Saves at the same time, as from two games in one folder, each write a
// draft of their own: every one reaches the file whole.
TEST(WriteWholeFile, SavesAtOnceKeepToDraftsOfTheirOwn)
{
    TempFolder folder;
    const std::string texts[] = {std::string(6000, 'a'), std::string(9000, 'b')};
    std::atomic<int> failed = 0;
    std::vector<std::thread> savers;
    for (const std::string& text : texts)
        savers.emplace_back([&failed, &text] {
            for (int save = 0; save < 300; ++save)
                if (!WriteWholeFile("scores.ini", text))
                    ++failed;
        });
    for (std::thread& saver : savers)
        saver.join();
    EXPECT_EQ(failed, 0);
    const std::string left = Bytes("scores.ini");
    EXPECT_TRUE(left == texts[0] || left == texts[1]) << left.size() << " bytes";
    EXPECT_EQ(Entries("."), 1) << "no draft left";
}

// Something at the name that is neither a file nor a link is left as it is.
TEST(WriteWholeFile, WhatIsNoFileAtTheNameIsLeftAlone)
{
    for (const Special kind : {Special::kPipe, Special::kSocket, Special::kFolder, Special::kDevice}) {
        TempFolder folder;
        if (!MakeSpecial(kind, "scores.ini"))
            continue;
        const fs::file_type before = fs::symlink_status("scores.ini").type();
        for (const LinkPolicy policy : {LinkPolicy::kReplace, LinkPolicy::kFollowOwn}) {
            EXPECT_FALSE(WriteWholeFile("scores.ini", kSaved, policy)) << NameOf(kind);
            EXPECT_EQ(fs::symlink_status("scores.ini").type(), before) << NameOf(kind);
        }
        EXPECT_EQ(Entries("."), 1) << "no draft left";
    }
}

} // namespace
