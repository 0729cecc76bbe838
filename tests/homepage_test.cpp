/*
 * Checks how the id in a setup file becomes the application id and the homepage link, and how that
 * link reaches the opener program. FormAppIds fills the globals gAppId and gHomepageUrl, and
 * OpenHomepage uses the link, so FormAppIds has to run first. Each test works in a temporary
 * folder with its own setup.ini.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>

#include "app/globals.h"
#include "app/homepage_link.h"
#include "files/homepage.h"
#include "fake_opener.h"
#include "temp_folder.h"

namespace {

struct IdCase {
    std::string setupFile; // empty: no setup file at all
    std::string appId;
    std::string query;
};

TEST(FormAppIds, BuildsTheIdAndTheLinkFromTheSetupFile)
{
    TempFolder folder;
    const IdCase cases[] = {
        {"", "swivlet_Unknown", "swivlet_Unknown"},
        {"[Common]\nid=0123456789abcdef\n", "swivlet_0123456789", "swivlet_0123456789"},
        {"[Common]\nid=short\n", "swivlet_short", "swivlet_short"},
        {"[Common]\nid=\xC3\xA4\xC3\xB6\xC3\xBC" "1234567xyz\n", "swivlet_\xC3\xA4\xC3\xB6\xC3\xBC" "1234567",
         "swivlet_%C3%A4%C3%B6%C3%BC1234567"},
        {"[Common]\nid=a\"b;c d'&/?\n", "swivlet_a\"b;c d'&/", "swivlet_a%22b%3Bc%20d%27%26%2F"},
    };
    // The id is cut to ten characters, not bytes: three umlauts and 1234567 stay, xyz goes. Only
    // the link is percent-encoded.
    for (const IdCase& c : cases) {
        std::filesystem::remove("setup.ini");
        if (!c.setupFile.empty())
            WriteFile("setup.ini", c.setupFile);
        FormAppIds("setup.ini");
        EXPECT_EQ(gAppId, c.appId);
        EXPECT_EQ(gHomepageUrl, std::string(kHomepageAddress) + "?from_" + c.query);
    }
    EXPECT_EQ(kHomepageAddress.back(), '/');
}

TEST(OpenHomepage, HandsAHostileIdOverAsOneHarmlessArgument)
{
    TempFolder folder;
    FakeOpener opener(folder.path());
    // A shell would run this id as a command and create the file p.
    WriteFile("setup.ini", "[Common]\nid=$(touch p)\n");
    FormAppIds("setup.ini");
    const std::string line = "1 [" + std::string(kHomepageAddress) + "?from_swivlet_%24%28touch%20p%29]\n";

    OpenHomepage();
    OpenHomepage();

    EXPECT_EQ(opener.WaitForLines(2), line + line) << "each call opens once more";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "p"));
    errno = 0;
    const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
    // errno is copied at once, before the checks can change it.
    const int reapError = errno;
    EXPECT_EQ(reaped, -1) << "no child left to reap";
    EXPECT_EQ(reapError, ECHILD);
}

} // namespace
