#include "analysis/app/fwhm_prompt.hpp"

#include "devlib/util/records.hpp"

namespace app {

std::string fwhm_prompt_text(float reference, FwhmFlags flags) {
    rec::FixedText<40> text("REDEFINE FWHM [=     keV]:      OR PRESS");
    if (flags.fixed) {
        text.set(16, '*');
    } else if (flags.common) {
        text.set(16, '@');
    }
    // Three columns with two, one or no decimals, four from 100 keV; a value
    // that rounds out of its field shows asterisks, as a formatted write does.
    std::string field;
    if (reference < 1.0f) {
        field = rec::F(reference, 3, 2);
    } else if (reference < 10.0f) {
        field = rec::F(reference, 3, 1);
    } else if (reference < 100.0f) {
        field = rec::F(reference, 3, 0);
    } else {
        field = rec::F(reference, 4, 0);
    }
    for (std::size_t i = 0; i < field.size(); ++i) text.set(17 + i, field[i]);
    return text.str();
}

}  // namespace app
