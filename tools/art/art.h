#pragma once
// The painters of the game's pictures and the few helpers they share.
// Everything here must come out the same on every run and machine, so
// randomness comes from Rng alone, never from the clock or std:: distributions
// (whose results differ between standard libraries).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QVector>

#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // splitmix64: tiny, fast and well spread even for neighbouring seeds.
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) * 0x1.0p-53; }
    int Range(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); } // both ends included
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    std::uint64_t state_;
};

// Shared helpers (paint_kit.cpp).
QImage Canvas(int width, int height, const QColor& fill);
QColor Mix(const QColor& a, const QColor& b, double t);
void FillVerticalGradient(QPainter& p, const QRectF& r, const QVector<std::pair<double, QColor>>& stops);
// A soft cumulus of overlapping ellipses whose base is the given point.
void PaintCloud(QPainter& p, Rng& rng, QPointF base, double width, const QColor& light, const QColor& shade);
// Water below waterline mirrors what is above it, rippled, and is mixed
// into the water colour from nearTint at the line to farTint at the bottom.
// waterline and ripple are in pixels of the picture at scale 1; the image
// is painted at the given scale.
void MirrorBelow(QImage& image, int waterline, const QColor& water, double nearTint, double farTint, double ripple,
                 int scale = 1);
// Nearest colour of the table for every pixel, without dithering, so flat
// areas stay flat and the result does not depend on the order of pixels.
QImage ToPalette(const QImage& image, const QVector<QRgb>& table);

// Every picture but the icon comes at scale 1 and, for screens with more
// pixels, at larger scales: the same picture painted scale times as wide
// and high, with that much more detail.

// The pictures of the data folder, 375 x 300 each at scale 1.
QImage PaintMountainLake(int scale = 1);
QImage PaintCityFireworks(int scale = 1);
QImage PaintCoralReef(int scale = 1);
QImage PaintShapes(int scale = 1);
QImage PaintBalloons(int scale = 1);

// The marker over the inner corners of the board, 24 x 24 at scale 1.
QImage PaintMarker(int scale = 1);

// The pictures inside the program.
QImage PaintBackdrop(int scale = 1); // 620 x 450 at scale 1, 256 colours
QImage PaintIcon(int size);          // size x size, 16 colours up to 32 pixels
QImage PaintGoodbye(int scale = 1);  // 450 x 300 at scale 1
