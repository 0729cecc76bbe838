#pragma once
// How far apart two colours stand for the eye, by WCAG's relative luminance:
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black and
// white). A focus mark needs 3 against what it is drawn over.

#include <algorithm>
#include <cmath>

#include <QColor>

inline double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
