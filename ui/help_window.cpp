/*
 * Lays out a fixed-size dialog in the constructor and leaves the picture to Form_Load, which reads
 * it at the screen's pixel ratio. Its one button is both default and cancel, so Enter and Esc take
 * the same way out as a click.
 */
#include "ui/help_window.h"

#include "app/globals.h"
#include "ui/controls/picture_loader.h"

namespace {

constexpr char kRules[] =
    "The player's job is to put a fragmented image back together. Each 4 pieces in a 2x2 square can be moved "
    "either clockwise or anti-clockwise. Move the pieces by clicking on the central point (marked by arrows) with "
    "the left or right mouse button.";

} // namespace

frmHelp::frmHelp()
    : picImage(this), Label1(this, kRules, 400, 8, 145, 297), btnClose(this, "&Close", 240, 320, 121, 25)
{
    SetCaption("A little help...");
    SetFixedDialogBorder(562, 355, true);
    SetStartUpPosition(StartUpPosition::CentreOwner);

    // The picture ends at x = 391, 9 pixels short of the text at 400.
    picImage.setGeometry(16, 8, 375, 300);
    picImage.SetSunkenBorder(true);

    // The paragraph keeps the window's own font, the dialog font.
    Label1.SetWordWrap(true);

    SetDefaultButton(btnClose);
    SetCancelButton(btnClose);
    btnClose.Click = [this] { btnClose_Click(); };
}

void frmHelp::Form_Load() { picImage.SetPicture(LoadPicture(ImagePath(), devicePixelRatioF())); }

void frmHelp::btnClose_Click() { Unload(); }
