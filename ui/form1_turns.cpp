// The main window's turns: a click on the board, and the turns the game's
// own names make, each passed on to the play.

#include <charconv>
#include <string>

#include "board/block.h"
#include "board/random_block.h"
#include "ui/form1.h"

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
        play.MarkerTurn(MarkerNumber(tag), !left);
    else
        // A tile turns nothing but saves the game.
        RotateBlock(0, 0, 0, 0, !left);
}

// The block is always the one BlockAt(TL) names.
void Form1::RotateBlock(std::int16_t TL, std::int16_t, std::int16_t, std::int16_t, bool clockwise)
{
    if (TL != 0)
        play.MakeTurn({TL, clockwise});
    else
        play.Save();
}

void Form1::RandomMove()
{
    const Block block = BlockAt(RandomBlock());
    RotateBlock(block.TL, block.TR, block.BL, block.BR, false);
}
