#include "simulator/event_generation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "devlib/util/records.hpp"
#include "simulator/channel_mapping.hpp"
#include "simulator/continuum_shaping.hpp"
#include "simulator/float_to_count.hpp"

namespace sim {
namespace {

// asin(1) is a quarter turn, so this is pi / 180, the radians in one degree.
const float kDegree = std::asin(1.0f) / 90.0f;

// What one table angle means for the line, worked out once per line so that
// an event costs only look-ups. A draw is r/32768 for a raw value r, so each
// comparison of a draw with a real of the entry is one of r with the number
// of raw values on one side of that real: 16 bytes an entry keep the table
// in the second-level cache.
struct ScatterEntry {
    std::uint16_t stay_below = 0;    // u2 < p: the photon stays in the crystal
    std::uint16_t again_below = 0;   // then u3 <= y: it scatters once more
    std::uint16_t escape_from = 0;   // else u5 >= z: it escapes, no count
    std::uint16_t deposit_from = 0;  // Ge, u5 >= z/2: Ed is counted, not E1
    std::uint16_t deposited_slot = 0;
    std::uint16_t scattered_slot = 0;  // slot of E1
    float deposited = 0.0f;            // Ed, the energy left in the crystal
};
static_assert(sizeof(ScatterEntry) == 16);

constexpr int kRawValues = RandomGenerator::kSteps;

// Raw values r whose draw r/32768 lies below t.
std::uint16_t raws_below(float t) {
    if (!(t > 0.0f)) return 0;
    const double n = std::ceil(static_cast<double>(t) * kRawValues);
    return static_cast<std::uint16_t>(std::min(n, static_cast<double>(kRawValues)));
}
// Raw values r whose draw is not above t (all of them for a NaN).
std::uint16_t raws_not_above(float t) {
    if (std::isnan(t)) return kRawValues;
    if (t < 0.0f) return 0;
    const double n = std::floor(static_cast<double>(t) * kRawValues) + 1.0;
    return static_cast<std::uint16_t>(std::min(n, static_cast<double>(kRawValues)));
}
// Raw values r whose draw is not at or above t (all of them for a NaN).
std::uint16_t raws_not_from(float t) { return std::isnan(t) ? kRawValues : raws_below(t); }

// Where an event's count goes: its channel, the slot of counts outside the
// spectrum, or the slot that stops the run (an energy without a channel).
constexpr int kOutsideSlot = 0;
constexpr int kNoChannelSlot = kMaxChannels + 1;

// a when the condition holds, else b: a mask, where a branch on a draw would
// be mispredicted every other time.
inline int choose(bool condition, int a, int b) {
    const int mask = -static_cast<int>(condition);
    return (a & mask) | (b & ~mask);
}

struct LineConstants {
    float energy = 0.0f;
    float k = 0.0f;
    float exponent = 0.0f;  // X
    // The largest energy one scattering can deposit, at 180 degrees. For 511 keV, k is 1 and the
    // edge is 511 - 511 / 3, about 340.7 keV.
    float edge = 0.0f;
    float fall = 0.0f;
    float sq = 1.0f;
};

struct Work {
    std::array<float, kAngleTableSize + 1> angles{};
    std::array<ScatterEntry, kAngleTableSize + 1> entries{};
    std::array<float, kAngleTableSize + 1> denominators{};  // 1 + k(1 - cos theta)
    std::array<float, kRawValues> powered{};                 // u^g for every raw draw
    std::array<std::uint16_t, kRawValues> first_index{};     // table index of u^g
    std::array<std::int32_t, kMaxChannels + 2> hits{};       // the line's counts by slot
};

class LineEventMaker {
public:
    LineEventMaker(const SimulationParameters& params, const DetectorModel& model, RandomGenerator& random,
                   SimSpectra& spectra, std::ostream& console)
        : params_(params), model_(model), random_(random), spectra_(spectra), console_(console),
          work_(std::make_unique<Work>()) {
        for (int r = 0; r < RandomGenerator::kSteps; ++r) {
            const float u = RandomGenerator::to_unit(r);
            // An exponent g below 1 raises the draws and so favours large angles: u = 0.25 with g
            // = 0.5 becomes 0.5. Tabulating every raw draw avoids a pow per event.
            work_->powered[r] = u > 0.0f ? (model.g == 1.0f ? u : std::pow(u, model.g)) : u;
        }
        const float x = model.h - 5.0f;
        // At a distance of 25 cm x is 20 and the bump height is 0.018 * 20 - 0.01 = 0.35.
        nai_shape_.bump_height = (0.0276f - 0.00048f * x) * x - 0.01f;
    }

