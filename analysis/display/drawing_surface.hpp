#pragma once
// The one drawing surface of screen and page. A routine draws its item on the
// screen and hands the surface the writing of the same item's page records;
// the surface runs that only while the screen is being copied into the open
// PostScript file. So no routine asks whether a copy is being drawn: the copy's
// owners (COPY's pass, FIT's and IP's copies) start and stop the mirror.
#include <utility>

#include "analysis/state/page_copy.hpp"

namespace display {

class DrawingSurface {
public:
    explicit DrawingSurface(state::PageCopy& page) : page_(page) {}

    // Runs write(page) (which appends the page records of what was just
    // drawn) while the screen is mirrored into the PostScript copy.
    template <typename Write>
    void on_page(Write&& write) const {
        if (page_.mirrored) std::forward<Write>(write)(page_);
    }

    void start_mirror() const;
    void stop_mirror() const;
    // Whether a copy is being drawn: for the owner that hands it off.
    bool mirrored() const;

private:
    state::PageCopy& page_;
};

}  // namespace display
