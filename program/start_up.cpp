/*
 * Shows the main window only once CreateGlobals has succeeded with it.
 */
#include "program/start_up.h"

#include "app/globals.h"
#include "app/homepage_link.h"
#include "ui/form1.h"

std::unique_ptr<Form1> Main()
{
    FormAppIds();
    auto mainWindow = std::make_unique<Form1>();
    if (CreateGlobals(mainWindow.get()))
        mainWindow->Show();
    // Returned even when CreateGlobals fails; never null.
    return mainWindow;
}
