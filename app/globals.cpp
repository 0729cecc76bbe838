#include "app/globals.h"

#include "files/settings_file.h"

std::int16_t gRandomMoves = 0;
std::int16_t gBackground = 0;
std::string gCustomImage;
std::unique_ptr<clsGlobals> gGlobals;
Form1* gMainForm = nullptr;

std::string gAppId;
std::string gHomepageUrl;

bool clsGlobals::Init(Form1* frm)
{
    fMainForm = frm;
    fPlayMusic = true;
    fPlaySound = true;
    LoadSettings();
    return true;
}

bool CreateGlobals(Form1* frm)
{
    gGlobals = std::make_unique<clsGlobals>();
    return gGlobals->Init(frm);
}
