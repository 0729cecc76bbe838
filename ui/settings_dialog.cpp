#include "ui/settings_dialog.h"

#include <array>
#include <cstdint>

#include "app/globals.h"
#include "app/settings.h"
#include "files/data_folder.h"
#include "files/picture_source.h"
#include "ui/form1.h"

namespace {

constexpr int kClientWidth = 444;
constexpr int kClientHeight = 244;

struct Difficulty {
    const char* caption;
    std::int16_t randomMoves;
    int width;
};
// Any other number of turns, from a hand-edited settings file, shows as the
// first.
constexpr std::array<Difficulty, 4> kDifficulties{{
    {"Easy", 3, 73},
    {"Normal", 5, 73},
    {"Hard", 10, 73},
    {"Very Hard", 20, 81},
}};
// What OK keeps should no difficulty be selected.
constexpr std::int16_t kUnselectedRandomMoves = 5;

// The built-in pictures 1 to 5. The custom picture, 6, selects none of them,
// so OK keeps it unless the player picks one; anything else shows as the
// first.
constexpr int kPictureCount = 5;

// Rows of option buttons inside their frames.
constexpr int kRowLeft = 16;
constexpr int kFirstRowTop = 24;
constexpr int kRowStep = 16;
constexpr int kRowHeight = 17;
constexpr int kPictureRowWidth = 265;

} // namespace

frmOptions::frmOptions()
    : Frame1(this, "Game", 16, 16, 113, 97),
      Frame2(this, "Misc", 16, 120, 113, 81),
      chSound(&Frame2, "&Sound", 16, 24, 65, 17),
      chMusic(&Frame2, "&Music", 16, 40, 65, 25),
      Frame3(this, "Image", 144, 16, 289, 121),
      btnOK(this, "OK", 248, 208, 89, 25),
      btnCancel(this, "Cancel", 344, 208, 89, 25)
{
    SetCaption("Settings");
    SetFixedDialogBorder(kClientWidth, kClientHeight, true);
    SetStartUpPosition(StartUpPosition::CentreOwner);
    SetDefaultButton(btnOK);
    SetCancelButton(btnCancel);

    // The option buttons belong to their frames, which delete them.
    for (int index = 0; index < static_cast<int>(kDifficulties.size()); ++index)
        ogame.Add(index, *new OptionButton(&Frame1, kDifficulties[index].caption, kRowLeft,
                                           kFirstRowTop + kRowStep * index, kDifficulties[index].width, kRowHeight));
    for (int index = 0; index < kPictureCount; ++index)
        tileset.Add(index, *new OptionButton(&Frame3, "", kRowLeft, kFirstRowTop + kRowStep * index, kPictureRowWidth,
                                             kRowHeight));

    // Tab follows the window as it reads, top to bottom and left to right:
    // the difficulty and the pictures side by side, the switches below, the
    // buttons last; from OK, where the focus starts, on to Cancel and round.
    QWidget* previous = &btnOK;
    const auto next = [&previous](QWidget* widget) {
        setTabOrder(previous, widget);
        previous = widget;
    };
    next(&btnCancel);
    ogame.ForEach([&](OptionButton& option) { next(&option); });
    tileset.ForEach([&](OptionButton& option) { next(&option); });
    next(&chSound);
    next(&chMusic);

    btnOK.Click = [this] { btnOK_Click(); };
    btnCancel.Click = [this] { btnCancel_Click(); };
}

void frmOptions::Form_Load()
{
    btnOK.setFocus();

    chMusic.SetValue(gGlobals->fPlayMusic ? CheckBox::kChecked : CheckBox::kUnchecked);
    chSound.SetValue(gGlobals->fPlaySound ? CheckBox::kChecked : CheckBox::kUnchecked);

    int difficulty = 0;
    for (int index = 0; index < static_cast<int>(kDifficulties.size()); ++index)
        if (gRandomMoves == kDifficulties[index].randomMoves)
            difficulty = index;
    ogame(difficulty)->SetValue(true);

    if (gBackground != kCustomPicture) {
        const int picture = gBackground >= 1 && gBackground <= kPictureCount ? gBackground - 1 : 0;
        tileset(picture)->SetValue(true);
    }

    for (int index = 0; index < kPictureCount; ++index)
        tileset(index)->SetCaption(ImageCaption(index));
}

void frmOptions::btnOK_Click()
{
    gGlobals->fPlayMusic = chMusic.Value() == CheckBox::kChecked;
    gGlobals->fPlaySound = chSound.Value() == CheckBox::kChecked;

    gRandomMoves = kUnselectedRandomMoves;
    for (int index = 0; index < static_cast<int>(kDifficulties.size()); ++index)
        if (ogame(index)->Value())
            gRandomMoves = kDifficulties[index].randomMoves;

    for (int index = 0; index < kPictureCount; ++index)
        if (tileset(index)->Value())
            gBackground = static_cast<std::int16_t>(index + 1);

    SaveSettings();
    gGlobals->fMainForm->play.SettingsChanged();
    gGlobals->fMainForm->RedrawSwivlet();
    if (gGlobals->fPlayMusic)
        gGlobals->Music().PlayMusic(DataFile(kMenuMusic));
    else
        gGlobals->Music().StopMusic();

    Unload();
}

void frmOptions::btnCancel_Click() { Unload(); }
