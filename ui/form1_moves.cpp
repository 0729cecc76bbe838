// The main window's moves and the game sequences behind its buttons.

#include "app/globals.h"
#include "app/settings.h"
#include "app/wait_ms.h"
#include "board/arrangement.h"
#include "board/block.h"
#include "board/random_block.h"
#include "files/data_folder.h"
#include "ui/form1.h"
#include "ui/pump_events.h"
#include "ui/tile_painting.h"

void Form1::RotateBlock(std::int16_t TL, std::int16_t TR, std::int16_t BL, std::int16_t BR, bool clockwise)
{
    if (TL != 0) {
        // The tiles show the turn at once, from the pieces before it; each
        // cell's target follows the piece that moves into it.
        for (const TurnStep& step : TurnSteps({TL, TR, BL, BR}, clockwise))
            PaintCell(step.to, gIndex[step.from]);
        TurnBlock(TL, TR, BL, BR, clockwise);
        if (gGlobals->fPlaySound)
            gGlobals->Music().Sound(DataFile(kTurnSound));
    }
    SaveSettings();
}

void Form1::RandomMove()
{
    const Block block = BlockAt(RandomBlock());
    RotateBlock(block.TL, block.TR, block.BL, block.BR, false);
}

// Clear: the solved picture, also as the start layout.
void Form1::btnReset_Click()
{
    ResetIndex();
    ResetStartupIndex();
    SaveSettings();
    RedrawSwivlet();
}

// A new game: the solved picture, then random turns the player can watch.
// The pumps let every button and marker work during the shuffle; a turn
// made there becomes part of it.
void Form1::btnNewGame_Click()
{
    btnReset_Click();
    PumpEvents();
    // Closed inside the pump: the game is over, and nothing more is saved.
    if (!Loaded())
        return;
    WaitMs(200);
    const std::int32_t moves = gRandomMoves;
    for (std::int32_t i = 1; i <= moves; ++i) {
        RandomMove();
        PumpEvents();
        if (!Loaded())
            return;
        WaitMs(120);
    }
    SaveStartLayout();
    SaveSettings();
}

// Restart: back to the start layout of the last shuffle; nothing is saved.
void Form1::btnRepeat_Click()
{
    for (int cell = 1; cell <= kLastCell; ++cell) {
        gIndex[cell] = gStartupIndex[cell];
        PaintCell(cell, gIndex[cell]);
    }
}
