#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>

#include "app/globals.h"
#include "files/homepage.h"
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

// Puts a stand-in for the desktop's URL opener first on PATH; it writes one
// line per start: its argument count, then each argument between brackets.
class FakeOpener {
public:
    explicit FakeOpener(const std::filesystem::path& folder) : log_(folder / "opened.log")
    {
        const auto bin = folder / "bin";
        std::filesystem::create_directory(bin);
        WriteFile(bin / "xdg-open",
                  "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" +
                      log_.string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + previousPath_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", previousPath_.c_str(), 1); }

    // The log once it holds the given number of lines, or what it has after 10 s.
    std::string WaitForLines(int lines) const
    {
        std::string text;
        for (int tries = 0; tries < 200; ++tries) {
            text = ReadFile(log_);
            if (std::count(text.begin(), text.end(), '\n') >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }

private:
    std::filesystem::path log_;
    std::string previousPath_;
};

TEST(OpenHomepage, HandsAHostileIdOverAsOneHarmlessArgument)
{
    TempFolder folder;
    FakeOpener opener(folder.path());
    WriteFile("setup.ini", "[Common]\nid=$(touch p)\n");
    FormAppIds("setup.ini");
    const std::string line = "1 [" + std::string(kHomepageAddress) + "?from_swivlet_%24%28touch%20p%29]\n";

    OpenHomepage();
    OpenHomepage();

    EXPECT_EQ(opener.WaitForLines(2), line + line) << "each call opens once more";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "p"));
    errno = 0;
    const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
    const int reapError = errno;
    EXPECT_EQ(reaped, -1) << "no child left to reap";
    EXPECT_EQ(reapError, ECHILD);
}

} // namespace