    void make(const GammaLine& line, float weight_sum) {
        const float e = line.energy;
        nai_shape_.bump_centre = 0.09f * e + 95.0f;
        nai_shape_.cap = std::min(3.333f * nai_shape_.bump_centre, 660.0f);

        LineConstants lc = line_constants(e);
        length_ = build_compton_angle_table(e, model_.z, work_->angles);
        length_f_ = static_cast<float>(length_);

        const std::int32_t nk = photons_of_line(line.weight, weight_sum);
        float pe = 0.0f, te = 0.0f;
        efficiency(e, pe, te, lc.sq);
        std::int32_t npk = round_half_up(static_cast<float>(nk) * model_.pt);
        std::int32_t nc = nk - npk;
        if (model_.type == DetectorType::nai)
            nc = round_half_up(static_cast<float>(nc) * te);
        else
            nc = round_half_up(static_cast<float>(nc) * e / 1408.0f);
        npk = round_half_up(static_cast<float>(npk) * pe);
        if (npk < 0 || nc < 0) spectra_.negative_counts_dropped = true;

        add_photopeak(e, npk);
        prepare_entries(lc);
        make_compton_events(nc);
        make_backscatter_events(round_half_up(static_cast<float>(nc) * params_.backscatter));
        add_hits();
        if (model_.type == DetectorType::nai)
            shape_continuum_sodium_iodide(spectra_, params_.calibration, nai_shape_);
    }

private:
    // NK = trunc(weight * NPHOT / SUM); a weight too large to multiply by
    // NPHOT in 32-bit reals takes the product in 64-bit.
    std::int32_t photons_of_line(float weight, float weight_sum) const {
        const float product = weight * static_cast<float>(model_.nphot);
        if (std::isfinite(product)) return saturate_to_int32(product / weight_sum);
        return saturate_to_int32(static_cast<double>(weight) * model_.nphot / weight_sum);
    }

    LineConstants line_constants(float e) const {
        LineConstants lc;
        lc.energy = e;
        const float ratio = e / 660.0f;
        const float x2 = ratio * ratio;
        switch (model_.type) {
            case DetectorType::ge: lc.exponent = 4.0f; break;
            case DetectorType::baf2: lc.exponent = x2; break;
            // Grows with the square of the energy, twice as steeply below 660 keV as above; at 660
            // keV and 3 inches or more it is 2.
            case DetectorType::nai: lc.exponent = (std::min(1.0f, x2) + x2) * std::min(1.0f, model_.d / 3.0f); break;
        }
        lc.exponent = std::min(lc.exponent, 5.0f);
        lc.k = e / 511.0f;
        lc.edge = e - e / (1.0f + 2.0f * lc.k);
        // Scales the share of events that stay in the crystal: 1.1 near zero energy, 0.55 at 1600
        // keV and 0 at 3200 keV.
        lc.fall = 1.1f * (3200.0f - e) / 3200.0f;
        return lc;
    }

    void efficiency(float e, float& pe, float& te, float& sq) const {
        // Both efficiencies are relative to 300 keV, where the ratio is 1.
        pe = compute_energy_response(e, model_.peak) / compute_energy_response(300.0f, model_.peak);
        te = compute_energy_response(e, model_.total) / compute_energy_response(300.0f, model_.total);
        const float tq = te / compute_energy_response(1408.0f, model_.total);
        sq = 1.0f;
        switch (model_.type) {
            case DetectorType::ge: {
                pe = std::pow(pe, 0.7f);
                te = std::pow(te, 0.7f);
                // s moves the photopeak curve towards the total curve: none of the way at 0, all
                // of it at 1.
                pe = pe + (te - pe) * model_.s;
                const float kk = model_.dcm >= 7.0f ? 0.0001f : 0.0001f * (4.0f * (7.0f - model_.dcm) + 1.0f);
                // Suppresses low energies. At 100 keV and 7 cm, absorbed is about 0.795 and its
                // cube roughly halves pe; the two formulas for kk agree at 7 cm.
                const float absorbed = 1.0f - std::exp(-kk * std::pow(e, 2.1f));
                pe = absorbed * absorbed * absorbed * pe;
                break;
            }
            case DetectorType::nai: sq = std::sqrt(tq); break;
            case DetectorType::baf2: pe = 2.5f * std::pow(pe, 0.7f); break;
        }
    }

