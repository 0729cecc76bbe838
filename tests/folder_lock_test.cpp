// One game to a folder: the lock file a copy holds there, and a later copy's
// call to the holder.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <cstring>
#include <string>

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTest>

#include "program/folder_lock.h"
#include "program/local_call.h"
#include "special_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Claim = FolderLock::Claim;

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// A later copy is another process: its claim waits for the holder's answer
// while the holder's event loop, here the test's, runs on.
Claim LaterClaim(const QString& folder)
{
    std::future<Claim> claim = std::async(std::launch::async, [folder] { return FolderLock(folder).claim(); });
    while (claim.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(5);
    return claim.get();
}

// What a lock file left by a process that is gone holds, to QLockFile: a
// process id, here one beyond any the system gives.
constexpr char kGoneHolder[] = "999999999\n";

TEST(FolderLock, TheHolderIsCalledToTheFrontByALaterCopyByAnyPathToTheFolder)
{
    TempFolder folder;
    const QString path = Path(folder.path());
    fs::create_directory_symlink(folder.path(), folder.path() / "link");
    int asked = 0;
    {
        FolderLock first(path);
        ASSERT_EQ(first.claim(), Claim::kHeld);
        first.OnAsked([&] { ++asked; });
        ASSERT_TRUE(fs::is_regular_file(folder.path() / "swivlet.lock"));
        // As old as the lock of a game played all day: held all the same.
        const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(folder.path() / "swivlet.lock", dayAgo);
        fs::last_write_time(folder.path(), dayAgo);

        for (const QString& later : {path, path + "/link", path + "/."})
            EXPECT_EQ(LaterClaim(later), Claim::kHeldByAnother) << later.toStdString();
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(fs::last_write_time(folder.path() / "swivlet.lock"), dayAgo);
        EXPECT_EQ(fs::last_write_time(folder.path()), dayAgo) << "a later copy makes no file, not even for a moment";

        TempFolder other;
        EXPECT_EQ(FolderLock(Path(other.path())).claim(), Claim::kHeld) << "another folder is another game's";
    }
    EXPECT_FALSE(fs::exists(folder.path() / "swivlet.lock")) << "released as the holder ends";
    EXPECT_EQ(FolderLock(path).claim(), Claim::kHeld);
}

TEST(FolderLock, ALockWhoseProcessIsGoneIsTakenOver)
{
    TempFolder folder;
    WriteFile("swivlet.lock", kGoneHolder);
    const FolderLock lock(Path(folder.path()));
    EXPECT_EQ(lock.claim(), Claim::kHeld);
    qint64 pid = 0;
    EXPECT_TRUE(QLockFile("swivlet.lock").getLockInfo(&pid, nullptr, nullptr));
    EXPECT_EQ(pid, getpid());
}

TEST(FolderLock, AHolderThatDoesNotAnswerLeavesTheGameUnlocked)
{
    TempFolder folder;
    // Held by a live process that listens nowhere.
    QLockFile foreign("swivlet.lock");
    ASSERT_TRUE(foreign.tryLock(0));
    EXPECT_EQ(LaterClaim(Path(folder.path())), Claim::kNone);
}

// Whatever else lies at the lock's names is neither followed nor waited on,
// nor taken for a holder: the game plays unlocked at once, and it stays.
TEST(FolderLock, AnythingButASmallRegularFileAtTheLockNamesLeavesTheGameUnlockedAtOnce)
{
    for (const char* name : {"swivlet.lock", "swivlet.lock.rmlock"}) {
        for (const Special kind : kEverySpecial) {
            SCOPED_TRACE(std::string(name) + ": " + NameOf(kind));
            TempFolder folder;
            // .rmlock is opened only to take over a stale lock.
            if (std::string(name) != "swivlet.lock")
                WriteFile("swivlet.lock", kGoneHolder);
            if (!MakeSpecial(kind, name))
                continue;
            struct stat planted {};
            ASSERT_EQ(lstat(name, &planted), 0);
            QElapsedTimer took;
            took.start();
            EXPECT_EQ(FolderLock(Path(folder.path())).claim(), Claim::kNone);
            // A call to a holder would wait 2 s.
            EXPECT_LT(took.elapsed(), 1000);
            struct stat after {};
            ASSERT_EQ(lstat(name, &after), 0);
            EXPECT_EQ(after.st_mode, planted.st_mode);
            EXPECT_EQ(after.st_ino, planted.st_ino);
        }
    }

    // Links are left as they are, and what they lead to untouched.
    TempFolder outside;
    WriteFile("gone", kGoneHolder);
    for (const char* leadsTo : {"gone", "none"}) {
        SCOPED_TRACE(std::string("a link to ") + leadsTo);
        TempFolder folder;
        fs::create_symlink(outside.path() / leadsTo, "swivlet.lock");
        EXPECT_EQ(FolderLock(Path(folder.path())).claim(), Claim::kNone);
        EXPECT_EQ(fs::read_symlink("swivlet.lock"), outside.path() / leadsTo);
    }
    EXPECT_EQ(ReadFile(outside.path() / "gone"), kGoneHolder);
    EXPECT_FALSE(fs::exists(outside.path() / "none"));

    // No lock of ours: it would be read whole in search of its first line.
    TempFolder folder;
    const std::string large(5000, 'x');
    WriteFile("swivlet.lock", large);
    EXPECT_EQ(FolderLock(Path(folder.path())).claim(), Claim::kNone);
    EXPECT_EQ(ReadFile("swivlet.lock"), large);
}

// The call behind the lock: a listener for this user alone answers its
// request, and hangs up on anything else unanswered.
TEST(LocalCall, TheRequestIsAnsweredAndAnythingElseHungUpOn)
{
    TempFolder folder;
    const QByteArray path = QFile::encodeName(Path(folder.path() / "call"));
    int requests = 0;
    LocalListener listener;
    ASSERT_TRUE(listener.Listen(path, 6, [&requests](const QByteArray& request) {
        return request == "front\n" ? (++requests, QByteArray("ok\n")) : QByteArray();
    }));
    struct stat socketFile {};
    ASSERT_EQ(lstat(path.constData(), &socketFile), 0);
    EXPECT_TRUE(S_ISSOCK(socketFile.st_mode));
    EXPECT_EQ(socketFile.st_mode & 0777, 0600u) << "for this user alone";

    // A caller is another process: it waits while the listener's event
    // loop, here the test's, runs on.
    const auto whileListening = [](auto call) {
        std::future<decltype(call())> result = std::async(std::launch::async, call);
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QTest::qWait(5);
        return result.get();
    };
    EXPECT_TRUE(whileListening([&] { return CallLocal(path, "front\n", 1000, 1000); }));
    EXPECT_EQ(requests, 1);

    for (const std::string& other : {std::string("back\n"), std::string(100, 'x')}) {
        SCOPED_TRACE(other.substr(0, 8));
        const std::string heard = whileListening([&] {
            const int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
            std::string answer;
            if (connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                send(caller, other.data(), other.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(other.size())) {
                char bytes[16];
                // Until the listener hangs up.
                for (ssize_t n; (n = recv(caller, bytes, sizeof bytes, 0)) > 0;)
                    answer.append(bytes, static_cast<std::size_t>(n));
            } else {
                answer = "no call";
            }
            close(caller);
            return answer;
        });
        EXPECT_EQ(heard, "");
    }
    EXPECT_EQ(requests, 1);
}

} // namespace
