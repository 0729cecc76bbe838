#pragma once
// The victory window: the whole picture, put back together, with the word
// "Victory!" over it, on a borderless white window.

#include "ui/controls/command_button.h"
#include "ui/controls/form.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"

class frmVictory : public Form {
public:
    frmVictory();

    PictureBox picImage;
    // Inside picImage, over the picture.
    Label Label1;
    // Under the word: the moves and time of the win, and a line for each
    // record of a rated game.
    Label lblResult;
    // In front of the lower part of picImage.
    CommandButton btnClose;

protected:
    // Loads the current picture afresh at each showing.
    void Form_Load() override;

private:
    void btnClose_Click();
};
