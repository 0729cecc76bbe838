#pragma once
// The settings dialog: the difficulty, one of the five built-in pictures,
// and the music and sound switches. It is filled from the game's state each
// time it shows; OK writes the choices back, saves them and applies them at
// once; Cancel, Esc and the close box leave everything as it was.

#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/control_array.h"
#include "ui/controls/form.h"
#include "ui/controls/frame.h"
#include "ui/controls/option_button.h"

class frmOptions : public Form {
public:
    frmOptions();

    Frame Frame1;
    // Difficulty: Easy, Normal, Hard, Very Hard.
    ControlArray<OptionButton> ogame;
    Frame Frame2;
    CheckBox chSound;
    CheckBox chMusic;
    Frame Frame3;
    // The five built-in pictures, captioned from the setup file.
    ControlArray<OptionButton> tileset;
    CommandButton btnOK;
    CommandButton btnCancel;

protected:
    void Form_Load() override;

private:
    void btnOK_Click();
    void btnCancel_Click();
};
