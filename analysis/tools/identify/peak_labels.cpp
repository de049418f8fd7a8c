/*
 * Draws labels for found peaks or stored X-ray lines over a plot, mirrors them on the PostScript
 * page and can start the gamma identification. label_lines_and_identify makes the count range
 * usable and runs label_pass, which maps the view to pixels and sends each label through
 * draw_label. A peak pass also writes the labelled peaks to AUTOLIST, and identify_listed_peaks
 * reads that file back, so the write has to succeed first. Labels leave a thin dashed line style
 * on the page, which the caller resets after the pass.
 */
#include "analysis/tools/identify/peak_labels.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/services.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/identification_files.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/identify/core/line_labels.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/gamma_identification.hpp"
#include "analysis/tools/identify/xray_line_storage.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace identify {

namespace {

constexpr int kSetupColour = 14;
constexpr std::int32_t kHelvetica12 = 112;
constexpr std::int16_t kFitApa = 5, kFitApi = 6;

identify::PlotMapping plot_mapping(const PlotView& view) {
    const std::int32_t ylo = view.lower, yhi = view.upper;
    const std::int16_t scale = view.scale;
    identify::PlotMapping map;
    map.x0 = view.frame.x0;
    map.x1 = view.frame.x1;
    map.y0 = view.frame.y0;
    map.y1 = view.frame.y1;
    map.first_channel = view.low;
    map.last_channel = view.high;
    map.counts_low = static_cast<float>(ylo);
    // Subtracted in 64 bits, because two 32-bit limits of opposite sign can lie further apart than
    // 32 bits hold.
    map.counts_span = static_cast<float>(static_cast<std::int64_t>(yhi) - ylo);
    // With an upper limit of 1 or less the mapping stays linear even on a log scale. In the
    // logarithmic case the low end and the span are the base and number of decades, no longer
    // counts.
    if (is_log_scale(scale) && yhi > 1) {
        std::int32_t top = 0, base = 0, decades = 0;
        count_log_decades(scale, yhi, ylo, top, base, decades);
        map.logarithmic = true;
        map.counts_low = static_cast<float>(base);
        map.counts_span = static_cast<float>(decades == 0 ? 1 : decades);  // a flat axis spans one decade
    }
    return map;
}

std::int32_t held_counts(const WorkSpectrum& work, std::int32_t channel, std::int16_t lo, std::int16_t hi) {
    // The test comes before the indexing, as counts are held for channels 1 to kChannelCount. A
    // label outside the window is still drawn, placed as if its channel held 0 counts.
    if (channel < std::max<std::int32_t>(lo, 1) || channel > std::min<std::int32_t>(hi, kChannelCount)) return 0;
    return work.counts[channel];
}

void draw_label(const Records& records, const DrawingSurface& surface, identify::LabelPlacer& placer,
                const identify::LabelText& label, std::int32_t channel, std::int16_t lo, std::int16_t hi) {
    // Placed once and used for both screen and page, so the two copies agree. The placer is shared
    // by all labels of a pass.
    const identify::LabelPlacement at =
        placer.place(channel, held_counts(records.spectra.work, channel, lo, hi), label.length);
    draw_glyph_text(records.fonts, label.text, 6, at.text_x, at.top, label.colour);
    platform::line(at.x, at.line_from, at.x, at.line_to);
    surface.on_page([&](PageCopy& page) {
        const identify::LabelPage placed =
            identify::label_page(at, label.length, {records.display.layout.s, records.display.layout.h});
        write_postscript_record(page, " 0.2 setlinewidth [2] 0 setdash ");
        write_postscript_text(page, records.display.layout, label.text, 6, placed.text_x, placed.text_y,
                              kHelvetica12);
        write_postscript_record(page, postscript_path_item(placed.line_x, placed.line_top, " mt") +
                                postscript_path_item(placed.line_x, placed.line_bottom, " lt"));
        write_postscript_record(page, "stroke");
    });
}

// One pass of labels; false when an X-ray pass had nothing to draw.
bool label_pass(const Records& records, Services& services, const DrawingSurface& surface, const PlotView& view,
                bool xray) {
    const LabelRecords& labels = records.labels;
    const std::int16_t lo = view.low, hi = view.high;
    const float a = view.calibration.a, b = view.calibration.b, c = view.calibration.c;
    const identify::PlotMapping map = plot_mapping(view);
    platform::set_colour(kSetupColour);
    const identify::XrayLineTable lines = xray ? stored_xray_lines(labels.xray_line_table) : identify::XrayLineTable{};
    // Leaves before anything goes to the page, so the caller has no line style to reset.
    if (xray && lines.empty()) {
        const std::string text = "NO IDENTIFICATION WAS POSSIBLE. TRY AGAIN";
        services.show(text);
        return false;
    }
    const PeakList& peak_list = labels.peak_list;
    // A negative count is taken as an empty list.
    const int peaks = std::max(peak_list.count(), 0);
    surface.on_page([](PageCopy& page) { write_postscript_record(page, " 1 1 1 0 setcmykcolor"); });
    identify::LabelPlacer placer(map, {records.display.layout.s, records.display.layout.h});
    if (xray) {
        const identify::XrayBank bank = loaded_xray_bank(labels.xrf_data_bank);
        for (int i = 1; i <= lines.count(); ++i) {
            const identify::XrayLineEntry& entry = lines.entry(i);
            const std::int32_t channel = convert_energy_to_channel(a, b, c, identify::xray_entry_kev(entry));
            draw_label(records, surface, placer, identify::xray_label(bank, entry), channel, lo, hi);
        }
    } else {
        std::vector<identify::FoundPeak> labelled;
        for (int i = 1; i <= peaks; ++i) {
            // Positions are stored in tenths of a channel: 12347 gives x 1234.7, and with a 0, b
            // 0.5, c 0 an energy of 617.35 keV. The label stands at the nearest whole channel,
            // 1235, while the list keeps the fraction.
            const float x = 0.1f * static_cast<float>(peak_list.position_tenths(i));
            const float e = a + b * x + c * x * x;
            draw_label(records, surface, placer, identify::peak_label(e), static_cast<std::int32_t>(x + 0.5f), lo,
                       hi);
            labelled.push_back({x, e});
        }
        const std::int16_t fit = records.display.spinners.value[spinner_fit];
        // Written whatever the FIT cell says, and with every peak of the list, including those
        // outside the plot window.
        if (!write_autolist("AUTOLIST", labelled)) {
            // The identification reads the list back: an old AUTOLIST must not stand in for it.
            if (fit == kFitApa || fit == kFitApi) {
                const std::string text = "UNABLE TO WRITE FILE AUTOLIST";
                services.show(text);
            }
            // Still true, since the labels were drawn and the caller must reset the page's line
            // style.
            return true;
        }
        if (fit == kFitApa || fit == kFitApi)
            identify_listed_peaks(records, services,
                                  fit == kFitApa ? identify::AnalysisKind::apa : identify::AnalysisKind::api, lo, hi,
                                  view.calibration);
    }
    return true;
}

}  // namespace

void label_lines_and_identify(const Records& records, Services& services, const DrawingSurface& surface,
                              const PlotView& plot, bool xray) {
    PlotView view = plot;
    // An empty or reversed range would give a zero or negative span. Limits 0 and 0 become 0 and
    // 2; the sum is done in double because lower + 2 can pass the 32-bit limit.
    if (view.upper <= view.lower) view.upper = saturate_to_int32(static_cast<double>(view.lower) + 2.0);
    if (!label_pass(records, services, surface, view, xray)) return;
    surface.on_page([&](PageCopy& page) {
        write_postscript_record(page, " 1 setlinewidth [] 0 setdash");
        // The PostScript copy carries the peak labels under the X-ray labels.
        if (xray) {
            // This is a full peak pass with a placer of its own: besides labelling, it writes
            // AUTOLIST and, when the FIT cell holds 5 or 6, runs the identification. In X-ray mode
            // both therefore depend on this page callback being run.
            label_pass(records, services, surface, view, false);
            write_postscript_record(page, " 1 setlinewidth [] 0 setdash");
        }
    });
}

}  // namespace identify
