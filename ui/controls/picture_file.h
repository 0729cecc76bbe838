#pragma once
// A picture file's bytes for Qt's image readers: a regular file opened
// without waiting on it, or a built-in picture from the program's resources
// (":/..."). It notes when a reader asks for bytes at the end of the file:
// a reader that meets a cut-off picture may fill in the rest and report
// nothing, but it has asked for more than the file holds.

#include <string>

#include <QFile>
#include <QIODevice>

class PictureFile : public QIODevice {
public:
    // Open for reading where path names a regular file or a resource; a
    // pipe, a device, a socket or a folder is never opened.
    explicit PictureFile(const std::string& path);

    // True once a read began at the end of the file.
    bool askedPastEnd() const { return askedPastEnd_; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    bool askedPastEnd_ = false;
};
