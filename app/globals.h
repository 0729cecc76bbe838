#pragma once
// The game's shared state: the module globals that every part reads and
// writes, and the one holder of the switches, gGlobals.
// The arrangement tables gIndex and gStartupIndex live with the board.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/media_device.h"
#include "audio/music_player.h"
#include "board/arrangement.h"

class Form1;

class clsGlobals {
public:
    // The music plays on musicDevice.
    explicit clsGlobals(std::shared_ptr<MediaDevice> musicDevice);

    // Remembers the main window, switches music and sound on, reads the
    // settings file and starts the music if it is on. Always succeeds.
    bool Init(Form1* frm);

    Form1* fMainForm = nullptr;
    bool fPlayMusic = false;
    bool fPlaySound = false;

    // The one music player, made on first use and kept to the end.
    clsMusic& Music();

private:
    // Declared before the player so that it outlives the player's last stop.
    std::shared_ptr<MediaDevice> fMusicDevice;
    std::unique_ptr<clsMusic> fMusic;
};

// Number of random turns in a new game.
extern std::int16_t gRandomMoves;
// Picture choice: 1 to 5 a built-in picture, above 5 the custom picture.
extern std::int16_t gBackground;
// Path of the custom picture, as the settings file gave it.
extern std::string gCustomImage;
// The path of the current picture, as gBackground and gCustomImage choose it.
std::string ImagePath();
// The one state holder, made by CreateGlobals and kept to the end.
extern std::unique_ptr<clsGlobals> gGlobals;
// The main window, set when it loads.
extern Form1* gMainForm;

// "swivlet_" and the start of the setup id; and the homepage address that
// carries it in its query. Formed once at start-up.
extern std::string gAppId;
extern std::string gHomepageUrl;

// Makes gGlobals, with the music on the machine's sound output, and
// initialises it with the main window.
bool CreateGlobals(Form1* frm);
// The same with the music on the given device.
bool CreateGlobals(Form1* frm, std::shared_ptr<MediaDevice> musicDevice);
