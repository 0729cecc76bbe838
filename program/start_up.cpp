#include "program/start_up.h"

#include "app/globals.h"
#include "app/homepage_link.h"
#include "audio/leftover_music_cache.h"
#include "ui/form1.h"

std::unique_ptr<Form1> Main()
{
    FormAppIds();
    auto mainWindow = std::make_unique<Form1>();
    if (CreateGlobals(mainWindow.get()))
        mainWindow->Show();
    // Once the window is up, so that a large leftover never delays it.
    RemoveLeftoverMusicCache();
    return mainWindow;
}
