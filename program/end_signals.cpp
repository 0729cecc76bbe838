#include "program/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace {

// The pipe's end the handler writes to; -1 while no watch is on.
volatile sig_atomic_t gWriteEnd = -1;

// Only what is safe in a signal handler: a write. A pipe left full already
// holds word of a signal, so the write never waits.
void Caught(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    if (write(gWriteEnd, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

} // namespace

EndSignals::EndSignals(std::function<void()> ended) : ended_(std::move(ended))
{
    // Without a pipe the signals keep their usual handling.
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    gWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Heard(); });

    struct sigaction handler {};
    handler.sa_handler = Caught;
    sigemptyset(&handler.sa_mask);
    // The calls the signal cuts short go on.
    handler.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &before_[i]);
        if (before_[i].sa_handler != SIG_IGN)
            caught_[i] = sigaction(kSignals[i], &handler, nullptr) == 0;
    }
}

EndSignals::~EndSignals()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (caught_[i])
            sigaction(kSignals[i], &before_[i], nullptr);
    gWriteEnd = -1;
    notifier_.reset();
    for (const int end : pipe_)
        if (end >= 0)
            close(end);
}

void EndSignals::Heard()
{
    char bytes[64];
    while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    ended_();
}
