// The main window's turns by the player: with the mouse on a marker, with
// the keys on the marker cursor, and by taking turns back and making them
// again.

#include <QKeySequence>
#include <QShortcut>

#include "board/arrangement.h"
#include "board/marker_grid.h"
#include "ui/form1.h"
#include "ui/score_text.h"
#include "ui/victory_window.h"

void Form1::PlayerTurn(const Turn& turn)
{
    const Block block = BlockAt(turn.topLeft);
    RotateBlock(block.TL, block.TR, block.BL, block.BR, turn.clockwise);
    const std::optional<Win> win = scoreKeeper.Turned(IsSolved());
    KeepScore();
    if (win) {
        // The victory shows over the whole picture, not a turn on its way.
        turnAnimation.Finish();
        frmVictory victory;
        victory.lblResult.SetCaption(WinText(*win));
        victory.ShowModal(*this);
    }
}

void Form1::MarkerTurn(std::int16_t marker, bool clockwise)
{
    const Turn turn{BlockOfMarker(marker), clockwise};
    history_.Record(turn);
    PlayerTurn(turn);
}

void Form1::Undo()
{
    if (const std::optional<Turn> turn = history_.Undo())
        PlayerTurn(*turn);
}

void Form1::Redo()
{
    if (const std::optional<Turn> turn = history_.Redo())
        PlayerTurn(*turn);
}

void Form1::MoveMarkerCursor(int rowStep, int columnStep)
{
    cursorMarker_ = MarkerStep(cursorMarker_, rowStep, columnStep);
    if (PictureBox* marker = TaggedBox("x" + std::to_string(cursorMarker_)))
        markerRing.Surround(marker->geometry());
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
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
    add(Qt::Key_F1, [this] { btnHelp_Click(); });
}
