#include "ui/victory_window.h"

#include <QFont>

#include "app/globals.h"
#include "ui/controls/picture_loader.h"

namespace {

// The face the word was drawn in, or a plain sans face that every Debian
// desktop has when that one is missing.
QFont VictoryFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(17.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

const QColor kOutline(Qt::black);

} // namespace

frmVictory::frmVictory()
    : picImage(this),
      Label1(&picImage, "Victory!", 0, 8, 369, 33),
      lblResult(&picImage, "", 0, 44, 369, 56),
      btnClose(this, "&Close", 144, 272, 121, 25)
{
    SetCaption("Victory!");
    SetNoBorder(393, 316);
    SetStartUpPosition(StartUpPosition::CentreOwner);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    picImage.setGeometry(8, 8, 375, 300);
    picImage.SetSunkenBorder(true);

    // Placed from the inside of the box's border, like anything in a box.
    Label1.move(picImage.ClientRect().topLeft() + QPoint(0, 8));
    Label1.SetAlignment(Label::Alignment::Center);
    Label1.SetForeColor(Qt::white);
    Label1.SetTransparent(true);
    Label1.setFont(VictoryFont());
    // Ringed in dark, the white letters read over any picture.
    Label1.SetOutline(kOutline, 2);

    lblResult.move(picImage.ClientRect().topLeft() + QPoint(0, 44));
    lblResult.SetAlignment(Label::Alignment::Center);
    lblResult.SetWordWrap(true);
    lblResult.SetForeColor(Qt::white);
    lblResult.SetTransparent(true);
    lblResult.SetOutline(kOutline, 2);
    QFont bold = lblResult.font();
    bold.setBold(true);
    lblResult.setFont(bold);

    btnClose.raise();
    SetDefaultButton(btnClose);
    SetCancelButton(btnClose);
    btnClose.Click = [this] { btnClose_Click(); };
}

void frmVictory::Form_Load() { picImage.SetPicture(LoadPicture(ImagePath(), devicePixelRatioF())); }

// The board stays solved until the player starts a new game.
void frmVictory::btnClose_Click() { Unload(); }
