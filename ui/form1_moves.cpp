// The main window's moves and the game sequences behind its buttons.

#include <array>
#include <optional>

#include "app/globals.h"
#include "app/settings.h"
#include "app/wait_ms.h"
#include "board/arrangement.h"
#include "board/block.h"
#include "board/random_block.h"
#include "files/data_folder.h"
#include "ui/form1.h"
#include "ui/controls/pump_events.h"
#include "ui/tile_painting.h"

namespace {

// Each moving piece as its tile shows it before the turn, on its way from
// that tile to the tile that takes it; nothing when a tile is missing.
std::optional<TurnAnimation::Slides> SlidesOf(Form1& form, const std::array<TurnStep, 4>& steps)
{
    TurnAnimation::Slides slides;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PictureBox* from = form.TaggedBox(TileTag(steps[i].from));
        const PictureBox* to = form.TaggedBox(TileTag(steps[i].to));
        if (from == nullptr || to == nullptr)
            return std::nullopt;
        slides[i] = {from->Image(), from->pos(), to->pos()};
    }
    return slides;
}

} // namespace

void Form1::RotateBlock(std::int16_t TL, std::int16_t TR, std::int16_t BL, std::int16_t BR, bool clockwise)
{
    if (TL != 0) {
        const std::array<TurnStep, 4> steps = TurnSteps({TL, TR, BL, BR}, clockwise);
        const std::optional<TurnAnimation::Slides> slides = SlidesOf(*this, steps);
        // The tiles show the turn at once, from the pieces before it; each
        // cell's target follows the piece that moves into it. Over them the
        // pieces are then seen on their way.
        for (const TurnStep& step : steps)
            PaintCell(step.to, gIndex[step.from]);
        if (slides)
            turnAnimation.Start(*slides);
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
    turnAnimation.Finish();
    history_.Clear();
    scoreKeeper.Clear();
    ResetIndex();
    ResetStartupIndex();
    SaveSettings();
    KeepScore();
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
        // The turn is seen moving during the pause.
        WaitMs(120, [this] { turnAnimation.Advance(); });
    }
    SaveStartLayout();
    SaveSettings();
    // The turns made during the shuffle are part of it, not the player's,
    // and the game is timed and counted from here.
    history_.Clear();
    scoreKeeper.NewGame(moves, IsSolved());
    KeepScore();
}

// Restart: back to the start layout of the last shuffle, with no moves and
// no time; the settings are not saved.
void Form1::btnRepeat_Click()
{
    turnAnimation.Finish();
    history_.Clear();
    for (int cell = 1; cell <= kLastCell; ++cell) {
        gIndex[cell] = gStartupIndex[cell];
        PaintCell(cell, gIndex[cell]);
    }
    scoreKeeper.Restart(IsSolved());
    KeepScore();
}
