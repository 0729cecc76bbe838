#include "program/folder_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kLockFileName[] = "swivlet.lock";
// What a later copy says, and what the holder answers once it has come to
// the front.
constexpr char kRequest[] = "front\n";
constexpr char kAnswer[] = "ok\n";
// A copy that has just taken the lock listens a moment later: a copy started
// at the same time calls again until then.
constexpr int kCallingMs = 2000;
// A holder busy with a large picture answers late; it is there all the same.
constexpr int kAnswerMs = 3000;
// Our lock files hold a few short lines.
constexpr qint64 kMostLockFileBytes = 4096;

// A game holds its folder for hours, so the age of a lock file tells nothing:
// a lock is stale when its process is gone, as a killed game's is.
constexpr int kNeverStaleByAge = 0;

// QLockFile reads the lock file it finds, to learn who holds it, and takes a
// stale one over with the help of a second lock file beside it, NAME.rmlock,
// which it reads in turn where that one is left over too. A pipe at any of
// those names would keep it waiting for ever, a link would lead it outside
// the folder, and a folder would look held for good. So every name it may
// open must be free, or a small regular file.
bool OnlyLockFilesAt(const QString& lockFile)
{
    constexpr int kMostLeftOver = 8;
    QByteArray name = QFile::encodeName(lockFile);
    for (int level = 0; level < kMostLeftOver; ++level, name += ".rmlock") {
        struct stat status {};
        if (lstat(name.constData(), &status) != 0)
            return errno == ENOENT;
        if (!S_ISREG(status.st_mode) || status.st_size > kMostLockFileBytes)
            return false;
    }
    return false;
}

// The same for every path to the folder, and one of its own for each user.
// Hashed, so that a long path still fits a socket's address. In the user's
// own runtime folder where there is one, else in the temp folder.
QByteArray SocketPath(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray path = QFile::encodeName(canonical.isEmpty() ? QDir(folder).absolutePath() : canonical);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::number(getuid()) + '\n' + path, QCryptographicHash::Sha256);
    const QString name = "swivlet-" + QString::fromLatin1(hash.toHex().left(32));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString inFolder = runtime.startsWith('/') && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    return QFile::encodeName(inFolder + '/' + name);
}

} // namespace

FolderLock::FolderLock(const QString& folder) : lock_(QDir(folder).filePath(kLockFileName))
{
    if (!OnlyLockFilesAt(lock_.fileName()))
        return;
    lock_.setStaleLockTime(kNeverStaleByAge);
    const QByteArray socketPath = SocketPath(folder);
    if (lock_.tryLock(0)) {
        claim_ = Claim::kHeld;
        // Holding the folder, this copy owns the name: a socket left there is
        // a killed copy's, which the listener takes over. Where it cannot
        // listen, it holds the folder all the same; a later copy then finds
        // no answer and plays unlocked, as before.
        listener_.Listen(socketPath, sizeof kRequest - 1, [this](const QByteArray& request) {
            if (request != kRequest)
                return QByteArray();
            if (comeToFront_)
                comeToFront_();
            return QByteArray(kAnswer);
        });
        return;
    }
    // The holder is asked to come to the front, and given a little while to
    // answer.
    if (lock_.error() == QLockFile::LockFailedError && CallLocal(socketPath, kRequest, kCallingMs, kAnswerMs))
        claim_ = Claim::kHeldByAnother;
}
