/*
 * Checks which path the program picks for a picture or a sound, how the name of a double-size
 * picture is formed, and what caption a picture gets. ImagePath takes no arguments: it reads
 * gBackground and gCustomImage, so a test must set these first. Tests that touch the disk start
 * with a TempFolder and use relative names.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/globals.h"
#include "files/data_folder.h"
#include "files/picture_source.h"
#include "files/setup_file.h"
#include "temp_folder.h"

namespace {

TEST(ImagePath, NumbersUpToFiveNameDataFilesAboveFiveTheCustomPicture)
{
    TempFolder folder;
    std::filesystem::create_directory("data");
    gCustomImage = "/home/p/cat.png";
    const std::pair<std::int16_t, std::string> cases[] = {
        {1, "./data/1.dta"},        {3, "./data/3.dta"},       {5, "./data/5.dta"},
        {0, "./data/0.dta"},        {-2, "./data/-2.dta"},     {-32768, "./data/-32768.dta"},
        {6, "/home/p/cat.png"},     {32767, "/home/p/cat.png"},
    };
    for (const auto& [background, path] : cases) {
        gBackground = background;
        EXPECT_EQ(ImagePath(), path) << "background " << background;
    }
    gBackground = 6;
    // With no custom picture chosen the path is empty; it does not fall back to a data file.
    gCustomImage.clear();
    EXPECT_EQ(ImagePath(), "");
}

TEST(DataFile, TheWorkingFoldersDataFolderWinsOverTheOneBesideTheProgram)
{
    TempFolder folder;
    const std::string besideProgram = ExecutableFolder() + "/data/";
    EXPECT_EQ(DataFile(kMarkerImage), besideProgram + "swapx.bmp") << "no data folder here";
    gBackground = 2;
    EXPECT_EQ(ImagePath(), besideProgram + "2.dta");

    WriteFile("data", "a file, not a folder");
    EXPECT_EQ(DataFile(kTurnSound), besideProgram + "sound/start.wav");

    // The plain file must go first, as the link takes its name. The linked folder is empty, so the
    // choice rests on the folder, not on the file asked for.
    std::filesystem::remove("data");
    std::filesystem::create_directory("elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", "data");
    EXPECT_EQ(DataFile(kMenuMusic), "./data/sound/menu.mid") << "a link to a folder is a folder";
}

TEST(DoubleSizePath, PutsTheMarkBeforeTheFileNamesExtension)
{
    // Only a dot inside the last name counts, and not one that starts it.
    const std::pair<std::string, std::string> cases[] = {
        {"./data/1.dta", "./data/1@2x.dta"},
        {":/BKGND.bmp", ":/BKGND@2x.bmp"},
        {"/home/p/cat.photo.jpg", "/home/p/cat.photo@2x.jpg"},
        {"/home/p.q/cat", "/home/p.q/cat@2x"},
        {"./.hidden", "./.hidden@2x"},
        {"cat.png", "cat@2x.png"},
    };
    for (const auto& [path, doubled] : cases)
        EXPECT_EQ(DoubleSizePath(path), doubled) << path;
}

TEST(ImageCaption, ReadsEachCaptionAfreshWithDefaults)
{
    TempFolder folder;
    EXPECT_EQ(ImageCaption(0, "setup.ini"), "Image 1") << "no setup file";

    WriteFile("setup.ini", "[Images]\r\ni2=Harbour at dusk\r\n");
    // Keys count from 0 and default captions from 1, so i2 names the third picture.
    const std::string expected[] = {"Image 1", "Image 2", "Harbour at dusk", "Image 4", "Image 5"};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(ImageCaption(n, "setup.ini"), expected[n]) << n;

    WriteFile("setup.ini", "[Images]\r\ni2=Changed\r\n");
    EXPECT_EQ(ImageCaption(2, "setup.ini"), "Changed");
}

} // namespace
