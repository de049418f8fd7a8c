/*
 * Carries one simulation from the parameter file to the finished spectrum file and turns a
 * SimulationStop into a message and exit status 1. The steps share one SimSpectra: line events and
 * continuum fill it, smearing spreads the counts, and normalising yields the total that the report
 * and the warnings use. The same random generator serves events and smearing, so a change in the
 * draws of the first also changes the second.
 */
#include "simulator/simulation_run.hpp"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "devlib/util/records.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"
#include "simulator/detector_model.hpp"
#include "simulator/event_generation.hpp"
#include "simulator/line_intensities.hpp"
#include "simulator/random_generator.hpp"
#include "simulator/run_clock.hpp"
#include "simulator/simulation_parameters.hpp"
#include "simulator/simulation_stop.hpp"
#include "simulator/smearing.hpp"
#include "simulator/spectrum_output.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// A file that is found but cannot be opened ends in the same message as one that is not there.
SimulationParameters read_parameter_file(const fs::path& folder, std::ostream& console) {
    std::ifstream file;
    if (const auto path = platform::find_file(folder, "PARAMS.DAT")) file.open(*path, std::ios::binary);
    if (file.is_open()) return read_simulation_parameters(file, console);
    // As an empty file would, but saying why.
    throw SimulationStop{kWrongInputData, true, " FILE PARAMS.DAT MISSING"};
}

LineTable read_intensity_file(const SimulationFolders& folders, const SimulationParameters& params,
                              std::ostream& console) {
    // The work folder wins. The second folder is tried only when nothing is found in the first,
    // not when the file there fails to open.
    auto path = platform::find_file(folders.work, "INTENS.DAT");
    if (!path) path = platform::find_file(folders.dos, "INTENS.DAT");
    std::ifstream file;
    if (path) file.open(*path, std::ios::binary);
    if (!file.is_open()) throw SimulationStop{kIntensityFileMissing, false};
    return load_line_intensities(file, params, console);
}

// The model pushed beyond its range: the spectrum is written all the same.
void warn_of_lost_counts(bool dropped, bool empty, std::ostream& console) {
    if (!dropped && !empty) return;
    console << "          W A R N I N G \n";
    if (dropped) console << " DETECTOR BEYOND THE MODEL'S RANGE: NEGATIVE COUNTS DROPPED\n";
    if (empty) console << " THE SPECTRUM HOLDS NO COUNTS\n";
}

void write_run_report(std::int64_t total, const DetectorModel& model, const SimSpectra& spectra,
                      const RunClock& clock, std::ostream& console) {
    const float elapsed = clock.elapsed_since(model.t0);
    // Seconds per million events, times the model's f: 6 seconds for 2000000 events give 3 times
    // f. A total of zero would divide by zero, so the rate is then shown as 0.
    const float rate = total > 0 ? elapsed / (static_cast<float>(total) / 1000000.0f) * model.f : 0.0f;
    console << " NUMBER OF EVENTS : " << rec::I(total, 9) << '\n';
    console << " TOTAL  TIME:" << rec::F(elapsed, 5, 1) << " sec\n";
    console << " CREATION RATE:" << rec::F(rate, 5, 1) << " sec/Million Events\n";
    warn_of_lost_counts(spectra.negative_counts_dropped, total == 0, console);
}

void run(const SimulationFolders& folders, std::istream& keyboard, std::ostream& console, const RunClock& clock) {
    const SimulationParameters params = read_parameter_file(folders.work, console);

    DetectorModel model = compute_detector_constants(params, clock.seconds_of_day());
    const float factor = read_multiplication_factor(keyboard, console);
    if (const auto lowered = apply_multiplication_factor(model, factor, params.photons))
        console << " MULTIPLICATION FACTOR LOWERED TO" << rec::F(*lowered, 7, 2) << '\n';
    // Created anew for each run, so an earlier run in the same process cannot change the counts of
    // this one.
    RandomGenerator random;
    random.seed(RandomGenerator::kRunSeed);
    // The two arrays of 4097 four-byte counts take about 32 KB, which are kept off the stack.
    const auto spectra = std::make_unique<SimSpectra>();
    // Also sets the channel count; until then it is 0 and in_range() accepts no channel.
    spectra->clear(params.channel_count);

    const LineTable lines = read_intensity_file(folders, params, console);
    generate_line_events(params, model, lines, random, *spectra, console);
    shape_continuum(params, model, *spectra);
    // Whether the spectrum is empty is not known until it has been normalised, so only dropped
    // counts are reported here.
    warn_of_lost_counts(spectra->negative_counts_dropped, false, console);
    console << " TIME SO FAR:" << rec::F(clock.elapsed_since(model.t0), 5, 1) << " sec\n";

    smear_spectrum(params, random, *spectra, console);
    const std::int64_t total = normalise_spectrum(params, model, *spectra);
    warn_of_lost_counts(false, total == 0, console);
    write_run_report(total, model, *spectra, clock, console);

    // Throws when the file cannot be written; the report is then already on the console, but the
    // lines below, which name the file, do not appear.
    write_spectrum_file(folders.work, params, *spectra);
    console << " THE SPECTRUM FILE IS: " << params.name.view() << '\n';
    console << " THAT'S ALL FALKS \n";
    console << " PRESS ANY KEY TO VIEW THE SPECTUM " << std::flush;
    std::string reply;
    platform::read_text_line(keyboard, reply);  // the end of input counts as Enter
}

}  // namespace

int run_spectrum_simulation(const SimulationFolders& folders, std::istream& keyboard, std::ostream& console,
                            const RunClock& clock) {
    // Only SimulationStop is handled; other exceptions pass through to the caller.
    try {
        run(folders, keyboard, console, clock);
        return 0;
    } catch (const SimulationStop& stop) {
        console << stop.message << '\n';
        if (!stop.detail.empty()) console << stop.detail << '\n';
        // The flush puts the message on the screen before the pause begins.
        console << std::flush;
        if (stop.pause_after) delay_seconds(3.0);
        return 1;
    }
}

}  // namespace sim
