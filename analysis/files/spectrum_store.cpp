/*
 * Resolves a typed name to a file and copies a parsed spectrum of one or two pieces into the
 * parallel per-position records. Positions are 1-based, and a second piece overwrites whatever its
 * neighbouring position held. The contents must come from a successful read, since nothing here
 * checks them.
 */
#include "analysis/files/spectrum_store.hpp"

#include "analysis/state/records.hpp"
#include "platform/dos_files.hpp"

using namespace state;

namespace files {

namespace {

// Cyclic successor: with six positions, 5 gives 5 % 6 + 1 = 6 and 6 gives 0 + 1 = 1.
int next_position(int k) { return k % kSpectrumCount + 1; }

void store_piece(SpectrumRecords& spectra, const specfiles::SpectrumPiece& piece, int k, std::string_view name,
                 std::int16_t& loaded_count) {
    // Channels above channel_count are not cleared here, so nch bounds the counts that belong to
    // this piece.
    for (int x = 1; x <= piece.channel_count; ++x) {
        spectra.counts.at(k, x) = piece.counts[static_cast<std::size_t>(x - 1)];
    }
    spectra.calibration.a[k] = piece.calibration.a;
    spectra.calibration.b[k] = piece.calibration.b;
    spectra.calibration.c[k] = piece.calibration.c;
    spectra.calibration.nch[k] = piece.channel_count;
    spectra.names.name[k].assign(name);
    // A highest position, not a tally: a piece that wraps to 1 does not lower it.
    if (k > loaded_count) loaded_count = static_cast<std::int16_t>(k);
}

void store_origin(SpectrumRecords& spectra, const specfiles::SpectrumFileContents& contents,
                  const specfiles::SpectrumPiece& piece, int k) {
    spectra.origins.keyword_layout[k] = contents.layout == specfiles::SpectrumLayout::keyword;
    spectra.origins.split[k] = contents.piece_count == 2;
    spectra.origins.channel_shift[k] = piece.file_channel_offset;
}

void store_trailer(SpectrumRecords& spectra, const specfiles::SpectrumTrailer& trailer, int k) {
    if (trailer.start_date_time) spectra.acquisition.start[k].assign(*trailer.start_date_time);
    if (trailer.live_time_seconds) spectra.acquisition.live_time[k] = *trailer.live_time_seconds;
}

}  // namespace

std::optional<std::filesystem::path> find_spectrum_file(std::string_view name) {
    auto path = platform::find_in_current_folder(name);
    // With an error_code a failed status query gives false instead of throwing.
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

int store_spectrum(SpectrumRecords& spectra, const specfiles::SpectrumFileContents& contents, int k,
                   std::string_view name, std::int16_t& loaded_count, FitSettings& fit) {
    if (contents.reference_fwhm) fit.reference_fwhm = *contents.reference_fwhm;
    store_piece(spectra, contents.pieces[0], k, name, loaded_count);
    store_origin(spectra, contents, contents.pieces[0], k);
    int last = k;
    if (contents.piece_count == 2) {
        last = next_position(k);
        store_piece(spectra, contents.pieces[1], last, name, loaded_count);
        store_origin(spectra, contents, contents.pieces[1], last);
        // Both halves come from one file, so both get its start and live time.
        store_trailer(spectra, contents.trailer, last);
    }
    store_trailer(spectra, contents.trailer, k);
    return last;
}

}  // namespace files
