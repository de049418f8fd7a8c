/*
 * Simulates each gamma line in turn by random draws. A line's photons are split into photopeak
 * counts, which go straight to spectra.line, and Compton and backscatter events, which are counted
 * in spectra.sim until the continuum shaping moves them to line. LineEventMaker first builds a
 * table of scattering angles whose density follows the Klein-Nishina weight, then works out the
 * outcome of every table angle, so that drawing an index draws an event. For NaI(Tl) shaping
 * follows each line; for Ge and BaF2 shape_continuum has to be called after generate_line_events.
 */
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
// an event costs only look-ups.
struct ScatterEntry {
    float denominator = 1.0f;   // 1 + k(1 - cos theta)
    float deposited = 0.0f;     // Ed, the energy left in the crystal
    float y = 0.0f;             // ((1 - cos theta)/2)^X
    float p = 0.0f;             // share of events that stay in the crystal
    float z = 0.0f;             // escape threshold; 0 when the scattered photon is below the edge
    float half_z = 0.0f;
    // Either channel may be kNoChannel; that stops the run only if an event really draws this
    // entry, in count().
    std::int32_t deposited_channel = 0;
    std::int32_t scattered_channel = 0;  // channel of E1
};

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

// Slot 0 of angles and entries is never filled, and slots above the current line's length may be
// left from an earlier line, so indices must stay within 1 to length_.
struct Work {
    std::array<float, kAngleTableSize + 1> angles{};
    std::array<ScatterEntry, kAngleTableSize + 1> entries{};
    std::array<float, RandomGenerator::kSteps> powered{};  // u^g for every raw draw
};

