/*
 * Defines the shared state and builds its one holder. CreateGlobals stores gGlobals before it
 * calls Init, because LoadSettings, run inside Init, reads and writes the switches through that
 * pointer.
 */
#include "app/globals.h"

#include "app/settings.h"
#include "audio/system_media_device.h"
#include "files/data_folder.h"
#include "files/picture_source.h"

#include <utility>

std::int16_t gRandomMoves = 0;
std::int16_t gBackground = 0;
std::string gCustomImage;
std::unique_ptr<clsGlobals> gGlobals;
Form1* gMainForm = nullptr;

std::string gAppId;
std::string gHomepageUrl;

std::string ImagePath() { return PicturePath(gBackground, gCustomImage); }

clsGlobals::clsGlobals(std::shared_ptr<MediaDevice> musicDevice) : fMusicDevice(std::move(musicDevice)) {}

bool clsGlobals::Init(Form1* frm)
{
    fMainForm = frm;
    fPlayMusic = true;
    // Both switches start on, so a missing settings file leaves them on.
    fPlaySound = true;
    LoadSettings();
    // Tested only after the load, since the settings can switch the music off.
    if (fPlayMusic)
        Music().PlayMusic(DataFile(kMenuMusic));
    return true;
}

clsMusic& clsGlobals::Music()
{
    if (!fMusic)
        fMusic = std::make_unique<clsMusic>(*fMusicDevice);
    return *fMusic;
}

bool CreateGlobals(Form1* frm) { return CreateGlobals(frm, ProcessMediaDevice()); }

bool CreateGlobals(Form1* frm, std::shared_ptr<MediaDevice> musicDevice)
{
    gGlobals = std::make_unique<clsGlobals>(std::move(musicDevice));
    return gGlobals->Init(frm);
}
