#pragma once
// Every key and mouse action of the game in one table: the keyboard
// shortcuts window shows it as it stands, and the tests hold the manual page
// and the windows' own keys to it.

#include <span>

#include <QKeySequence>
#include <QList>
#include <QStringList>

struct KeyUse {
    // The heading the row is listed under.
    const char* group;
    // What the player presses or does: alternatives separated by ", ", each
    // a key as QKeySequence writes it ("Ctrl+Shift+Z") or a mouse action in
    // words.
    const char* keys;
    const char* does;
};

std::span<const KeyUse> KeyGuide();

// The alternatives of a row, one by one.
QStringList KeyNames(const KeyUse& use);
// The keys among them, the mouse actions left out.
QList<QKeySequence> KeySequences(const KeyUse& use);
