#pragma once
// A call from one copy of the game to another on the same machine, over a
// Unix domain socket at a path: the listener answers each caller's one line,
// on its thread's event loop. Plain POSIX under Qt's socket notifier, so
// that the game carries no network library for it.

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QSocketNotifier>

class LocalListener {
public:
    // What the listener answers a request line with, its "\n" included;
    // an empty answer ends the call unanswered.
    using Answer = std::function<QByteArray(const QByteArray& request)>;

    LocalListener() = default;
    // Stops listening and removes the socket.
    ~LocalListener();
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path, for this user alone, in place of any socket left
    // there. A caller who sends more than longestRequest bytes with no line
    // ends unanswered. False when it cannot listen.
    bool Listen(const QByteArray& path, qsizetype longestRequest, Answer answer);

private:
    struct Caller {
        int socket = -1;
        QByteArray received;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    void Accept();
    void Read(Caller& caller);
    void HangUp(Caller& caller);

    int socket_ = -1;
    QByteArray path_;
    qsizetype longestRequest_ = 0;
    Answer answer_;
    std::unique_ptr<QSocketNotifier> callers_;
    std::vector<std::unique_ptr<Caller>> calls_;
};

// Calls the listener at path, trying for callingMs while none listens yet,
// sends request and waits up to answerMs for its answer line. False when no
// listener took the call.
bool CallLocal(const QByteArray& path, const QByteArray& request, int callingMs, int answerMs);
