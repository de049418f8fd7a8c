#pragma once
// The forms are laid out in twips. One twip is 1/15 pixel on a 96-dpi screen
// with the small dialog font the layout was drawn for; a wider or taller font
// scales the whole form, so that every text fits the room the layout leaves it.
#include <QLabel>
#include <QWidget>
#include <initializer_list>

namespace frontend {

struct TextRoom {
    const char* text;
    int twips;  // the width the layout leaves for it, up to the next control
};

class TwipsLayout {
public:
    TwipsLayout(const QFont& font, std::initializer_list<TextRoom> tightest);

    int pixels(int twips) const;
    void place(QWidget& widget, int x, int y, int width, int height) const;
    // A label keeps its place; it grows where its text needs more room.
    void place_label(QLabel& label, int x, int y, int width, int height) const;
    void place_fitted_label(QLabel& label, int x, int y) const;

private:
    double pixels_per_twip_;
};

}  // namespace frontend
