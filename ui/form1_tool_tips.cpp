// What the main window's buttons, markers and score do and their keys, shown
// where the pointer rests: nothing is drawn until it does.

#include <QString>

#include "ui/form1.h"

void Form1::AddToolTips()
{
    btnNewGame.setToolTip("Show the whole picture, then shuffle it (Alt+N)");
    btnRepeat.setToolTip("Back to where the last shuffle left the board (Alt+R)");
    btnReset.setToolTip("Put the picture back together (Alt+C)");
    btnSettings.setToolTip("The difficulty, the picture, music and sound (Alt+S)");
    btnHelp.setToolTip("The rules beside the whole picture (F1)\n"
                       "Every key: Ctrl+?, or the menu on the right button beside the board");
    Command1.setToolTip("The game's homepage, in your browser");
    btnClose.setToolTip("End the game (Alt+O)");
    scorePanel.setToolTip("The moves and the time of the game in play: the clock runs from the end of\n"
                          "the shuffle until the picture is whole");

    const QString marker = "Turns the four tiles around it:\n"
                           "anti-clockwise with the left button, or Z\n"
                           "clockwise with the right button, or X\n"
                           "(Z and X turn at the ring, which the arrow keys move)\n"
                           "Stuck? H shows a hint, Shift+H solves the picture for you";
    picItem.ForEach([&](PictureBox& box) {
        if (box.Tag().starts_with('x'))
            box.setToolTip(marker);
    });
}
