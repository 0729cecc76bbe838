// The music recordings: their file's header, and recordings written, read
// back as they grow, found again by later runs and tidied away when old.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "audio/music_recording.h"
#include "audio/recording_header.h"
#include "special_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Recordings are named by their key in 16 hexadecimal digits, so this one is
// 0123456789abcdef.music; its leading 0 also shows that the name is padded.
constexpr std::uint64_t kKey = 0x0123456789abcdefu;
constexpr std::uint32_t kRate = 44100;

// A valid header that the refused cases start from, each spoiling one thing. The finished frame,
// 900, lies before the 1000 frames end, as the piece rings out after it.
RecordingHeader SomeHeader()
{
    RecordingHeader header;
    header.key = kKey;
    header.sampleRate = kRate;
    header.frames = 1000;
    header.finishedFrame = 900;
    return header;
}

// The only file size that agrees with a header of this many frames.
std::uint64_t FileSizeFor(std::uint64_t frames)
{
    return RecordingHeader::kSize + frames * RecordingHeader::kFrameBytes;
}

// Read takes the file's size beside the header's bytes, because it accepts a header only if its
// frame count accounts for the whole file.
TEST(RecordingHeaderTest, ReadsWhatItWrites)
{
    const RecordingHeader header = SomeHeader();
    const std::string bytes = header.Bytes();
    ASSERT_EQ(bytes.size(), RecordingHeader::kSize);
    const auto read = RecordingHeader::Read(bytes, FileSizeFor(1000));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, kKey);
    EXPECT_EQ(read->sampleRate, kRate);
    EXPECT_EQ(read->frames, 1000u);
    EXPECT_EQ(read->finishedFrame, 900u);
}

struct BadHeaderCase {
    const char* name;
    std::string bytes;
    // What Read is told the file's size is, independent of how many bytes are in the string above.
    std::uint64_t fileSize;
};

