// Swivlet: a picture cut into 4 x 5 tiles, put back together by turning
// 2 x 2 blocks around the markers on the inner corners.

#include <memory>

#include <QApplication>
#include <QLoggingCategory>

#include "app/globals.h"
#include "program/start_up.h"
#include "ui/form1.h"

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
