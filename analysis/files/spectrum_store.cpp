#include "analysis/files/spectrum_store.hpp"

#include "analysis/state/records.hpp"
#include "platform/dos_files.hpp"

using namespace state;

namespace files {

namespace {

int next_position(int k) { return k % kSpectrumCount + 1; }

void store_piece(const specfiles::SpectrumPiece& piece, int k, std::string_view name, std::int16_t& loaded_count) {
    for (int x = 1; x <= piece.channel_count; ++x) spectrum_counts.at(k, x) = piece.counts[static_cast<std::size_t>(x - 1)];
    spectrum_calibration.a[k] = piece.calibration.a;
    spectrum_calibration.b[k] = piece.calibration.b;
    spectrum_calibration.c[k] = piece.calibration.c;
    spectrum_calibration.nch[k] = piece.channel_count;
    spectrum_names.name[k].assign(name);
    if (k > loaded_count) loaded_count = static_cast<std::int16_t>(k);
}

void store_origin(const specfiles::SpectrumFileContents& contents, const specfiles::SpectrumPiece& piece, int k) {
    spectrum_origins.keyword_layout[k] = contents.layout == specfiles::SpectrumLayout::keyword;
    spectrum_origins.split[k] = contents.piece_count == 2;
    spectrum_origins.channel_shift[k] = piece.file_channel_offset;
}

void store_trailer(const specfiles::SpectrumTrailer& trailer, int k) {
    if (trailer.start_date_time) acquisition_info.start[k].assign(*trailer.start_date_time);
    if (trailer.live_time_seconds) acquisition_info.live_time[k] = *trailer.live_time_seconds;
}

}  // namespace

std::optional<std::filesystem::path> find_spectrum_file(std::string_view name) {
    auto path = platform::find_in_current_folder(name);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

int store_spectrum(const specfiles::SpectrumFileContents& contents, int k, std::string_view name,
                   std::int16_t& loaded_count, FitSettings& fit) {
    if (contents.reference_fwhm) fit.reference_fwhm = *contents.reference_fwhm;
    store_piece(contents.pieces[0], k, name, loaded_count);
    store_origin(contents, contents.pieces[0], k);
    int last = k;
    if (contents.piece_count == 2) {
        last = next_position(k);
        store_piece(contents.pieces[1], last, name, loaded_count);
        store_origin(contents, contents.pieces[1], last);
        store_trailer(contents.trailer, last);
    }
    store_trailer(contents.trailer, k);
    return last;
}

}  // namespace files
