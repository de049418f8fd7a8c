/*
 * Connects the FIT tool's plain arguments and the program's records to the calibration routines in
 * specfiles, which do the arithmetic and the file work. One function turns marked points into
 * coefficients and touches no record; the other sends coefficients to a spectrum's file and copies
 * them into the records once the file is rewritten. They are separate calls, and the rewrite does
 * not test the coefficients itself.
 */
#include "analysis/tools/peaks/energy_recalibration.hpp"

#include <algorithm>
#include <string_view>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"

using namespace state;
using namespace display;

namespace {

void show_failure(display::Services& services, std::string_view text) {
    services.show(text);
    delay_seconds(2.0);
}

// The default also covers any status without a case of its own; rewritten does not get here
// because the caller returns first.
std::string_view failure_text(specfiles::RewriteStatus status) {
    switch (status) {
        case specfiles::RewriteStatus::keyword_layout: return "KEYWORD FILE - CALIBRATION NOT WRITTEN";
        case specfiles::RewriteStatus::split_file: return "SPLIT SPECTRUM - CALIBRATION NOT WRITTEN";
        case specfiles::RewriteStatus::read_only: return "READ-ONLY FILE - CALIBRATION NOT WRITTEN";
        case specfiles::RewriteStatus::cannot_read: return "CANNOT READ THE SPECTRUM FILE - NOT CHANGED";
        case specfiles::RewriteStatus::backup_failed: return "CANNOT WRITE SPEBAK - NOTHING CHANGED";
        default: return "CANNOT WRITE THE NEW FILE - NOTHING CHANGED";
    }
}

}  // namespace

namespace peaks {

void fit_energy_calibration(display::Services& services, std::int16_t& n, std::span<float> energies,
                            std::span<float> channels, float& a, float& b, float& c) {
    specfiles::CalibrationPoints points;
    // Keeps both copy loops in bounds: n = 5 with spans of 4 and 2 gives 2, and a negative n gives
    // 0.
    points.count = std::clamp<int>(n, 0, std::min<int>({3, static_cast<int>(energies.size()),
                                                          static_cast<int>(channels.size())}));
    for (int i = 0; i < points.count; ++i) {
        points.energy[static_cast<std::size_t>(i)] = energies[static_cast<std::size_t>(i)];
        points.channel[static_cast<std::size_t>(i)] = channels[static_cast<std::size_t>(i)];
    }
    specfiles::Calibration result;
    const specfiles::CalibrationFit fit = specfiles::fit_energy_calibration(points, result);
    // Copied back before the outcome is examined, so the caller sees the kept points even after a
    // refusal. Entries beyond the new count keep their old values.
    for (int i = 0; i < points.count; ++i) {
        energies[static_cast<std::size_t>(i)] = points.energy[static_cast<std::size_t>(i)];
        channels[static_cast<std::size_t>(i)] = points.channel[static_cast<std::size_t>(i)];
    }
    n = static_cast<std::int16_t>(points.count);
    if (fit == specfiles::CalibrationFit::refused) {
        n = 0;
        show_failure(services, "NO VALID CALIBRATION - FILE NOT CHANGED");
        return;
    }
    // Any other outcome leaves a, b and c alone without a message; the caller has only n to go by.
    if (fit != specfiles::CalibrationFit::fitted) return;
    a = result.a;
    b = result.b;
    c = result.c;
}

specfiles::RewriteStatus rewrite_spectrum_calibration(Records& records, display::Services& services,
                                                      std::int32_t spectrum, float a, float b, float c) {
    using specfiles::RewriteStatus;
    // This value stands when the spectrum number is out of range or when either path could not be
    // had.
    RewriteStatus status = RewriteStatus::cannot_read;
    if (spectrum >= 1 && spectrum <= kSpectrumCount) {
        const SpectrumName& name = records.spectra.names.name[spectrum];
        const auto file = platform::find_in_current_folder(name.view());
        const auto backup = platform::path_for_writing(".", "SPEBAK");
        // Tested before the paths, so such a spectrum gets its own reason even when its file is
        // not found.
        if (records.spectra.origins.keyword_layout[spectrum]) {
            status = RewriteStatus::keyword_layout;
        } else if (records.spectra.origins.split[spectrum]) {
            status = RewriteStatus::split_file;
        } else if (file && backup) {
            status = specfiles::rewrite_spectrum_calibration_file(*file, *backup, {a, b, c});
        }
        if (status == RewriteStatus::rewritten) {
            records.spectra.calibration.a[spectrum] = a;
            records.spectra.calibration.b[spectrum] = b;
            records.spectra.calibration.c[spectrum] = c;
            records.spectra.current_name = name;
            return status;
        }
    }
    show_failure(services, failure_text(status));
    return status;
}

}  // namespace peaks
