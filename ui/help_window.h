#pragma once
// The help window: the rules of the game in one paragraph beside the whole
// current picture, the one the player is putting back together.

#include "ui/controls/command_button.h"
#include "ui/controls/form.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"

class frmHelp : public Form {
public:
    frmHelp();

    PictureBox picImage;
    Label Label1;
    CommandButton btnClose;

protected:
    // Loads the current picture afresh at each showing.
    void Form_Load() override;

private:
    void btnClose_Click();
};
