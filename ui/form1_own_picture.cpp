// The main window's way to the player's own pictures: Ctrl+O chooses one,
// and a picture file dropped on the window is taken the same way.

#include <optional>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>

#include "app/globals.h"
#include "files/picture_source.h"
#include "ui/controls/picture_loader.h"
#include "ui/form1.h"
#include "ui/own_picture.h"
#include "ui/tile_painting.h"

namespace {

// Every kind of picture the game reads, by its usual endings, then any file
// at all: pictures are recognised by their content.
QString PictureFilter()
{
    QStringList patterns;
    for (const QString& suffix : PictureFileSuffixes())
        patterns << "*." + suffix;
    return "Pictures (" + patterns.join(' ') + ");;All files (*)";
}

// The first local file among what is dragged over the window.
std::optional<QString> DraggedFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return std::nullopt;
}

} // namespace

void Form1::OpenOwnPicture()
{
    if (pictureFolder_.isEmpty()) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        pictureFolder_ = QDir(pictures).exists() ? pictures : QDir::homePath();
    }
    const QString file = QFileDialog::getOpenFileName(this, "Open a picture", pictureFolder_, PictureFilter());
    if (file.isEmpty())
        return;
    pictureFolder_ = QFileInfo(file).absolutePath();
    UseOwnPicture(file.toStdString());
}

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    if (DraggedFile(*event->mimeData()))
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event)
{
    const std::optional<QString> file = DraggedFile(*event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    // Taken once the drop is over, so that the program the file came from
    // is not kept waiting while the picture is read, or while a message
    // about it is open.
    QTimer::singleShot(0, this, [this, path = file->toStdString()] { UseOwnPicture(path); });
}

void Form1::UseOwnPicture(const std::string& file)
{
    const QString name = QFileInfo(QString::fromStdString(file)).fileName();
    PictureRefusal refusal = PictureRefusal::NotAPicture;
    const std::optional<BoardPicture> cut = CutToBoard(file, &refusal);
    if (!cut) {
        const bool tooLarge = refusal == PictureRefusal::TooLarge;
        // What the player can do about it: a picture within the limits, or
        // one whose reading holds less, is taken.
        const QString why = tooLarge ? ": it is too large" : "";
        const QString hint = tooLarge ? "Save it smaller, at most 16384 pixels on a side and 100 megapixels, or as "
                                        "an ordinary (not progressive) JPEG, and open it again.\n\n"
                                      : "";
        QMessageBox::warning(this, windowTitle(),
                             QString("\u201c%1\u201d is not a picture that Swivlet can open%2.\n\n%3"
                                     "The board keeps its picture.")
                                 .arg(name, why, hint));
        return;
    }
    if (!KeepBoardPicture(*cut, kOwnPictureFile)) {
        QMessageBox::warning(this, windowTitle(),
                             QString("Swivlet cannot keep a copy of \u201c%1\u201d in its folder, %2.\n\n"
                                     "The board keeps its picture.")
                                 .arg(name, QDir::currentPath()));
        return;
    }
    // The picture may change under a turn still seen moving.
    turnAnimation.Finish();
    gBackground = kCustomPicture;
    gCustomImage = kOwnPictureFile;
    play.PictureChanged();
    // The game in play, cut from the new picture.
    LoadCurrentPicture();
    RedrawTiles();
}