// One object serves all lines of a run: the work arrays are reused, and exceeded_ and
// previous_channel_ carry over from line to line to steer the messages. It holds references only,
// so parameters, model, generator, spectra and console must outlive it.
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

    // The order matters: efficiency() fills lc.sq, which prepare_entries reads, and both the angle
    // table and the entries must exist before events are drawn.
    void make(const GammaLine& line, float weight_sum) {
        const float e = line.energy;
        nai_shape_.bump_centre = 0.09f * e + 95.0f;
        // For 662 keV the centre is about 154.6 and the cap about 515 keV; the limit of 660 takes
        // effect for lines above roughly 1144 keV.
        nai_shape_.cap = std::min(3.333f * nai_shape_.bump_centre, 660.0f);

        LineConstants lc = line_constants(e);
        length_ = build_compton_angle_table(e, model_.z, work_->angles);
        length_f_ = static_cast<float>(length_);

        const std::int32_t nk = photons_of_line(line.weight, weight_sum);
        float pe = 0.0f, te = 0.0f;
        efficiency(e, pe, te, lc.sq);
        // Photons are split before the efficiencies apply. With nk = 10000 and pt = 0.06, 600 go
        // to the photopeak and 9400 to Compton events; in Ge or BaF2 a 704 keV line then keeps
        // 9400 * 704 / 1408 = 4700 of them.
        std::int32_t npk = round_half_up(static_cast<float>(nk) * model_.pt);
        std::int32_t nc = nk - npk;
        if (model_.type == DetectorType::nai)
            nc = round_half_up(static_cast<float>(nc) * te);
        else
            nc = round_half_up(static_cast<float>(nc) * e / 1408.0f);
        npk = round_half_up(static_cast<float>(npk) * pe);
        // A negative number makes no events, since the loops do not run and add_photopeak ignores
        // it; the flag records the loss.
        if (npk < 0 || nc < 0) spectra_.negative_counts_dropped = true;

        // Placed ahead of the event loops, this also stops the run early when the line's energy
        // has no channel.
        add_photopeak(e, npk);
        prepare_entries(lc);
        make_compton_events(nc);
        make_backscatter_events(round_half_up(static_cast<float>(nc) * params_.backscatter));
        // The bump and cap belong to this line, so its continuum has to be shaped before the next
        // line adds counts to sim.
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
            en.denominator = 1.0f + lc.k * (1.0f - c);
            const float e1 = e / en.denominator;
            en.deposited = e - e1;
            en.y = std::pow((1.0f - c) / 2.0f, lc.exponent);
            // y runs from 0 straight ahead to 1 at 180 degrees, so events at large angles stay in
            // the crystal less often.
            en.p = (0.9f - 0.5f * en.y) * lc.fall;
            float q = (e1 / e) * (e1 / e);
            if (ge && e > 1000.0f) q = q / std::sqrt(e / 1000.0f);
            q = 1.0f - q;
            // With z = 0 an escaping event is never counted. For a 511 keV line this covers angles
            // beyond about 60 degrees, where E1 falls below the edge of 340.7 keV.
            en.z = e1 < lc.edge ? 0.0f : (1.0f - 0.9f * en.y) * q * lc.sq;
            en.half_z = 0.5f * en.z;
            en.deposited_channel = channel_or_no_root(cal.a - en.deposited, cal.b, cal.c);
            en.scattered_channel = channel_or_no_root(cal.a - e1, cal.b, cal.c);
        }
    }

    void count(std::int32_t channel) {
        if (spectra_.in_range(channel)) {
            ++spectra_.sim[channel];
            return;
        }
        // Reached for channels outside the spectrum: kNoChannel throws, any other channel is
        // silently dropped.
        require_channel(channel);
    }

    // Truncates, so a v below 1 / length_ gives 0, which callers must redraw; v = 0.5 with 25000
    // angles gives 12500. The minimum guards the upper end.
    int index_of(float v) const { return std::min(saturate_to_int32(length_f_ * v), length_); }

    // A table index from u^g (the first angle of a Compton event).
    int draw_powered_index() {
        for (;;) {
            const int index = index_of(work_->powered[random_.next_raw()]);
            if (index != 0) return index;
        }
    }
    int draw_index() {
        for (;;) {
            const int index = index_of(random_.draw());
            if (index != 0) return index;
        }
    }

    // Each event draws an angle, then u2 decides whether it stays in the crystal. The number of
    // draws differs by branch, so reordering them changes the whole random sequence that follows,
    // and with it the spectrum for a given seed.
    void make_compton_events(std::int32_t events) {
        const Calibration& cal = params_.calibration;
        const bool ge = model_.type == DetectorType::ge;
        const ScatterEntry* entries = work_->entries.data();
        for (std::int32_t n = 0; n < events; ++n) {
            const ScatterEntry& en = entries[draw_powered_index()];
            const float u2 = random_.draw();
            if (u2 < en.p) {
                const float u3 = random_.draw();
                if (u3 > en.y) {
                    count(en.deposited_channel);
                } else {
                    // A second scattering divides the deposited energy by the denominator of
                    // another table angle: 340.7 keV with a denominator of 2 gives about 170.3
                    // keV. It depends on a pair of angles, so its channel cannot be looked up.
                    const float again = en.deposited / entries[draw_index()].denominator;
                    count(channel_or_no_root(cal.a - again, cal.b, cal.c));
                }
            } else {
                const float u5 = random_.draw();
                if (u5 >= en.z) continue;
                // In Ge a counted escape is divided by half_z: the lower half gives the scattered
                // photon's energy, the upper half the deposited one. Other detectors always count
                // the scattered photon.
                count(ge && u5 >= en.half_z ? en.deposited_channel : en.scattered_channel);
            }
        }
    }

    void make_backscatter_events(std::int32_t events) {
        const bool squared = model_.type != DetectorType::ge;
        const ScatterEntry* entries = work_->entries.data();
        for (std::int32_t n = 0; n < events; ++n) {
            int index = 0;
            while (index == 0) {
                float u = random_.draw();
                // Squaring crowds the index towards the table's end, near 180 degrees: u = 0.5
                // gives 0.75 of the length instead of 0.5.
                if (squared) u = u * u;
                index = index_of(1.0f - u);
            }
            count(entries[index].scattered_channel);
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
