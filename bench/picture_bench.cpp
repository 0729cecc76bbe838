// Times what a player waits for when they take a picture of their own, and
// how far the game's memory grows meanwhile: a camera's large photo, a photo
// of 100 megapixels, the largest PNG taken, the longest strips taken, and
// pictures refused for their size or their many segments. Each is taken
// (read, cut to the board at both sizes and kept) in a fresh process of its
// own, this program run with --take, so that no case inherits another's
// memory. Some are also read as the game reads the picture its settings
// name when it starts (--start): whole, as its windows show it.
//   ./picture_bench [runs]
// Makes the pictures in the current folder; prints one "<measure> <value>"
// line per sample: <case>_ms and <case>_peak_mb, and <case>_taken (1 or 0).
//   ./picture_bench --take FILE
//   ./picture_bench --start FILE
// Prints "<taken|refused> <ms> <peak growth in MB>".

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>

#include "bench/cpu_clock.h"
#include "bench/process_status.h"
#include "files/picture_source.h"
#include "tests/png_file.h"
#include "ui/controls/picture_loader.h"
#include "ui/own_picture.h"

namespace {

// A photo-like picture: soft shapes over a gradient, from a fixed sequence
// so every run decodes the same photo.
QImage Photo(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(240, 200, 90));
    painter.fillRect(photo.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    unsigned seed = 1;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    const int shapes = int(3000LL * width * height / (8000 * 6000));
    for (int shape = 0; shape < shapes; ++shape) {
        painter.setBrush(QColor(int(next(256)), int(next(256)), int(next(256))));
        painter.drawEllipse(int(next(unsigned(width))), int(next(unsigned(height))), 40 + int(next(300)),
                            40 + int(next(300)));
    }
    painter.end();
    return photo;
}

// The photo saved as a JPEG of quality 90, in one scan or progressive.
bool MakePhoto(const char* file, int width, int height, bool progressive = false)
{
    QImageWriter writer(file, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(Photo(width, height));
}

// A zlib stream of count zero bytes, made without holding them: a piece
// compressed after a full flush refers to nothing before it, so the one
// piece compressed stands for every piece.
QByteArray ZlibOfZeros(qint64 count)
{
    constexpr qint64 kPiece = qint64(1) << 24;
    const std::vector<unsigned char> zeros(kPiece);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const auto compress = [&](qint64 bytes, int flush) {
        QByteArray out;
        stream.next_in = const_cast<unsigned char*>(zeros.data());
        stream.avail_in = static_cast<uInt>(bytes);
        unsigned char chunk[1 << 16];
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(chunk), qsizetype(sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        return out;
    };
    QByteArray zlib("\x78\xDA", 2);
    const QByteArray piece = compress(kPiece, Z_FULL_FLUSH);
    for (qint64 i = 0; i < count / kPiece; ++i)
        zlib.append(piece);
    zlib.append(compress(count % kPiece, Z_FINISH));
    deflateEnd(&stream);
    // Adler-32 of zeros: the sum stays 1, the sum of sums is the count.
    const auto adler = static_cast<std::uint32_t>(((count % 65521) << 16) | 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        zlib.append(static_cast<char>((adler >> shift) & 0xFF));
    return zlib;
}

// A black RGB PNG of the given size, 8 bits a channel.
bool MakeBlackPng(const char* file, int width, int height)
{
    QFile out(file);
    const QByteArray png = PngFile(width, height, 8, 2, ZlibOfZeros(qint64(height) * (1 + 3LL * width)));
    return out.open(QIODevice::WriteOnly) && out.write(png) == png.size();
}

bool MakeStrip(const char* file, int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(QColor(30, 120, 60));
    return strip.save(file, "PNG");
}

// A JPEG photo with count comments of a byte each before its picture.
bool MakeJpegOfManyNotes(const char* file, const char* photo, int count)
{
    QFile in(photo), out(file);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    const QByteArray notes = QByteArray("\xFF\xFE\x00\x03n", 5).repeated(count);
    const QByteArray all = jpeg.left(2) + notes + jpeg.mid(2);
    return out.write(all) == all.size();
}

// Takes the file as the player's own picture, or at the start reads it as
// the settings name it; prints the outcome.
int Take(const char* file, bool atStart)
{
    // Qt's readers loaded, as they are in the game once it has shown its
    // pictures, so that what follows counts the taking alone.
    static_cast<void>(CutToBoard("warm-up.jpg"));
    static_cast<void>(CutToBoard("warm-up.png"));
    // The peak so far set back to what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS:");
    const double start = WallMs();
    bool taken = false;
    if (atStart) {
        taken = !LoadPicture(file, 1.0).isNull();
    } else {
        const std::optional<BoardPicture> cut = CutToBoard(file);
        taken = cut && KeepBoardPicture(*cut, kOwnPictureFile);
    }
    const double ms = WallMs() - start;
    std::printf("%s %.3f %.1f\n", taken ? "taken" : "refused", ms, (StatusKb("VmHWM:") - before) / 1024.0);
    return 0;
}

struct Case {
    const char* name;
    const char* file;
    bool atStart = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc == 3 && (std::strcmp(argv[1], "--take") == 0 || std::strcmp(argv[1], "--start") == 0))
        return Take(argv[2], std::strcmp(argv[1], "--start") == 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool made = MakePhoto("warm-up.jpg", 400, 300) && MakeStrip("warm-up.png", 400, 300) &&
                      MakePhoto("large-photo.jpg", 8000, 6000) && MakePhoto("photo-100mp.jpg", 10000, 10000) &&
                      MakeBlackPng("png-100mp.png", 16384, 6103) && MakeStrip("strip-10x16384.png", 10, 16384) &&
                      MakeStrip("strip-16384x10.png", 16384, 10) && MakeStrip("strip-10x20000.png", 10, 20000) &&
                      MakeStrip("strip-20000x10.png", 20000, 10) && MakeBlackPng("png-50000.png", 50000, 50000) &&
                      MakePhoto("photo-12mp.jpg", 4000, 3000) &&
                      MakePhoto("progressive-62mp.jpg", 7900, 7900, true) &&
                      MakeBlackPng("png-8000.png", 8000, 8000) &&
                      MakeJpegOfManyNotes("notes-1m.jpg", "warm-up.jpg", 1'000'000);
    if (!made) {
        std::fprintf(stderr, "picture_bench: cannot make the pictures\n");
        return 1;
    }
    const Case cases[] = {
        {"own_photo", "large-photo.jpg"},    {"jpeg_100mp", "photo-100mp.jpg"},
        {"png_100mp", "png-100mp.png"},      {"strip_10x16384", "strip-10x16384.png"},
        {"strip_16384x10", "strip-16384x10.png"}, {"strip_10x20000", "strip-10x20000.png"},
        {"strip_20000x10", "strip-20000x10.png"}, {"png_50000", "png-50000.png"},
        {"jpeg_notes_1m", "notes-1m.jpg"},
        {"start_photo_12mp", "photo-12mp.jpg", true}, {"start_progressive_62mp", "progressive-62mp.jpg", true},
        {"start_png_64mp", "png-8000.png", true},     {"start_jpeg_notes_1m", "notes-1m.jpg", true},
    };
    for (int run = 0; run < runs; ++run)
        for (const Case& c : cases) {
            QProcess taker;
            taker.start(QCoreApplication::applicationFilePath(), {c.atStart ? "--start" : "--take", c.file});
            char outcome[16] = {};
            double ms = 0, peak = 0;
            if (!taker.waitForFinished(120000) ||
                std::sscanf(taker.readAllStandardOutput().constData(), "%15s %lf %lf", outcome, &ms, &peak) != 3) {
                std::fprintf(stderr, "picture_bench: taking %s failed\n", c.file);
                return 1;
            }
            std::printf("%s_ms %.4f\n%s_peak_mb %.1f\n%s_taken %d\n", c.name, ms, c.name, peak, c.name,
                        std::strcmp(outcome, "taken") == 0 ? 1 : 0);
            std::fflush(stdout);
        }
    return 0;
}
