// The main window shows what the play tells: each turn on its tiles and
// seen moving, with its sound; the board afresh after Restart and Clear; the
// victory; the ring and arrow of a hint; the score.

#include <array>
#include <optional>
#include <string>

#include "app/globals.h"
#include "board/arrangement.h"
#include "files/data_folder.h"
#include "ui/form1.h"
#include "ui/score_text.h"
#include "ui/tile_painting.h"
#include "ui/victory_window.h"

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

void Form1::ConnectPlay()
{
    connect(&play, &GamePlay::turned, this, [this](const Turn& turn) { ShowTurn(turn); });
    connect(&play, &GamePlay::boardReplaced, this, [this](bool pictureRead) { ShowBoard(pictureRead); });
    connect(&play, &GamePlay::boardChanging, this, [this] { markerRing.DropArrow(); });
    connect(&play, &GamePlay::scoreChanged, this, [this] { ShowScore(); });
    connect(&play, &GamePlay::won, this, [this](const Win& win) { ShowVictory(win); });
    connect(&play, &GamePlay::hintShown, this, [this](const Turn& turn) { PointAt(turn); });
}

void Form1::ShowTurn(const Turn& turn)
{
    const std::array<TurnStep, 4> steps = TurnSteps(BlockAt(turn.topLeft), turn.clockwise);
    // The tiles still show the pieces from before the turn: those are seen
    // on their way, over the tiles that show the turn made at once.
    const std::optional<TurnAnimation::Slides> slides = SlidesOf(*this, steps);
    for (const TurnStep& step : steps)
        PaintCell(step.to, gIndex[step.to]);
    if (slides)
        turnAnimation.Start(*slides);
    if (gGlobals->fPlaySound)
        gGlobals->Music().Sound(DataFile(kTurnSound));
}

void Form1::ShowBoard(bool pictureRead)
{
    turnAnimation.Finish();
    if (pictureRead)
        RedrawSwivlet();
    else
        RedrawTiles();
}

void Form1::ShowVictory(const Win& win)
{
    // The winning turn is seen to its end, and the victory shows over the
    // whole picture.
    turnAnimation.RunToEnd();
    frmVictory victory;
    victory.lblResult.SetCaption(WinText(win));
    victory.ShowModal(*this);
}

void Form1::PointAt(const Turn& turn)
{
    cursorMarker_ = MarkerOfBlock(turn.topLeft);
    if (PictureBox* marker = TaggedBox("x" + std::to_string(cursorMarker_)))
        markerRing.Point(marker->geometry(), turn.clockwise);
}
