#include "ui/controls/cut_off_watch.h"

#include <atomic>
#include <cstdio>

#include <QString>

namespace {

// The innermost watch of this thread's read in progress.
thread_local CutOffWatch* gWatch = nullptr;
// The handler that was in place before the first watch, and how many
// watches live, on any thread.
std::atomic<QtMessageHandler> gBefore{nullptr};
std::atomic<int> gWatches{0};

// libjpeg's words for entropy-coded data that stops at a marker, and for
// a file that ends before its end marker.
bool SaysCutOff(const QString& message)
{
    return message.contains(QLatin1String("premature end of data segment")) ||
           message.contains(QLatin1String("Premature end of JPEG file"));
}

} // namespace

CutOffWatch::CutOffWatch() : outer_(gWatch)
{
    if (gWatches++ == 0)
        gBefore = qInstallMessageHandler(&CutOffWatch::Note);
    gWatch = this;
}

CutOffWatch::~CutOffWatch()
{
    gWatch = outer_;
    if (--gWatches == 0)
        qInstallMessageHandler(gBefore);
}

void CutOffWatch::Note(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (SaysCutOff(message))
        for (CutOffWatch* watch = gWatch; watch; watch = watch->outer_)
            watch->sawCutOff_ = true;
    if (const QtMessageHandler before = gBefore)
        before(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