    void add_photopeak(float e, std::int32_t npk) {
        const Calibration& cal = params_.calibration;
        const std::int32_t ch = compute_channel_for_energy(cal.a - e, cal.b, cal.c);
        if (ch > spectra_.channel_count) {
            ++exceeded_;
            // Only the first of consecutive lines beyond the spectrum prints the notice; a line
            // that fits resets the counter.
            if (exceeded_ == 1) {
                const std::string rule = ' ' + std::string(31, '=');
                console_ << rule << '\n'
                         << " REST PEAKS EXCEED" << rec::I(spectra_.channel_count, 5) << " CHANNELS\n"
                         << " FILL UP ONLY COMPTON BACKGROUND\n"
                         << rule << '\n';
            }
        } else {
            exceeded_ = 0;
            // Rules are printed when the channel falls below that of the line before, so the
            // result depends on the order of the line table.
            if (ch < previous_channel_) {
                const std::string rule = ' ' + std::string(31, '-');
                console_ << rule << '\n' << rule << '\n';
            }
            // A channel below 1 is dropped here without a message.
            if (ch >= 1 && npk > 0) spectra_.line[ch] += npk;
        }
        previous_channel_ = ch;
        console_ << " ENERGY OF PHOTOPEAK   : " << rec::F(e, 7, 2) << " keV\n";
    }

    void prepare_entries(const LineConstants& lc) {
        const Calibration& cal = params_.calibration;
        const float e = lc.energy;
        const bool ge = model_.type == DetectorType::ge;
        for (int j = 1; j <= length_; ++j) {
            ScatterEntry& en = work_->entries[j];
            const float c = std::cos(work_->angles[j] * kDegree);
            const float denominator = 1.0f + lc.k * (1.0f - c);
            work_->denominators[j] = denominator;
            const float e1 = e / denominator;
            en.deposited = e - e1;
            const float y = std::pow((1.0f - c) / 2.0f, lc.exponent);
            const float p = (0.9f - 0.5f * y) * lc.fall;
            float q = (e1 / e) * (e1 / e);
            if (ge && e > 1000.0f) q = q / std::sqrt(e / 1000.0f);
            q = 1.0f - q;
            const float z = e1 < lc.edge ? 0.0f : (1.0f - 0.9f * y) * q * lc.sq;
            en.stay_below = raws_below(p);
            en.again_below = raws_not_above(y);
            en.escape_from = raws_not_from(z);
            en.deposit_from = ge ? raws_not_from(0.5f * z) : kRawValues;
            en.deposited_slot = slot_of(channel_or_no_root(cal.a - en.deposited, cal.b, cal.c));
            en.scattered_slot = slot_of(channel_or_no_root(cal.a - e1, cal.b, cal.c));
        }
        for (int r = 0; r < kRawValues; ++r)
            work_->first_index[r] = static_cast<std::uint16_t>(index_of(work_->powered[r]));
    }

    std::uint16_t slot_of(std::int32_t channel) const {
        if (spectra_.in_range(channel)) return static_cast<std::uint16_t>(channel);
        return channel == kNoChannel ? kNoChannelSlot : kOutsideSlot;
    }

    // The line's counts into the spectrum; an event that met an energy
    // without a channel stops the run.
    void add_hits() {
        auto& hits = work_->hits;
        if (hits[kNoChannelSlot] != 0) stop_for_missing_channel();
        for (int i = 1; i <= spectra_.channel_count; ++i) spectra_.sim[i] += hits[i];
        hits.fill(0);
    }

    int index_of(float v) const { return std::min(saturate_to_int32(length_f_ * v), length_); }
    // index_of for a draw, which lies in [0, 1).
    int index_of_draw(float u) const { return std::min(static_cast<int>(length_f_ * u), length_); }

