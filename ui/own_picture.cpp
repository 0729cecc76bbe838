/*
 * Turns a chosen file into an opaque picture at double and single board size, then stores both as
 * PNG files. The small one is made from the large one, so the file is decoded once.
 */
#include "ui/own_picture.h"

#include <cstdio>

#include <QBuffer>
#include <QPainter>

#include "files/picture_source.h"
#include "files/whole_file.h"

namespace {

// The board's tiles are opaque: what a picture leaves see-through shows
// white, as on a page.
QImage OnWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The unnamed painter is destroyed at the end of this statement, so painting is over before
    // the image is returned.
    QPainter(&flat).drawImage(0, 0, picture);
    return flat;
}

std::string PngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

std::optional<BoardPicture> CutToBoard(const std::string& file, PictureRefusal* refusal)
{
    const QImage twice = LoadPictureCovering(file, kBoardPictureSize * 2, refusal);
    if (twice.isNull())
        return std::nullopt;
    BoardPicture cut{{}, OnWhite(twice)};
    // 750 by 600 halves to 375 by 300, so ignoring the aspect ratio distorts nothing.
    cut.picture = cut.twice.scaled(kBoardPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return cut;
}

bool KeepBoardPicture(const BoardPicture& picture, const std::string& path)
{
    const std::string twicePath = DoubleSizePath(path);
    if (!WriteWholeFile(twicePath, PngBytes(picture.twice)))
        return false;
    if (WriteWholeFile(path, PngBytes(picture.picture)))
        return true;
    std::remove(twicePath.c_str());
    return false;
}
