// The main window's keys, made from the key guide: each command's keys ask
// for it whichever button has the focus, and give way to the modal windows.
// Tab, Enter, Space and the access keys stay with the buttons.

#include <string>

#include <QShortcut>

#include "board/arrangement.h"
#include "board/marker_grid.h"
#include "ui/form1.h"

void Form1::AddKeys()
{
    for (const KeyUse& use : KeyGuide()) {
        if (use.command == Command::kNone)
            continue;
        for (const QKeySequence& key : use.keys) {
            auto* shortcut = new QShortcut(key, this);
            const auto run = [this, command = use.command, key] { Run(command, key); };
            connect(shortcut, &QShortcut::activated, this, run);
            // A key the X server reports as two (Ctrl+? as Ctrl+Shift+/ too)
            // matches both of a command's shortcuts: still that command.
            connect(shortcut, &QShortcut::activatedAmbiguously, this, run);
        }
    }
}

void Form1::Run(Command command, const QKeySequence& key)
{
    switch (command) {
    case Command::kNone:
        break;
    case Command::kMoveRing:
        if (key == QKeySequence(Qt::Key_Left))
            MoveMarkerCursor(0, -1);
        else if (key == QKeySequence(Qt::Key_Right))
            MoveMarkerCursor(0, 1);
        else if (key == QKeySequence(Qt::Key_Up))
            MoveMarkerCursor(-1, 0);
        else
            MoveMarkerCursor(1, 0);
        break;
    // A turn from the keys shows where it was made.
    case Command::kTurnAnticlockwise:
    case Command::kTurnClockwise:
        MoveMarkerCursor(0, 0);
        play.MarkerTurn(cursorMarker_, command == Command::kTurnClockwise);
        break;
    case Command::kHint:
        play.AskHint();
        break;
    case Command::kSolve:
        play.Solve();
        break;
    case Command::kUndo:
        play.Undo();
        break;
    case Command::kRedo:
        play.Redo();
        break;
    case Command::kOpenPicture:
        OpenOwnPicture();
        break;
    case Command::kHelp:
        btnHelp_Click();
        break;
    case Command::kKeyList:
        ShowKeys();
        break;
    case Command::kMenu:
        OpenContextMenuFromKeys();
        break;
    }
}

bool Form1::CanRun(Command command) const
{
    switch (command) {
    case Command::kUndo:
        return play.Session().CanUndo();
    case Command::kRedo:
        return play.Session().CanRedo();
    case Command::kHint:
    case Command::kSolve:
        return play.CanHelp();
    default:
        return true;
    }
}

void Form1::MoveMarkerCursor(int rowStep, int columnStep)
{
    cursorMarker_ = MarkerStep(cursorMarker_, rowStep, columnStep);
    if (PictureBox* marker = TaggedBox("x" + std::to_string(cursorMarker_)))
        markerRing.Surround(marker->geometry());
}
