/*
 * Applies the detector's efficiency to the smeared counts, scales them to the wanted number of
 * events and writes them as a text file. normalise_spectrum changes the counts in place, so it
 * must run once, before the file is written. The format functions build the whole text in memory:
 * a header line, a calibration line and rows of ten counts. write_spectrum_file puts that text
 * into a temporary file and renames it, so a failed write leaves an earlier spectrum of the same
 * name as it was.
 */
#include "simulator/spectrum_output.hpp"

#include <cmath>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "devlib/util/records.hpp"
#include "platform/dos_files.hpp"
#include "simulator/float_to_count.hpp"
#include "simulator/simulation_stop.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Fw.d, or, for a value that does not fit, as wide as it needs with a blank
// in front: asterisks would lose the calibration for every reader.
std::string fixed_or_wider(double value, int width, int decimals) {
    // At width 12 with 7 decimals, -1024 needs 13 characters and does not fit; it is then written
    // in full behind one blank, which still separates it from the number before.
    const std::string fixed = rec::F(value, width, decimals);
    if (fixed.find('*') == std::string::npos) return fixed;
    const std::string wide = rec::F(value, 40, decimals);
    return ' ' + wide.substr(wide.find_first_not_of(' '));
}

float efficiency_factor(const DetectorModel& model, float e) {
    switch (model.type) {
        case DetectorType::ge: {
            float r = compute_energy_response(e, model.peak);
            const float r2 = compute_energy_response(e, model.total);
            // s blends the two responses: 0 gives the peak response, 1 the total response.
            r = r + (r2 - r) * model.s;
            // A negative base with a fractional exponent would give NaN, so a response that is not
            // positive counts as no efficiency.
            return r > 0.0f ? std::pow(r, 0.25f) : 0.0f;
        }
        case DetectorType::baf2: return 2.5f * std::pow(compute_energy_response(e, model.peak), 0.3f);
        case DetectorType::nai: break;
    }
    return 1.0f;
}

fs::path spectra_folder(const fs::path& folder) {
    if (auto existing = platform::find_file(folder, "SPECTRA")) return *existing;
    std::error_code error;
    fs::create_directory(folder / "SPECTRA", error);
    if (error) throw SimulationStop{kSpectrumNotWritten, false};
    return folder / "SPECTRA";
}

}  // namespace

// Two passes: the first weights each channel and sums the result, the second scales to nphot * f.
// With nphot = 1000000, a sum of 250000 and f = 1 the scale is 4, so 10 counts become 40. Each
// channel is rounded by itself, so the returned total is summed again and can differ slightly from
// the target.
std::int64_t normalise_spectrum(const SimulationParameters& params, const DetectorModel& model, SimSpectra& spectra) {
    std::int64_t total = 0;
    for (int i = 1; i <= spectra.channel_count; ++i) {
        float e = specfiles::channel_energy_nested_f32(params.calibration, i);
        // A negative calibration constant A can put the first channels below zero energy.
        if (e < 0.0f) e = 0.0f;
        std::int32_t& count = spectra.sim[i];
        if (model.type != DetectorType::nai)
            count = round_half_up(static_cast<float>(count) * efficiency_factor(model, e));
        // Falls in a straight line from 1 at 215 keV to 0.5 at zero energy; at 107.5 keV the
        // factor is 0.75.
        if (model.type != DetectorType::ge && e < 215.0f)
            count = saturate_to_int32((0.5f * e / 215.0f + 0.5f) * static_cast<float>(count));
        total += count;
    }
    // An empty spectrum stays empty: there is nothing to scale.
    if (total == 0) return 0;
    const float scale = static_cast<float>(model.nphot) / static_cast<float>(total) * model.f;
    total = 0;
    for (int i = 1; i <= spectra.channel_count; ++i) {
        spectra.sim[i] = round_half_up(static_cast<float>(spectra.sim[i]) * scale);
        total += spectra.sim[i];
    }
    return total;
}

std::string format_header_line(const SimulationParameters& params) {
    // Outside Ge the resolution is a percentage, turned into keV near 661 keV: 8 percent gives
    // 52.88, written as 52.9.
    const float fwhm = params.detector == DetectorType::ge ? 2.0f : params.fwhm * 6.61f;
    return rec::I(params.channel_count, 6) + rec::F(fwhm, 6, 1);
}

std::string format_calibration_line(const Calibration& cal) {
    return fixed_or_wider(cal.a, 12, 7) + fixed_or_wider(cal.b, 12, 7) + fixed_or_wider(cal.c, 12, 7);
}

std::string format_count_row(std::span<const std::int32_t> counts) {
    std::string row = " ";
    for (const std::int32_t count : counts) {
        row += ' ';
        row += std::to_string(count);
    }
    // A short row ends with an extra blank, a full row of ten does not.
    if (counts.size() < 10) row += ' ';
    return row;
}

std::string format_spectrum_file(const SimulationParameters& params, const SimSpectra& spectra) {
    const std::string_view end = platform::kLineEnd;
    std::string text = format_header_line(params);
    text += end;
    text += format_calibration_line(params.calibration);
    text += end;
    const int nchan = spectra.channel_count;
    // Running to nchan + 1 makes the file end with a short row in every case: 4096 channels end
    // with a row of 6, while 520 channels get a row without counts after the last full one.
    for (int first = 1; first <= nchan + 1; first += 10) {
        const int n = std::min(10, nchan - first + 1);
        text += format_count_row(std::span<const std::int32_t>(spectra.sim.data() + first, std::max(n, 0)));
        text += end;
        if (n < 10) break;
    }
    return text;
}

fs::path write_spectrum_file(const fs::path& folder, const SimulationParameters& params, const SimSpectra& spectra) {
    const fs::path spectra_dir = spectra_folder(folder);
    const auto target = platform::path_for_writing(spectra_dir, params.name.view());
    if (!target) throw SimulationStop{kSpectrumNotWritten, false};

    const std::string text = format_spectrum_file(params, spectra);
    // In the same folder as the target, so the rename stays within one file system; the process
    // number keeps simultaneous runs apart.
    const fs::path temporary = spectra_dir / (".simulate-" + std::to_string(::getpid()) + ".tmp");
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the state is tested, because an error in the last buffered data, such as a
        // full disk, may show only here.
        out.close();
        written = static_cast<bool>(out);
    }
    std::error_code error;
    if (written) fs::rename(temporary, *target, error);
    if (!written || error) {
        fs::remove(temporary, error);
        throw SimulationStop{kSpectrumNotWritten, false};
    }
    return *target;
}

}  // namespace sim
