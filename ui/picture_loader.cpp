#include "ui/picture_loader.h"

#include <QImageReader>

namespace {

// Far beyond any picture the game shows, far below what would exhaust memory.
constexpr int kMaxPictureMegabytes = 256;

} // namespace

QImage LoadPicture(const std::string& path)
{
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kMaxPictureMegabytes);
    return reader.read();
}
