#include "ui/controls/cut_off_watch.h"

#include <atomic>
#include <cstdio>

#include <QLoggingCategory>
#include <QString>

namespace {

// The category of Qt's JPEG reader, which passes libjpeg's warnings on.
constexpr char kJpegCategory[] = "qt.gui.imageio.jpeg";

// The game may turn Qt's warnings off, and so may the player's logging
// rules: the JPEG reader's are heard whatever the rules say.
QLoggingCategory::CategoryFilter gFilterBefore = nullptr;

void HearJpegWarnings(QLoggingCategory* category)
{
    if (gFilterBefore)
        gFilterBefore(category);
    if (qstrcmp(category->categoryName(), kJpegCategory) == 0)
        category->setEnabled(QtWarningMsg, true);
}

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
    static const bool hearing = [] {
        gFilterBefore = QLoggingCategory::installFilter(HearJpegWarnings);
        return true;
    }();
    static_cast<void>(hearing);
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
    // The decoder's words are for the watch: the game says itself what it
    // makes of a picture.
    if (context.category && qstrcmp(context.category, kJpegCategory) == 0) {
        if (SaysCutOff(message))
            for (CutOffWatch* watch = gWatch; watch; watch = watch->outer_)
                watch->sawCutOff_ = true;
        return;
    }
    if (const QtMessageHandler before = gBefore)
        before(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
