// The main window's menu, on the right button beside the board, the Menu
// key and Shift+F10, and the keyboard shortcuts window it leads to. The
// board keeps its right button for the turns.

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QShortcut>

#include "board/arrangement.h"
#include "ui/form1.h"
#include "ui/shortcuts_window.h"

void Form1::AddContextMenu()
{
    contextMenu.Add("&Undo", Qt::CTRL | Qt::Key_Z, [this] { Undo(); }, [this] { return session.CanUndo(); });
    contextMenu.Add("&Redo", Qt::CTRL | Qt::Key_Y, [this] { Redo(); }, [this] { return session.CanRedo(); });
    contextMenu.addSeparator();
    const auto helps = [this] { return !IsSolved() && !session.Shuffling(); };
    contextMenu.Add("H&int", Qt::Key_H, [this] { ShowHint(); }, helps);
    contextMenu.Add("&Solve", Qt::SHIFT | Qt::Key_H, [this] { Solve(); }, helps);
    contextMenu.addSeparator();
    contextMenu.Add("&Open a picture...", QKeySequence::Open, [this] { OpenOwnPicture(); });
    contextMenu.addSeparator();
    contextMenu.Add("&Keyboard shortcuts", Qt::CTRL | Qt::Key_Question, [this] { ShowKeys(); });
    contextMenu.Add("&Help", Qt::Key_F1, [this] { btnHelp_Click(); });

    // Under X the Menu key also asks for the menu by itself, elsewhere it is
    // only a key: the menu opens once either way.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { OpenContextMenuFromKeys(); });
}

void Form1::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse)
        contextMenu.Open(event->globalPos());
    else
        OpenContextMenuFromKeys();
}

void Form1::OpenContextMenuFromKeys()
{
    // On the button with the focus, where the keyboard is.
    const QWidget* focus = focusWidget() != nullptr ? focusWidget() : &btnNewGame;
    contextMenu.Open(focus->mapToGlobal(focus->rect().center()));
}

void Form1::ShowKeys()
{
    frmShortcuts keys;
    keys.ShowModal(*this);
}
