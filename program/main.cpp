// Swivlet: a picture cut into 4 x 5 tiles, put back together by turning
// 2 x 2 blocks around the markers on the inner corners.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>

#include "app/globals.h"
#include "program/end_signals.h"
#include "program/folder_lock.h"
#include "program/start_up.h"
#include "ui/form1.h"

namespace {

// As a second start in the folder asks: shown, raised and given the keys.
void BringToFront(Form1& window)
{
    // A game that is ending has closed its main window for good.
    if (!window.Loaded())
        return;
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

// The game ends as Close ends it, saved, but with no goodbye window waiting
// for a player who is leaving; a window still open, a modal one or the
// goodbye of a game already closing, closes too.
void EndWithoutGoodbye(Form1& window)
{
    window.CloseWithoutGoodbye();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's warnings speak to developers (a runtime folder it had to choose, a
    // picture it could not decode, both handled); a player's terminal stays
    // quiet. QT_LOGGING_RULES still turns them back on.
    QLoggingCategory::setFilterRules("*.debug=false\n*.info=false\n*.warning=false");
    QApplication application(argc, argv);
    // Before anything is shown or written: a second copy in the folder only
    // brings the first to the front.
    FolderLock folderLock(QDir::currentPath());
    if (folderLock.claim() == FolderLock::Claim::kHeldByAnother)
        return 0;
    std::unique_ptr<Form1> mainWindow;
    // Heard only from the event loop, once the window is there.
    const EndSignals endSignals([&mainWindow] { EndWithoutGoodbye(*mainWindow); });
    mainWindow = Main();
    folderLock.OnAsked([&mainWindow] { BringToFront(*mainWindow); });
    const int status = QApplication::exec();
    // Released before the windows, as the program ends.
    gGlobals.reset();
    return status;
}
