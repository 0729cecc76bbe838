// The main window's handlers for the mouse, the buttons, its timer and its
// closing.

#include <charconv>
#include <string>

#include "app/globals.h"
#include "app/homepage_link.h"
#include "ui/form1.h"
#include "ui/goodbye_window.h"
#include "ui/help_window.h"
#include "ui/settings_dialog.h"
#include "ui/tile_painting.h"

namespace {

// The marker number after a tag's "x"; 0 when there is none.
std::int16_t MarkerNumber(const std::string& tag)
{
    std::int16_t number = 0;
    std::from_chars(tag.data() + 1, tag.data() + tag.size(), number);
    return number;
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

void Form1::btnSettings_Click()
{
    // The picture may change under a turn still seen moving.
    turnAnimation.Finish();
    frmOptions options;
    options.ShowModal(*this);
    RedrawTiles();
}

void Form1::btnHelp_Click()
{
    frmHelp help;
    help.ShowModal(*this);
    RedrawTiles();
}

void Form1::Command1_Click() { OpenHomepage(); }

void Form1::btnClose_Click() { Unload(); }

void Form1::Form_Unload()
{
    // The music plays on, but nothing starts it again once it ends.
    musicTimer.SetEnabled(false);
    // The time played so far is kept for the next run.
    KeepScore();
    ShowGoodbye();
}

// Starts the music again once it has played to its end.
void Form1::musicTimer_Timer() { gGlobals->Music().RepeatMusic(); }
