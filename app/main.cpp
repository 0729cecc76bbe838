// Swivlet: a picture cut into 4 x 5 tiles, put back together by turning
// 2 x 2 blocks around the markers on the inner corners.

#include <memory>

#include <QApplication>

#include "app/globals.h"
#include "app/start_up.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<Form1> mainWindow = Main();
    const int status = QApplication::exec();
    // Released before the windows, as the program ends.
    gGlobals.reset();
    return status;
}
