/*
 * Derives the twips in a pixel from the primary screen's logical DPI, per axis, or 15 without a
 * screen.
 */
#include "ui/controls/units.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kStandardTwipsPerPixel = 15;

int TwipsPerPixel(double dotsPerInch)
{
    // Adding 0.5 rounds to the nearest: 1440 / 110 is 13.09 and gives 13.
    return dotsPerInch > 0 ? static_cast<int>(kTwipsPerInch / dotsPerInch + 0.5) : kStandardTwipsPerPixel;
}

const QScreen* Screen() { return QGuiApplication::primaryScreen(); }

} // namespace

int TwipsPerPixelX() { return Screen() ? TwipsPerPixel(Screen()->logicalDotsPerInchX()) : kStandardTwipsPerPixel; }

int TwipsPerPixelY() { return Screen() ? TwipsPerPixel(Screen()->logicalDotsPerInchY()) : kStandardTwipsPerPixel; }
