#pragma once
// Qt's JPEG reader fills in what a file cut off lacks, in grey, and reads
// on to the end marker however early it comes: a file cut short with an
// end marker put back, or whose frame claims more rows than it holds,
// decodes with no error. libjpeg notes it only in a warning, which Qt
// passes on to its message handler. While a watch lives, such a warning
// is noted, heard whatever logging rules are in force; the JPEG reader's
// warnings stop here, and every other message goes on to the handler
// before.

#include <QtGlobal>

class CutOffWatch {
public:
    CutOffWatch();
    ~CutOffWatch();
    CutOffWatch(const CutOffWatch&) = delete;
    CutOffWatch& operator=(const CutOffWatch&) = delete;

    // True once a decoder warned that its data ended early.
    bool sawCutOff() const { return sawCutOff_; }

private:
    static void Note(QtMsgType type, const QMessageLogContext& context, const QString& message);

    CutOffWatch* outer_;
    bool sawCutOff_ = false;
};
