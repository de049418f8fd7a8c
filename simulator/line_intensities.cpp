#include "simulator/line_intensities.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/dos_files.hpp"
#include "simulator/simulation_stop.hpp"

namespace sim {
namespace {

// The intensity file's error, with a line that names what is wrong.
[[noreturn]] void wrong_file_data(std::string detail) { throw SimulationStop{kIntensityFileWrong, false, std::move(detail)}; }

std::string real_text(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
    return text.data();
}

bool is_name_record(const std::string& record) {
    return !record.empty() && static_cast<unsigned char>(record.front()) > 64;
}

class IntensityReader {
public:
    IntensityReader(std::istream& file, const SimulationParameters& params) : file_(file), params_(params) {}

    std::string name_of(int isotope) const { return params_.isotope_names[isotope].trimmed(); }

    // Moves to the next name record of the isotope; false at the end of the file.
    bool find_block(int isotope) {
        std::string record;
        while (platform::read_text_line(file_, record)) {
            if (is_name_record(record) && params_.isotope_names[isotope].equals(std::string_view(record).substr(0, 5)))
                return true;
        }
        return false;
    }

    // Reads the block after its name record into the table; false when the
    // file ended on its count line.
    bool read_block(int isotope, LineTable& table, std::array<bool, kMaxIsotopes>& has_lines) {
        std::int32_t count = 0;
        const rec::FreeStatus status = rec::free_read(file_, {&count});
        if (status == rec::FreeStatus::end_of_input) return false;
        if (status == rec::FreeStatus::bad_item) return true;  // an unreadable count ends the block
        if (count > kMaxLinesPerBlock) count = kMaxLinesPerBlock;
        const std::string name = name_of(isotope);
        if (count < 1)
            wrong_file_data(" LINE COUNT OF ISOTOPE " + name + " OUT OF RANGE 1 OR MORE: " + std::to_string(count));
        if (table.count + count > kMaxLines)
            wrong_file_data(" ISOTOPE " + name + " TAKES THE LINES BEYOND " + std::to_string(kMaxLines) + " IN ALL");

        const float share = params_.isotope_shares[isotope];
        for (int i = 0; i < count; ++i) {
            float energy = 0.0f;
            float intensity = 0.0f;
            const std::string which = " LINE " + std::to_string(i + 1) + " OF ISOTOPE " + name;
            const rec::FreeStatus status = rec::free_read(file_, {&energy, &intensity});
            if (status == rec::FreeStatus::end_of_input) wrong_file_data(" INTENS.DAT ENDS BEFORE" + which);
            if (status != rec::FreeStatus::ok) wrong_file_data(which + " IS NOT AN ENERGY AND AN INTENSITY");
            if (!(energy > 0.0f)) wrong_file_data(" ENERGY OF" + which + " OUT OF RANGE ABOVE 0: " + real_text(energy));
            if (!(intensity >= 0.0f))
                wrong_file_data(" INTENSITY OF" + which + " OUT OF RANGE 0 OR MORE: " + real_text(intensity));
            GammaLine& line = table.lines[table.count + i];
            line.energy = energy;
            line.weight = share * intensity * 0.01f;
            table.weight_sum += line.weight;
            // An infinite weight or sum would leave every line 0 photons.
            if (!std::isfinite(line.weight) || !std::isfinite(table.weight_sum))
                wrong_file_data(which + ": ITS WEIGHT (INTENSITY TIMES SHARE) GOES BEYOND ANY REAL");
        }
        table.count = static_cast<std::int16_t>(table.count + count);
        has_lines[isotope] = true;
        return true;
    }

    // Why an isotope got no lines: no block of its name, or no line count after it.
    std::string lines_missing(int isotope, bool found) const {
        if (!found) return " ISOTOPE " + name_of(isotope) + " IS NOT IN INTENS.DAT";
        return " NO LINE COUNT AFTER THE NAME OF ISOTOPE " + name_of(isotope);
    }

    void rewind() {
        file_.clear();
        file_.seekg(0);
    }

private:
    std::istream& file_;
    const SimulationParameters& params_;
};

}  // namespace

LineTable load_line_intensities(std::istream& file, const SimulationParameters& params, std::ostream& console) {
    LineTable table;
    std::array<bool, kMaxIsotopes> has_lines{};
    std::array<bool, kMaxIsotopes> found{};
    IntensityReader reader(file, params);
    const int last = params.isotope_count - 1;
    int isotope = 0;
    // After the last isotope's block the search goes on for further blocks of
    // that name; every other isotope is looked for from the top of the file.
    while (isotope <= last && reader.find_block(isotope)) {
        found[isotope] = true;
        if (!reader.read_block(isotope, table, has_lines)) break;
        if (isotope < last) {
            reader.rewind();
            ++isotope;
        }
    }
    // An isotope without lines would silently lose its share of the photons.
    for (int i = 0; i <= last; ++i)
        if (!has_lines[i]) wrong_file_data(reader.lines_missing(i, found[i]));
    if (table.count < 1) throw SimulationStop{kWrongIntensityData, false, " NO ISOTOPE IS NAMED IN PARAMS.DAT"};
    if (table.weight_sum < 0.000001f)
        throw SimulationStop{kWrongIntensityData, false, " THE WEIGHTS OF ALL LINES ADD UP TO LESS THAN 0.000001"};
    console << " NUMBER OF DETECTED PEAKS =" << rec::I(table.count, 4) << '\n';
    return table;
}

}  // namespace sim
