#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
        EXPECT_EQ(std::distance(fs::directory_iterator("play"), fs::directory_iterator()), 1) << "no draft left";
        EXPECT_FALSE(fs::exists("outside/target.new")) << "no draft left";
    }
}

// A draft is always made anew: one planted as a link or a pipe beside the
// file neither leads the save elsewhere nor holds it up.
TEST(WriteWholeFile, APlantedDraftIsReplaced)
{
    for (const bool pipe : {false, true}) {
        TempFolder folder;
        WriteFile("elsewhere", kOutsideBytes);
        if (pipe)
            ASSERT_TRUE(MakeSpecial(Special::kPipe, "scores.ini.new"));
        else
            fs::create_symlink("elsewhere", "scores.ini.new");
        EXPECT_TRUE(WriteWholeFile("scores.ini", kSaved));
        EXPECT_EQ(Bytes("scores.ini"), kSaved);
        EXPECT_EQ(Bytes("elsewhere"), kOutsideBytes);
        EXPECT_FALSE(fs::exists(fs::symlink_status("scores.ini.new")));
    }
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
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no draft left";
    }
}

} // namespace
