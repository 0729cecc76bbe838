#pragma once
// The goodbye window: a picture that invites the player to the game's web
// site, shown once the main window has gone. A click on the picture opens the
// site; the Close button or Esc just close the window.

#include "ui/controls/command_button.h"
#include "ui/controls/form.h"
#include "ui/controls/image.h"

class frmGoodbye : public Form {
public:
    frmGoodbye();

    // As large as the whole window, so the picture fills the client area.
    Image Image1;
    // In front of the picture.
    CommandButton OKButton;

protected:
    // Sizes the window and places the picture and the button.
    void Form_Load() override;

private:
    void Image1_Click();
    void OKButton_Click();
};

// Shows a new goodbye window on its own, owned by no other window, and
// returns at once. The window deletes itself when it closes; being the last
// window, its closing ends the program.
void ShowGoodbye();
