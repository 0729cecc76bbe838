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
#include <QLocalSocket>
#include <QThread>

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
// own runtime folder where there is one, else in Qt's temp folder.
QString SocketName(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray path = QFile::encodeName(canonical.isEmpty() ? QDir(folder).absolutePath() : canonical);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::number(getuid()) + '\n' + path, QCryptographicHash::Sha256);
    const QString name = "swivlet-" + QString::fromLatin1(hash.toHex().left(32));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.startsWith('/') && QFileInfo(runtime).isDir() ? runtime + '/' + name : name;
}

// Asks the copy that listens at socketName to come to the front, and waits a
// little for its answer; false when none listens there.
bool AskHolderToComeToFront(const QString& socketName)
{
    QLocalSocket holder;
    const QDeadlineTimer calling(kCallingMs);
    for (;;) {
        holder.connectToServer(socketName);
        if (holder.waitForConnected(kCallingMs))
            break;
        if (calling.hasExpired())
            return false;
        QThread::msleep(50);
    }
    holder.write(kRequest);
    const QDeadlineTimer answering(kAnswerMs);
    holder.waitForBytesWritten(kAnswerMs);
    while (!holder.canReadLine() && holder.waitForReadyRead(static_cast<int>(answering.remainingTime()))) {
    }
    return true;
}

} // namespace

FolderLock::FolderLock(const QString& folder) : lock_(QDir(folder).filePath(kLockFileName))
{
    if (!OnlyLockFilesAt(lock_.fileName()))
        return;
    lock_.setStaleLockTime(kNeverStaleByAge);
    const QString socketName = SocketName(folder);
    if (lock_.tryLock(0)) {
        claim_ = Claim::kHeld;
        // Holding the folder, this copy owns the name: a socket left there is
        // a killed copy's.
        QLocalServer::removeServer(socketName);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* caller = server_.nextPendingConnection()) {
                QObject::connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
                QObject::connect(caller, &QLocalSocket::readyRead, caller, [this, caller] { Answer(*caller); });
            }
        });
        // Where it cannot listen, it holds the folder all the same; a later
        // copy then finds no answer and plays unlocked, as before.
        server_.listen(socketName);
        return;
    }
    if (lock_.error() == QLockFile::LockFailedError && AskHolderToComeToFront(socketName))
        claim_ = Claim::kHeldByAnother;
}

void FolderLock::Answer(QLocalSocket& caller)
{
    const qint64 requestBytes = sizeof kRequest - 1;
    if (!caller.canReadLine()) {
        // Longer than the request, and still no line: no copy of ours.
        if (caller.bytesAvailable() > requestBytes)
            caller.abort();
        return;
    }
    if (caller.readLine(requestBytes + 1) != kRequest) {
        caller.abort();
        return;
    }
    if (comeToFront_)
        comeToFront_();
    caller.write(kAnswer);
    caller.disconnectFromServer();
}