void PrintTo(const BadHeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadRecordingHeaderTest : public ::testing::TestWithParam<BadHeaderCase> {};

TEST_P(BadRecordingHeaderTest, IsRefused)
{
    EXPECT_FALSE(RecordingHeader::Read(GetParam().bytes, GetParam().fileSize));
}

// Changes one byte of an otherwise valid header, so a refusal can only come from that byte.
std::string WithByte(std::size_t at, char value)
{
    std::string bytes = SomeHeader().Bytes();
    bytes[at] = value;
    return bytes;
}

// The key and rate stay valid; only the two counts differ.
std::string WithFrames(std::uint64_t frames, std::uint64_t finished)
{
    RecordingHeader header = SomeHeader();
    header.frames = frames;
    header.finishedFrame = finished;
    return header.Bytes();
}

// Sizes are tried one frame either side of the right one, and two bytes over, which is half of a
// four-byte stereo frame. In FramesOverflowing, 2^62 frames of four bytes make 2^64, which is 0 in
// 64 bits and would match a file holding the header alone; the count must therefore be checked
// without trusting that product.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordingHeaderTest,
    ::testing::Values(BadHeaderCase{"Empty", "", 0},
                      BadHeaderCase{"CutShort", SomeHeader().Bytes().substr(0, 39), FileSizeFor(1000)},
                      BadHeaderCase{"OtherMagic", WithByte(7, '2'), FileSizeFor(1000)},
                      BadHeaderCase{"ReservedNotZero", WithByte(21, 1), FileSizeFor(1000)},
                      BadHeaderCase{"FileShorterThanItsFrames", SomeHeader().Bytes(), FileSizeFor(999)},
                      BadHeaderCase{"FileLongerThanItsFrames", SomeHeader().Bytes(), FileSizeFor(1001)},
                      BadHeaderCase{"HalfAFrame", SomeHeader().Bytes(), FileSizeFor(1000) + 2},
                      BadHeaderCase{"FileShorterThanTheHeader", WithFrames(0, 0), 39},
                      BadHeaderCase{"FinishedAfterTheEnd", WithFrames(1000, 1001), FileSizeFor(1000)},
                      // Frames that, multiplied into bytes, would wrap round
                      // to the file's size.
                      BadHeaderCase{"FramesOverflowing", WithFrames(std::uint64_t{1} << 62, 0), FileSizeFor(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of a ramp, frame i being (i, -i).
std::vector<std::int16_t> Ramp(int from, int frames)
{
    // A sample's value tells which frame it belongs to, and its sign which channel, so frames read
    // from the wrong place or with channels swapped do not compare equal. Zero frames give an
    // empty list.
    std::vector<std::int16_t> stereo;
    for (int i = from; i < from + frames; ++i) {
        stereo.push_back(static_cast<std::int16_t>(i));
        stereo.push_back(static_cast<std::int16_t>(-i));
    }
    return stereo;
}

std::vector<std::int16_t> ReadBack(const MusicRecording& recording, std::int64_t frame, int frames, int& read)
{
    // The buffer starts full of 7s, and no ramp frame is (7, 7), so a frame counted as read but
    // not filled in shows up. Afterwards it is cut to the frames reported; the max keeps a
    // negative count from becoming a huge size.
    std::vector<std::int16_t> stereo(2 * static_cast<std::size_t>(frames), 7);
    read = recording.Read(frame, stereo.data(), frames);
    stereo.resize(2 * static_cast<std::size_t>(std::max(read, 0)));
    return stereo;
}

// Where the folder can be written, and where it cannot (a file stands in
// its way; the tests run as root, so permissions would not stop them).
struct FolderCase {
    const char* name;
    bool writable;
};

void PrintTo(const FolderCase& c, std::ostream* out)
{
    *out << c.name;
}

class MusicRecordingTest : public ::testing::TestWithParam<FolderCase> {
protected:
    // The first path does not exist yet, so the recording has to create both levels. The second
    // runs through a plain file, so no folder can be made there.
    std::string Folder() const
    {
        return (folder_.path() / (GetParam().writable ? "cache/music" : "in-the-way/music")).string();
    }
    TempFolder folder_;
};

// Both folders go through the same steps and must behave alike during the run. They differ only at
// the end, when a later Find succeeds for the writable one alone.
TEST_P(MusicRecordingTest, IsReadAsFarAsWrittenAndFoundByLaterRunsOnceFinished)
{
    WriteFile(folder_.path() / "in-the-way", "a file");
    // Must succeed even where the folder cannot be made; the recording is then kept without a file
    // to find later.
    auto recording = MusicRecording::Begin(Folder(), kKey, kRate);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(recording->Append(Ramp(0, 100).data(), 100));
    ASSERT_TRUE(recording->Append(Ramp(100, 50).data(), 50));
    // Marks the place reached so far, 100 + 50 = 150 frames. The 30 appended next are part of the
    // recording but leave that mark alone.
    recording->MarkFinished();
    ASSERT_TRUE(recording->Append(Ramp(150, 30).data(), 30));

    int read = 0;
    // 100 frames are asked for from frame 120, but only 180 are written, so 60 come back. Reading
    // at frame 180 itself gives none.
    EXPECT_EQ(ReadBack(*recording, 120, 100, read), Ramp(120, 60));
    EXPECT_EQ(read, 60);
    EXPECT_EQ(ReadBack(*recording, 180, 10, read), Ramp(180, 0));
    EXPECT_EQ(recording->FinishedFrame(), 150);
    EXPECT_FALSE(recording->Complete());
    // Not found while it is being made.
    EXPECT_FALSE(MusicRecording::Find(Folder(), kKey, kRate));

    // From here on the recording takes no more frames but can still be read, in the unwritable
    // case too.
    recording->Finish();
    EXPECT_TRUE(recording->Complete());
    EXPECT_FALSE(recording->Append(Ramp(180, 1).data(), 1));
    EXPECT_EQ(ReadBack(*recording, 0, 180, read), Ramp(0, 180));

    const auto found = MusicRecording::Find(Folder(), kKey, kRate);
    ASSERT_EQ(found != nullptr, GetParam().writable);
    if (found) {
        EXPECT_TRUE(found->Complete());
        EXPECT_EQ(found->Frames(), 180);
        EXPECT_EQ(found->FinishedFrame(), 150);
        EXPECT_EQ(ReadBack(*found, 0, 200, read), Ramp(0, 180));
        // A different key or a different sample rate must not find this recording.
        EXPECT_FALSE(MusicRecording::Find(Folder(), kKey + 1, kRate));
        EXPECT_FALSE(MusicRecording::Find(Folder(), kKey, 48000));
        // The finished file alone is left.
        EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, MusicRecordingTest,
                         ::testing::Values(FolderCase{"Writable", true}, FolderCase{"InMemory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever lies at a recording's name that is no regular file is no
// recording, found without waiting on it; a new recording replaces it, and
// a link there is replaced, never written through.
TEST(MusicRecordingFolderTest, WhatIsNoFileAtARecordingsNameIsNoRecording)
{
    // Covers the kinds one by one, each in a fresh folder, so nothing left by one kind affects the
    // next.
    for (const Special kind : kEverySpecial) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder folder;
        const fs::path music = folder.path() / "music";
        fs::create_directories(music);
        // Must be the name that kKey gives; under another name the special file would not be in
        // the recording's way and the test would prove nothing.
        const fs::path name = music / "0123456789abcdef.music";
        // A kind that cannot be made on this system is skipped.
        if (!MakeSpecial(kind, name.string()))
            continue;
        // Comes before Begin, while the special file is the only thing at that name.
        EXPECT_FALSE(MusicRecording::Find(music.string(), kKey, kRate));

        auto recording = MusicRecording::Begin(music.string(), kKey, kRate);
        ASSERT_TRUE(recording);
        ASSERT_TRUE(recording->Append(Ramp(0, 10).data(), 10));
        recording->Finish();
        // symlink_status looks at the name itself without following a link, so a link still
        // standing there would not pass as a regular file. A folder is the exception: it stays in
        // place, and the recording is not found later.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(name)), kind != Special::kFolder);
        EXPECT_EQ(MusicRecording::Find(music.string(), kKey, kRate) != nullptr, kind != Special::kFolder);
    }
}

TEST(MusicRecordingFolderTest, ARecordingLeftUnfinishedIsRemoved)
{
    TempFolder folder;
    const std::string music = (folder.path() / "music").string();
    {
        auto recording = MusicRecording::Begin(music, kKey, kRate);
        ASSERT_TRUE(recording);
        ASSERT_TRUE(recording->Append(Ramp(0, 10).data(), 10));
        // While it is being made, the recording already has one file in the folder. Leaving the
        // scope destroys it without Finish, and that file must go with it.
        EXPECT_EQ(std::distance(fs::directory_iterator(music), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(fs::is_empty(music));
}

TEST(MusicRecordingFolderTest, FinishingOneRemovesRecordingsUnusedForAMonthAndOldLeftovers)
{
    TempFolder folder;
    const fs::path music = folder.path() / "music";
    fs::create_directories(music);
    // Taken once, so all ages below are measured from the same moment.
    const auto now = fs::file_time_type::clock::now();
    // Age is set through the last write time; the content does not matter, as these files need not
    // be valid recordings.
    const auto makeFile = [&](const std::string& name, std::chrono::hours age) {
        WriteFile(music / name, "x");
        fs::last_write_time(music / name, now - age);
    };
    // The pairs stand either side of two limits: 31 and 29 days for finished recordings, 25 hours
    // and 1 hour for names with a suffix after .music. The year-old notes.txt has no recording's
    // name and must stay, whatever its age.
    makeFile("1111111111111111.music", std::chrono::hours(24 * 31));
    makeFile("2222222222222222.music", std::chrono::hours(24 * 29));
    makeFile("3333333333333333.music.Ab12Cd", std::chrono::hours(25));
    makeFile("4444444444444444.music.Ab12Cd", std::chrono::hours(1));
    makeFile("notes.txt", std::chrono::hours(24 * 365));

    auto recording = MusicRecording::Begin(music.string(), kKey, kRate);
    ASSERT_TRUE(recording);
    // The tidying is expected by the time Finish returns. Nothing was appended, yet the empty
    // recording still takes its final name and is in the list below.
    recording->Finish();

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(music))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before being compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"0123456789abcdef.music", "2222222222222222.music",
                                              "4444444444444444.music.Ab12Cd", "notes.txt"}));
}

} // namespace
