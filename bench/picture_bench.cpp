// Times what a player waits for when they take a large photo of their own
// as the picture: reading it cut to the board at both sizes, and keeping
// the two copies. The photo, 8000 x 6000 pixels of soft shapes over a
// gradient saved as JPEG, is made first in the current folder.
//   ./picture_bench [runs]
// Prints one "<measure> <value>" line per sample.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "bench/cpu_clock.h"
#include "files/picture_source.h"
#include "ui/own_picture.h"

namespace {

constexpr char kPhoto[] = "large-photo.jpg";

bool MakePhoto()
{
    QImage photo(8000, 6000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 8000, 6000);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(240, 200, 90));
    painter.fillRect(photo.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fixed sequence of shapes, so every run decodes the same photo.
    unsigned seed = 1;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int shape = 0; shape < 3000; ++shape) {
        painter.setBrush(QColor(int(next(256)), int(next(256)), int(next(256))));
        painter.drawEllipse(int(next(8000)), int(next(6000)), 40 + int(next(300)), 40 + int(next(300)));
    }
    painter.end();
    return photo.save(kPhoto, "JPEG", 90);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QGuiApplication application(argc, argv);
    if (!MakePhoto()) {
        std::fprintf(stderr, "picture_bench: cannot write %s\n", kPhoto);
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        const double start = WallMs();
        const std::optional<BoardPicture> cut = CutToBoard(kPhoto);
        if (!cut || !KeepBoardPicture(*cut, kOwnPictureFile)) {
            std::fprintf(stderr, "picture_bench: the photo was not taken\n");
            return 1;
        }
        std::printf("own_photo_ms %.4f\n", WallMs() - start);
    }
    return 0;
}
