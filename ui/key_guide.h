#pragma once
// Every key, mouse action and command of the game, declared once: the main
// window answers its keys and fills its menu from this table, the tool tips
// name the keys it gives, the keyboard shortcuts window lists it as it
// stands, and the tests hold the manual page and the README to it.

#include <span>

#include <QKeySequence>
#include <QList>
#include <QStringList>

// What a key or a menu entry asks of the main window.
enum class Command {
    // Keys that the buttons and windows answer themselves: Tab, Space, the
    // access keys.
    kNone,
    kMoveRing,
    kTurnAnticlockwise,
    kTurnClockwise,
    kHint,
    kSolve,
    kUndo,
    kRedo,
    kOpenPicture,
    kHelp,
    kKeyList,
    kMenu,
};

struct KeyUse {
    // The heading the row is listed under.
    const char* group;
    // The keys; none where the player uses the mouse.
    QList<QKeySequence> keys;
    // What the player does with the mouse, in words, where no key does it.
    const char* gesture;
    const char* does;
    Command command = Command::kNone;
    // Its entry in the main window's menu, with the entry's access key;
    // null when the menu has none.
    const char* menuEntry = nullptr;
};

std::span<const KeyUse> KeyGuide();
// The row that declares a command.
const KeyUse& KeyUseOf(Command command);
// The name of the first key of a command, as the player's keyboard writes
// it: "Ctrl+Z".
QString KeyName(Command command);

// The keys of a row by name, or its mouse action in words.
QStringList KeyNames(const KeyUse& use);
// The keys of a row.
inline const QList<QKeySequence>& KeySequences(const KeyUse& use) { return use.keys; }
