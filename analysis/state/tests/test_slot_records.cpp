#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "analysis/state/records.hpp"
#include "analysis/state/slot_records.hpp"

using namespace state;

namespace {

// A slot showing spectrum over low..high, RET's window one channel inside it.
void show(const Slot& slot, std::int16_t spectrum, std::int16_t low, std::int16_t high, std::int16_t scale,
          std::int16_t colour, bool search) {
    slot.spectrum = spectrum;
    slot.low = low;
    slot.high = high;
    slot.saved_low = static_cast<std::int16_t>(low + 1);
    slot.saved_high = static_cast<std::int16_t>(high - 1);
    slot.scale_mode = scale;
    slot.colour = colour;
    slot.search_request = search;
}

// Slot 2 shows spectrum 3 over 10..20 and asks for a search; slot 1 holds
// other values in every field a carry may touch.
void fill_two_slots(Records& records) {
    show(Slot(records, 2), 3, 10, 20, scale_log, 9, true);
    show(Slot(records, 1), 1, 100, 200, scale_linear, 4, false);
}

TEST(SlotRecords, EachRearrangementCarriesItsOwnFields) {
    struct Case {
        SlotCarry carry;
        std::int16_t saved_low, saved_high;
        bool search_request;
    };
    // Every carry moves the spectrum and the window; scale and colour stay with the position.
    const std::array<Case, 3> cases{{
        {SlotCarry::remove, 10, 20, true},
        {SlotCarry::add, 10, 20, false},
        {SlotCarry::overlay, 101, 199, false},
    }};
    for (const Case& c : cases) {
        auto records = std::make_unique<Records>();
        fill_two_slots(*records);
        carry_into_slot(Slot(*records, 1), contents_of(Slot(*records, 2)), c.carry);
        const Slot to(*records, 1);
        const int variant = static_cast<int>(c.carry);
        EXPECT_EQ(to.spectrum, 3) << variant;
        EXPECT_EQ(to.low, 10) << variant;
        EXPECT_EQ(to.high, 20) << variant;
        EXPECT_EQ(to.saved_low, c.saved_low) << variant;
        EXPECT_EQ(to.saved_high, c.saved_high) << variant;
        EXPECT_EQ(to.search_request, c.search_request) << variant;
        EXPECT_EQ(to.scale_mode, scale_linear) << variant;
        EXPECT_EQ(to.colour, 4) << variant;
    }
}

TEST(SlotRecords, ASpectrumRecordIsItsPositionInTheSpectrumRecords) {
    auto records = std::make_unique<Records>();
    const Spectrum s(*records, 4);
    s.count(7) = 70;
    s.nch = 512;
    s.b = 0.5f;
    s.background_count = 2;
    s.background_coefficient(2) = 1.5f;
    EXPECT_EQ(records->spectra.counts.at(4, 7), 70);
    EXPECT_EQ(records->spectra.counts.at(3, 7), 0);
    EXPECT_EQ(records->spectra.calibration.nch[4], 512);
    EXPECT_EQ(records->spectra.calibration.b[4], 0.5f);
    EXPECT_EQ(records->loop.background_set.count[4], 2);
    EXPECT_EQ(records->loop.background_set.coefficient(2, 4), 1.5f);
    const Slot slot(*records, 2);
    slot.spectrum = 4;
    EXPECT_EQ(slot.spectrum_record().nch, 512);  // the spectrum the slot shows

    std::array<std::int32_t, kChannelCount> out{};
    out[5] = -1;
    s.copy_counts(7, kChannelCount + 5, out);  // the window kept inside the spectrum
    EXPECT_EQ(out[6], 70);
    EXPECT_EQ(out[5], -1);  // below the window: untouched
}

TEST(SlotRecords, PositionsOutsideTheirRangeAreRefused) {
    auto records = std::make_unique<Records>();
    EXPECT_THROW(Slot(*records, 0), std::out_of_range);
    EXPECT_THROW(Slot(*records, kSlotCount + 1), std::out_of_range);
    EXPECT_THROW(Spectrum(*records, kSpectrumCount + 1), std::out_of_range);
}

}  // namespace
