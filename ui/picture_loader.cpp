#include "ui/picture_loader.h"

#include <QImageReader>

#include "files/picture_source.h"
#include "ui/pixel_ratio.h"

namespace {

// Far beyond any picture the game shows, far below what would exhaust memory.
constexpr int kMaxPictureMegabytes = 256;

// Reads by content, within the limit.
void Prepare(QImageReader& reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kMaxPictureMegabytes);
}

} // namespace

QImage LoadPicture(const std::string& path)
{
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path));
    Prepare(reader);
    QImage picture = reader.read();
    // Qt marks a picture whose name ends in "@2x" as twice-size art; to the
    // game it is that only where the game looks for it as such.
    picture.setDevicePixelRatio(1);
    return picture;
}

QImage LoadPicture(const std::string& path, double devicePixelRatio)
{
    if (ArtScale(devicePixelRatio) == 1 || path.empty())
        return LoadPicture(path);
    QImage twice = LoadPicture(DoubleSizePath(path));
    // The size from the picture's header: it is read whole only where the
    // twice-size version fails.
    QImageReader reader(QString::fromStdString(path));
    Prepare(reader);
    const QSize size = reader.size();
    if (!twice.isNull() && size.isValid() && twice.size() == size * 2) {
        twice.setDevicePixelRatio(2);
        return twice;
    }
    return LoadPicture(path);
}

QImage LoadPictureCovering(const std::string& path, QSize size)
{
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path));
    Prepare(reader);
    // A photo stored on its side, as cameras do, is read upright.
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    const bool onItsSide = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize upright = onItsSide ? stored.transposed() : stored;
    const QSize covering = upright.scaled(size, Qt::KeepAspectRatioByExpanding);
    // The reader scales while it decodes, which for a large photo is much
    // quicker than scaling it whole afterwards.
    reader.setScaledSize(onItsSide ? covering.transposed() : covering);
    QImage picture = reader.read();
    if (picture.size() != covering)
        return {};
    picture.setDevicePixelRatio(1);
    return picture.copy(QRect(QPoint((covering.width() - size.width()) / 2, (covering.height() - size.height()) / 2),
                              size));
}