    // A Compton event takes the raw values r1 (drawn again while its index is
    // 0), r2 and r3, and after "scatters once more" further ones. Apart from
    // that case the kind of event and its slot are chosen without a branch:
    // a draw decides it, and a branch on a draw is mispredicted half the time.
    void make_compton_events(std::int32_t events) {
        const Calibration& cal = params_.calibration;
        const ScatterEntry* entries = work_->entries.data();
        const std::uint16_t* first_index = work_->first_index.data();
        std::int32_t* hits = work_->hits.data();
        std::uint32_t s = random_.state();
        for (std::int32_t n = 0; n < events; ++n) {
            std::uint32_t s1 = RandomGenerator::step(s);
            int index = first_index[RandomGenerator::raw_of(s1)];
            while (index == 0) [[unlikely]] {
                s1 = RandomGenerator::step(s1);
                index = first_index[RandomGenerator::raw_of(s1)];
            }
            s = RandomGenerator::step_twice(s1);
            const int r2 = RandomGenerator::raw_of(RandomGenerator::step(s1));
            const int r3 = RandomGenerator::raw_of(s);
            const ScatterEntry& en = entries[index];
            const bool stays = r2 < en.stay_below;
            const int kept = choose(r3 >= en.deposit_from, en.deposited_slot, en.scattered_slot);
            const int left = choose(r3 >= en.escape_from, kOutsideSlot, kept);
            int slot = choose(stays, en.deposited_slot, left);
            // One branch, on both draws: it is taken by few events.
            const int scatters_again = static_cast<int>(stays) & static_cast<int>(r3 < en.again_below);
            if (scatters_again != 0) {
                int again_index = 0;
                do {
                    s = RandomGenerator::step(s);
                    again_index = index_of_draw(RandomGenerator::to_unit(RandomGenerator::raw_of(s)));
                } while (again_index == 0);
                const float again = en.deposited / work_->denominators[again_index];
                slot = slot_of(channel_or_no_root(cal.a - again, cal.b, cal.c));
            }
            ++hits[slot];
        }
        random_.seed(s);
    }

    void make_backscatter_events(std::int32_t events) {
        const bool squared = model_.type != DetectorType::ge;
        const ScatterEntry* entries = work_->entries.data();
        std::int32_t* hits = work_->hits.data();
        for (std::int32_t n = 0; n < events; ++n) {
            int index = 0;
            while (index == 0) {
                float u = random_.draw();
                if (squared) u = u * u;
                index = index_of_draw(1.0f - u);
            }
            ++hits[entries[index].scattered_slot];
        }
    }

    const SimulationParameters& params_;
    const DetectorModel& model_;
    RandomGenerator& random_;
    SimSpectra& spectra_;
    std::ostream& console_;
    std::unique_ptr<Work> work_;
    NaiContinuumShape nai_shape_;
    int length_ = 0;
    float length_f_ = 0.0f;
    int exceeded_ = 0;
    std::int32_t previous_channel_ = 0;
};

}  // namespace

// Gives each whole degree a run of slots in proportion to its weight and spaces the angles evenly
// within that degree. With w = 200, degree 30 fills 200 slots with 30, 30.005 and so on up to
// 30.995. Angles ascend with the index, which the skewed draws rely on.
int build_compton_angle_table(float energy, float z, std::span<float, kAngleTableSize + 1> table) {
    std::array<float, 181> w{};
    float sum = 0.0f;
    for (int i = 0; i <= 180; ++i) {
        w[i] = compute_klein_nishina(energy, z, std::cos(static_cast<float>(i) * kDegree));
        sum += w[i];
    }
    const float scale = 25000.0f / sum;
    int position = 1;
    int last = 0;
    for (int i = 0; i <= 180; ++i) {
        w[i] = w[i] * scale;
        int n = static_cast<int>(std::lround(w[i]));
        if (i == 180) n = n / 2;  // the last bin gets half its share
        // Rounding each degree separately can make the total miss 25000, so the run is cut at the
        // table's end and the length really filled is returned.
        last = std::min(position + n - 1, kAngleTableSize);
        for (int j = 0; position + j <= last; ++j)
            table[position + j] = static_cast<float>(i) + static_cast<float>(j) / w[i];
        position = last + 1;
    }
    return last;
}

void generate_line_events(const SimulationParameters& params, const DetectorModel& model, const LineTable& lines,
                          RandomGenerator& random, SimSpectra& spectra, std::ostream& console) {
    // Created once, outside the loop, so that its message state spans all lines.
    LineEventMaker maker(params, model, random, spectra, console);
    for (int k = 0; k < lines.count; ++k) maker.make(lines.lines[k], lines.weight_sum);
}

void shape_continuum(const SimulationParameters& params, const DetectorModel& model, SimSpectra& spectra) {
    // NaI(Tl) matches neither case because its continuum was already shaped line by line.
    if (model.type == DetectorType::ge) shape_continuum_germanium(spectra, params.calibration, model.s);
    if (model.type == DetectorType::baf2) shape_continuum_barium_fluoride(spectra);
}

}  // namespace sim
