#include "ui/goodbye_window.h"

#include "app/homepage_link.h"
#include "resources/built_in_art.h"
#include "ui/controls/picture_loader.h"
#include "ui/controls/units.h"

namespace {

// The window's outer size in pixels, whatever the screen's resolution.
constexpr int kOuterWidth = 450;
constexpr int kOuterHeight = 300;
// The button's distance from the window's right and bottom edges.
constexpr int kButtonRightGap = 20;
constexpr int kButtonBottomGap = 40;

} // namespace

frmGoodbye::frmGoodbye() : Image1(this), OKButton(this, "Close", 0, 0, 129, 33)
{
    SetCaption("Get more games!");
    // The outer size is set at load time; this one is replaced then.
    SetFixedDialogBorder(kOuterWidth, kOuterHeight, false);
    SetStartUpPosition(StartUpPosition::CentreScreen);
    // Its own window: without an icon the taskbar would show a stranger's.
    setWindowIcon(WindowIcon());

    Image1.SetPicture(LoadPicture(kGoodbyeResource, devicePixelRatioF()));
    Image1.Click = [this] { Image1_Click(); };

    OKButton.raise();
    SetCancelButton(OKButton);
    OKButton.Click = [this] { OKButton_Click(); };
}

void frmGoodbye::Form_Load()
{
    SetWidth(kOuterWidth * TwipsPerPixelX());
    SetHeight(kOuterHeight * TwipsPerPixelY());
    // Covers the frame and title bar too; the parts of it outside the client
    // area are simply not seen.
    Image1.SetWidth(Width());
    Image1.SetHeight(Height());
    Image1.SetLeft(0);
    Image1.SetTop(0);
    OKButton.SetLeft(Width() - OKButton.Width() - kButtonRightGap * TwipsPerPixelX());
    OKButton.SetTop(Height() - OKButton.Height() - kButtonBottomGap * TwipsPerPixelY());
}

void frmGoodbye::Image1_Click()
{
    OpenHomepage();
    Unload();
}

void frmGoodbye::OKButton_Click() { Unload(); }

void ShowGoodbye()
{
    auto* goodbye = new frmGoodbye;
    goodbye->setAttribute(Qt::WA_DeleteOnClose);
    goodbye->Show();
}
