// Swivlet: a picture cut into 4 x 5 tiles, put back together by turning
// 2 x 2 blocks around the markers on the inner corners.

#include <memory>

#include <QApplication>
#include <QLoggingCategory>

#include "app/globals.h"
#include "files/homepage.h"
#include "ui/form1.h"

namespace {

// Start-up: the homepage link first, then the main window object, the shared
// state with the first reading of the settings file, and the main window on
// screen. Hands the window to the caller, who keeps it to the end.
std::unique_ptr<Form1> Main()
{
    FormAppIds();
    auto mainWindow = std::make_unique<Form1>();
    if (CreateGlobals(mainWindow.get()))
        mainWindow->Show();
    return mainWindow;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt's warnings speak to developers (a runtime folder it had to choose, a
    // picture it could not decode, both handled); a player's terminal stays
    // quiet. QT_LOGGING_RULES still turns them back on.
    QLoggingCategory::setFilterRules("*.debug=false\n*.info=false\n*.warning=false");
    QApplication application(argc, argv);
    const std::unique_ptr<Form1> mainWindow = Main();
    const int status = QApplication::exec();
    // Released before the windows, as the program ends.
    gGlobals.reset();
    return status;
}
