// The main window's buttons: the game's sequences behind New random game,
// Restart last game and Clear, and the windows and link behind the others.

#include "app/homepage_link.h"
#include "ui/form1.h"
#include "ui/help_window.h"
#include "ui/settings_dialog.h"
#include "ui/tile_painting.h"

void Form1::btnNewGame_Click() { play.NewGame(); }

void Form1::btnRepeat_Click() { play.Restart(); }

void Form1::btnReset_Click() { play.Clear(); }

void Form1::btnSettings_Click()
{
    // The picture may change under a turn still seen moving.
    turnAnimation.Finish();
    frmOptions options;
    options.ShowModal(*this);
    RedrawTiles();
}

void Form1::btnHelp_Click()
{
    frmHelp help;
    help.ShowModal(*this);
    RedrawTiles();
}

void Form1::Command1_Click() { OpenHomepage(); }

void Form1::btnClose_Click() { Unload(); }
