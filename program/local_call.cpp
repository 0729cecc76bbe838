#include "program/local_call.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <QDeadlineTimer>
#include <QThread>

namespace {

// The address of path; nothing when it is too long for one.
std::optional<sockaddr_un> AddressOf(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// Sends all of bytes, or as much as the peer takes; never raises SIGPIPE.
void SendAll(int socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(socket, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                               MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace

LocalListener::~LocalListener()
{
    // Each notifier goes before its socket closes.
    for (const auto& caller : calls_) {
        caller->notifier.reset();
        close(caller->socket);
    }
    callers_.reset();
    if (socket_ >= 0) {
        close(socket_);
        unlink(path_.constData());
    }
}

bool LocalListener::Listen(const QByteArray& path, qsizetype longestRequest, Answer answer)
{
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address || socket_ >= 0)
        return false;
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0)
        return false;
    // A socket left at the name is a killed copy's: the caller holds the
    // folder, and with it the name.
    unlink(path.constData());
    if (bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || listen(listening, SOMAXCONN) != 0) {
        close(listening);
        return false;
    }
    socket_ = listening;
    path_ = path;
    longestRequest_ = longestRequest;
    answer_ = std::move(answer);
    callers_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    QObject::connect(callers_.get(), &QSocketNotifier::activated, [this] { Accept(); });
    return true;
}

void LocalListener::Accept()
{
    for (;;) {
        const int socket = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0)
            return;
        auto caller = std::make_unique<Caller>();
        caller->socket = socket;
        caller->notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        Caller* heard = caller.get();
        QObject::connect(heard->notifier.get(), &QSocketNotifier::activated, [this, heard] { Read(*heard); });
        calls_.push_back(std::move(caller));
    }
}

void LocalListener::Read(Caller& caller)
{
    char bytes[256];
    const ssize_t n = recv(caller.socket, bytes, sizeof bytes, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // The caller hung up, or something went wrong with the call.
    if (n <= 0) {
        HangUp(caller);
        return;
    }
    caller.received.append(bytes, n);
    const qsizetype end = caller.received.indexOf('\n');
    if (end < 0) {
        // Longer than a request, and still no line: no copy of ours.
        if (caller.received.size() > longestRequest_)
            HangUp(caller);
        return;
    }
    SendAll(caller.socket, answer_(caller.received.left(end + 1)));
    HangUp(caller);
}

void LocalListener::HangUp(Caller& caller)
{
    // Called from the notifier's own signal: it goes once that is over, and
    // hears nothing more before its socket closes.
    caller.notifier->setEnabled(false);
    caller.notifier.release()->deleteLater();
    close(caller.socket);
    std::erase_if(calls_, [&caller](const auto& call) { return call.get() == &caller; });
}

bool CallLocal(const QByteArray& path, const QByteArray& request, int callingMs, int answerMs)
{
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address)
        return false;
    const QDeadlineTimer calling(callingMs);
    int socket = -1;
    for (;;) {
        socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0)
            return false;
        if (connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0)
            break;
        close(socket);
        if (calling.hasExpired())
            return false;
        // A copy that has just taken the lock listens a moment later.
        QThread::msleep(50);
    }
    SendAll(socket, request);
    const QDeadlineTimer answering(answerMs);
    QByteArray answer;
    while (!answer.contains('\n') && !answering.hasExpired()) {
        pollfd wait{socket, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(answering.remainingTime()));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char bytes[64];
        const ssize_t n = recv(socket, bytes, sizeof bytes, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Answered, or hung up.
        if (n <= 0)
            break;
        answer.append(bytes, n);
    }
    close(socket);
    return true;
}
