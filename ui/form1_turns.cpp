// The main window's turns: a marker's with the mouse or the keys, the
// player's taken back and made again, and the shuffle's at random; each seen
// moving, heard and saved.

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include <QKeySequence>
#include <QShortcut>

#include "app/globals.h"
#include "app/settings.h"
#include "board/arrangement.h"
#include "board/block.h"
#include "board/marker_grid.h"
#include "board/random_block.h"
#include "files/data_folder.h"
#include "ui/form1.h"
#include "ui/score_text.h"
#include "ui/tile_painting.h"
#include "ui/victory_window.h"

namespace {

// The marker number after a tag's "x"; 0 when there is none.
std::int16_t MarkerNumber(const std::string& tag)
{
    std::int16_t number = 0;
    std::from_chars(tag.data() + 1, tag.data() + tag.size(), number);
    return number;
}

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

void Form1::picItem_MouseUp(int index, int button, int, int)
{
    // The left button wins when both are reported; other buttons do nothing.
    const bool left = (button & PictureBox::kLeftButton) != 0;
    if (!left && (button & PictureBox::kRightButton) == 0)
        return;
    const std::string& tag = picItem(index)->Tag();
    if (!tag.empty() && tag[0] == 'x')
        MarkerTurn(MarkerNumber(tag), !left);
    else
        // A tile turns nothing but saves the game.
        RotateBlock(0, 0, 0, 0, !left);
}

void Form1::RotateBlock(std::int16_t TL, std::int16_t TR, std::int16_t BL, std::int16_t BR, bool clockwise)
{
    if (TL != 0) {
        BoardChanging();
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

void Form1::PlayerTurn(const Turn& turn)
{
    const Block block = BlockAt(turn.topLeft);
    RotateBlock(block.TL, block.TR, block.BL, block.BR, turn.clockwise);
    const std::optional<Win> win = session.Turned();
    KeepScore();
    if (win) {
        // The winning turn is seen to its end, and the victory shows over
        // the whole picture.
        turnAnimation.RunToEnd();
        frmVictory victory;
        victory.lblResult.SetCaption(WinText(*win));
        victory.ShowModal(*this);
    }
}

void Form1::MarkerTurn(std::int16_t marker, bool clockwise) { PlayerTurn(session.MarkerTurn(marker, clockwise)); }

void Form1::Undo()
{
    if (const std::optional<Turn> turn = session.Undo())
        PlayerTurn(*turn);
}

void Form1::Redo()
{
    if (const std::optional<Turn> turn = session.Redo())
        PlayerTurn(*turn);
}

void Form1::MoveMarkerCursor(int rowStep, int columnStep)
{
    cursorMarker_ = MarkerStep(cursorMarker_, rowStep, columnStep);
    if (PictureBox* marker = TaggedBox("x" + std::to_string(cursorMarker_)))
        markerRing.Surround(marker->geometry());
}

void Form1::BoardChanging()
{
    hints.Cancel();
    markerRing.DropArrow();
    hintCounted_ = false;
}

void Form1::AddPlayKeys()
{
    // Window-wide keys: they reach the board whichever button has the focus,
    // and give way to the modal windows. Tab, Enter, Space and the access
    // keys stay with the buttons.
    const auto add = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    add(Qt::Key_Left, [this] { MoveMarkerCursor(0, -1); });
    add(Qt::Key_Right, [this] { MoveMarkerCursor(0, 1); });
    add(Qt::Key_Up, [this] { MoveMarkerCursor(-1, 0); });
    add(Qt::Key_Down, [this] { MoveMarkerCursor(1, 0); });
    // A turn from the keys shows where it was made.
    add(Qt::Key_Z, [this] {
        MoveMarkerCursor(0, 0);
        MarkerTurn(cursorMarker_, false);
    });
    add(Qt::Key_X, [this] {
        MoveMarkerCursor(0, 0);
        MarkerTurn(cursorMarker_, true);
    });
    add(Qt::Key_H, [this] { ShowHint(); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_H), [this] { Solve(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
    add(Qt::Key_F1, [this] { btnHelp_Click(); });
    // Ctrl+? is Ctrl+Shift+/ on most layouts, and the X server reports it as
    // both at once: one shortcut holds the two, and a match of both is still
    // this one.
    auto* keyList = new QShortcut(this);
    keyList->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Slash)});
    connect(keyList, &QShortcut::activated, this, [this] { ShowKeys(); });
    connect(keyList, &QShortcut::activatedAmbiguously, this, [this] { ShowKeys(); });
}
