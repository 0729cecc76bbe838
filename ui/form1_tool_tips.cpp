// What the main window's buttons, markers and score do and their keys, shown
// where the pointer rests: nothing is drawn until it does. The keys named
// are those the captions and the key guide give.

#include <QKeySequence>
#include <QString>

#include "ui/form1.h"

namespace {

// The tip, with the button's access key after it: "... (Alt+N)".
void SetTipWithAccessKey(CommandButton& button, const QString& tip)
{
    button.setToolTip(tip + " (" + QKeySequence::mnemonic(button.text()).toString(QKeySequence::NativeText) + ")");
}

} // namespace

void Form1::AddToolTips()
{
    using enum Command;
    SetTipWithAccessKey(btnNewGame, "Show the whole picture, then shuffle it");
    SetTipWithAccessKey(btnRepeat, "Back to where the last shuffle left the board");
    SetTipWithAccessKey(btnReset, "Put the picture back together");
    SetTipWithAccessKey(btnSettings, "The difficulty, the picture, music and sound");
    btnHelp.setToolTip(QString("The rules beside the whole picture (%1)\n"
                               "Every key: %2, or the menu on the right button beside the board")
                           .arg(KeyName(kHelp), KeyName(kKeyList)));
    Command1.setToolTip("The game's homepage, in your browser");
    SetTipWithAccessKey(btnClose, "End the game");
    scorePanel.setToolTip("The moves and the time of the game in play: the clock runs from the end of\n"
                          "the shuffle until the picture is whole");

    const QString marker = QString("Turns the four tiles around it:\n"
                                   "anti-clockwise with the left button, or %1\n"
                                   "clockwise with the right button, or %2\n"
                                   "(%1 and %2 turn at the ring, which the arrow keys move)\n"
                                   "Stuck? %3 shows a hint, %4 solves the picture for you")
                               .arg(KeyName(kTurnAnticlockwise), KeyName(kTurnClockwise), KeyName(kHint),
                                    KeyName(kSolve));
    picItem.ForEach([&](PictureBox& box) {
        if (box.Tag().starts_with('x'))
            box.setToolTip(marker);
    });
}
