// The main window's menu, on the right button beside the board, the Menu
// key and Shift+F10, and the keyboard shortcuts window it leads to. The
// board keeps its right button for the turns.

#include <QContextMenuEvent>

#include "ui/form1.h"
#include "ui/shortcuts_window.h"

void Form1::AddContextMenu()
{
    using enum Command;
    // kNone stands for a separator.
    for (const Command command : {kUndo, kRedo, kNone, kHint, kSolve, kNone, kOpenPicture, kNone, kKeyList, kHelp}) {
        if (command == kNone) {
            contextMenu.addSeparator();
            continue;
        }
        const KeyUse& use = KeyUseOf(command);
        contextMenu.Add(
            use.menuEntry, use.keys.front(), [this, command] { Run(command, {}); },
            [this, command] { return CanRun(command); });
    }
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
