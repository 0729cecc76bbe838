// The main window's buttons: the game sequences behind New random game,
// Restart last game and Clear, and the windows and link behind the others.

#include "app/globals.h"
#include "app/homepage_link.h"
#include "app/settings.h"
#include "app/wait_ms.h"
#include "board/arrangement.h"
#include "board/random_block.h"
#include "ui/controls/pump_events.h"
#include "ui/form1.h"
#include "ui/help_window.h"
#include "ui/settings_dialog.h"
#include "ui/tile_painting.h"

namespace {

// The shuffle's turns still to make, made at once on the board, unseen and
// unheard: the window has closed during the shuffle.
void FinishShuffleUnseen(GameSession& session, GameSession::Shuffle& shuffle)
{
    while (!shuffle.Over()) {
        const Block block = BlockAt(RandomBlock());
        TurnBlock(block.TL, block.TR, block.BL, block.BR, false);
        session.ShuffleTurnMade(shuffle);
    }
}

} // namespace

// A new game: the solved picture, then random turns the player can watch.
// The pumps let every button and marker work during the shuffle; a turn
// made there becomes part of it, and leaves the game unrated.
void Form1::btnNewGame_Click()
{
    btnReset_Click();
    PumpEvents();
    // Closed inside the pump: the game is over before its shuffle began.
    if (!Loaded())
        return;
    WaitMs(200);
    GameSession::Shuffle shuffle = session.BeginNewGame(gRandomMoves);
    while (!shuffle.Over()) {
        RandomMove();
        session.ShuffleTurnMade(shuffle);
        PumpEvents();
        // Closed inside the pump: the new game is kept whole for the next
        // run, not half shuffled with the whole picture to restart to.
        if (!Loaded()) {
            FinishShuffleUnseen(session, shuffle);
            break;
        }
        // The turn is seen moving during the pause.
        WaitMs(120, [this] { turnAnimation.Advance(); });
    }
    session.FinishNewGame(shuffle);
    SaveSettings();
    KeepScore();
}

// Restart: back to the start layout of the last shuffle, with no moves and
// no time; saved like every other change of the board, so that the next run
// goes on with the game the scores file says is in play.
void Form1::btnRepeat_Click()
{
    BoardChanging();
    turnAnimation.Finish();
    session.Restart();
    RedrawTiles();
    SaveSettings();
    KeepScore();
}

// Clear: the solved picture, also as the start layout.
void Form1::btnReset_Click()
{
    BoardChanging();
    turnAnimation.Finish();
    session.Clear();
    SaveSettings();
    KeepScore();
    RedrawSwivlet();
}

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
