/*
 * Turns positions and sizes given in twips into pixels, with one scale fixed when the layout is
 * built. That scale is the largest of 1, the font's line height over the design height, and what
 * the tightest texts ask for. The place calls round through it, and labels may also grow to their
 * size hint.
 */
#include "frontend/qt/twips.hpp"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kDesignLineHeight = 13.0;  // pixels of a line of the 8-point dialog font
constexpr int kTextMargin = 4;               // pixels a text keeps from its neighbour

double scale_for(const QFont& font, std::initializer_list<TextRoom> tightest) {
    const QFontMetrics metrics(font);
    double scale = std::max(1.0, metrics.height() / kDesignLineHeight);
    for (const TextRoom& room : tightest) {
        const int needed = metrics.horizontalAdvance(QString::fromUtf8(room.text)) + kTextMargin;
        // 96 pixels of text plus the margin, in a room of 1200 twips (80 pixels), gives 100 * 15 /
        // 1200 = 1.25.
        scale = std::max(scale, needed * kTwipsPerPixel / room.twips);
    }
    return scale;
}

}  // namespace

TwipsLayout::TwipsLayout(const QFont& font, std::initializer_list<TextRoom> tightest)
    : pixels_per_twip_(scale_for(font, tightest) / kTwipsPerPixel) {}

int TwipsLayout::pixels(int twips) const { return static_cast<int>(std::lround(twips * pixels_per_twip_)); }

void TwipsLayout::place(QWidget& widget, int x, int y, int width, int height) const {
    widget.setGeometry(pixels(x), pixels(y), pixels(width), pixels(height));
}

void TwipsLayout::place_label(QLabel& label, int x, int y, int width, int height) const {
    const QSize needed = label.sizeHint();
    label.setGeometry(pixels(x), pixels(y), std::max(pixels(width), needed.width()),
                      std::max(pixels(height), needed.height()));
}

void TwipsLayout::place_fitted_label(QLabel& label, int x, int y) const {
    label.move(pixels(x), pixels(y));
    label.resize(label.sizeHint());
}

}  // namespace frontend
