/*
 * Maps one-based coefficient and element numbers onto flat arrays, and guards the counts of the
 * peak and X-ray lists against their capacity.
 */
#include "analysis/state/fit_records.hpp"

namespace state {

std::size_t BackgroundSet::offset(int k, int spectrum) {
    check_one_based(k, 6);
    check_one_based(spectrum, kSpectrumCount);
    return static_cast<std::size_t>(kSpectrumCount * (k - 1) + (spectrum - 1));
}

StoredBackground BackgroundSet::stored(int spectrum) const {
    StoredBackground background{count[spectrum], {}};
    // The count set above fixes the size of used(): a step background (-6) copies six
    // coefficients, and count 0 copies none.
    for (std::size_t k = 1; k <= background.used().size(); ++k)
        background.values[k - 1] = coefficient(static_cast<int>(k), spectrum);
    return background;
}

void PeakList::set_count(int count) {
    if (count < 0 || count > kCapacity) throw std::out_of_range("peak count");
    count_ = count;
}

bool PeakList::append(std::uint16_t tenths) {
    if (count_ == kCapacity) return false;
    positions_[++count_] = tenths;
    return true;
}

void XrayLineTable::set_count(int count) {
    if (count < 0 || count > kCapacity) throw std::out_of_range("X-ray table count");
    count_ = count;
}

std::size_t XrfDataBank::offset(int z, int column) {
    check_one_based(z, kElements);
    check_one_based(column, kColumns);
    // With 92 elements, z = 1 in column 2 lands at index 92.
    return static_cast<std::size_t>(kElements * (column - 1) + (z - 1));
}

}  // namespace state
