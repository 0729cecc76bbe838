#include "ui/controls/picture_file.h"

#include <unistd.h>

#include "files/regular_file.h"

PictureFile::PictureFile(const std::string& path)
{
    if (path.rfind(":/", 0) == 0) {
        // A resource is no file on disk: it lies in the program's memory.
        file_.setFileName(QString::fromStdString(path));
        if (!file_.open(QIODevice::ReadOnly))
            return;
    } else {
        ReadableFile regular(path);
        if (!regular.open())
            return;
        const int fd = regular.release();
        if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return;
        }
    }
    // The file below buffers; this layer must not, so that each read a
    // reader makes comes here whole and one that ends short is not followed
    // by another at the end.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool PictureFile::seek(qint64 pos)
{
    return QIODevice::seek(pos) && file_.seek(pos);
}

qint64 PictureFile::readData(char* data, qint64 maxSize)
{
    const qint64 got = file_.read(data, maxSize);
    if (maxSize > 0 && got <= 0)
        askedPastEnd_ = true;
    return got;
}
