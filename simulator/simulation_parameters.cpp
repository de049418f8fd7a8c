/*
 * Turns the parameter file, read strictly line by line, into a checked SimulationParameters and
 * echoes it on the console. Several items outside their limits are replaced by a default, while a
 * missing line, a malformed integer, an unusable name or a resolution that is not positive throws
 * SimulationStop. The order of reading belongs to the file format and to the checks: the limits on
 * A need the channel count and B, the limit on C needs B, and the diameter needs the detector
 * type. The summary head is printed before the isotope lines are read, so an error in those comes
 * after it.
 */
#include "simulator/simulation_parameters.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"
#include "simulator/simulation_stop.hpp"

namespace sim {
namespace {

constexpr std::size_t kRealFieldWidth = 14;
constexpr std::size_t kIntegerFieldWidth = 12;
constexpr float kLargestGermaniumDiameter = 100.0f;  // cm, as entered

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// [sign] digits [. [digits]] | [sign] . digits, then [E|D [sign] digits].
bool is_real_token(std::string_view token) {
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t whole_end = skip_digits(token, at);
    std::size_t digits = whole_end - at;
    at = whole_end;
    if (at < token.size() && token[at] == '.') {
        const std::size_t fraction_end = skip_digits(token, at + 1);
        digits += fraction_end - at - 1;
        at = fraction_end;
    }
    // Digits on both sides of the point count together, so 5. and .5 pass while a lone point or
    // sign fails.
    if (digits == 0) return false;
    if (at == token.size()) return true;
    const char e = token[at];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return false;
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t exponent_end = skip_digits(token, at);
    // An exponent letter needs at least one digit and nothing behind it: 1.5D+3 passes, 1E and
    // 1E5x fail.
    return exponent_end > at && exponent_end == token.size();
}

// std::from_chars accepts neither the exponent letter D nor a leading plus, so both are rewritten
// first: +1.5D2 becomes 1.5E2 and gives 150. A number beyond the range of float, such as 1E50,
// comes back as an error and reads as 0.0.
float real_token_value(std::string_view token) {
    std::string text(token);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0.0f;
    return value;
}

// The set flag makes the run wait three seconds after the message before it returns.
[[noreturn]] void wrong_input_data() { throw SimulationStop{kWrongInputData, true}; }

// Takes one line per item and holds only a reference, so the stream must outlive the reader.
class ParameterReader {
public:
    explicit ParameterReader(std::istream& file) : file_(file) {}

    std::string next_line() {
        std::string line;
        // A file that ends early is an input error, not a series of blank items.
        if (!platform::read_text_line(file_, line)) wrong_input_data();
        return line;
    }
    // The limits are tested on the 64-bit value, so a caller that passes the limits of its field
    // can narrow the result without loss.
    long long next_integer(long long lowest, long long highest) {
        long long value = 0;
        if (!parse_integer_field(next_line(), value) || value < lowest || value > highest) wrong_input_data();
        return value;
    }
    float next_real() { return parse_real_field(next_line()); }

private:
    std::istream& file_;
};

const char* detector_label(DetectorType type) {
    switch (type) {
        case DetectorType::nai: return "NaI(Tl)";
        case DetectorType::baf2: return "BaF2   ";
        case DetectorType::ge: break;
    }
    return "GeLi-Hp";
}

// B is settled first because the range for A is built from it. With 4096 channels and B = 0.5 the
// span is 2048, so A may lie from -1024 to 2048; outside that it becomes 0. This also resets the
// readjusted flag, so it has to run before check_quadratic_term.
void check_calibration(SimulationParameters& p) {
    Calibration& cal = p.calibration;
    p.readjusted = false;
    if (cal.b <= 0.0f || cal.b > 10.0f) {
        cal.b = 0.5f;
        p.readjusted = true;
    }
    const float span = static_cast<float>(p.channel_count) * cal.b;
    if (cal.a > span || cal.a < -0.5f * span) {
        cal.a = 0.0f;
        p.readjusted = true;
    }
}

// Runs after B has been replaced if necessary, so the limit rests on a usable B: with B = 0.5, C
// may reach 0.05 in size. It only ever sets the flag, which keeps an earlier adjustment on record.
void check_quadratic_term(SimulationParameters& p) {
    Calibration& cal = p.calibration;
    if (std::fabs(cal.c) > 0.1f * std::fabs(cal.b)) {
        cal.c = 0.0f;
        p.readjusted = true;
    }
}

void set_diameter(SimulationParameters& p, float entered) {
    p.entered_diameter = entered;
    // No upper limit is set on a Ge crystal; beyond a metre the model's line
    // counts run into the billions and a run would take minutes for nothing.
    if (p.detector == DetectorType::ge && entered > kLargestGermaniumDiameter) wrong_input_data();
    // For Ge the entered size is mapped to a model diameter: 6 gives 2 * 6 / 3 + 1 = 5 cm, and
    // entries below 3 are held at 3 cm.
    if (p.detector == DetectorType::ge) {
        p.diameter_cm = 2.0f * entered / 3.0f + 1.0f;
        if (p.diameter_cm < 3.0f) p.diameter_cm = 3.0f;
    } else {
        p.diameter_cm = 2.54f * entered;
        // The entry is in inches here: 3 gives 7.62 cm and is kept, 5 gives 12.7 cm and falls back
        // to 7.62. The inches derived below therefore show the value in use, not the one entered.
        if (p.diameter_cm < 1.0f || p.diameter_cm > 10.0f) p.diameter_cm = 7.62f;
    }
    p.diameter_inches = p.diameter_cm / 2.54f;
}

void write_summary_head(const SimulationParameters& p, std::ostream& console) {
    const bool ge = p.detector == DetectorType::ge;
    console << " SPECTRUM RANGE:" << rec::I(p.channel_count, 5) << " Channels\n";
    console << " DETECTOR=" << detector_label(p.detector) << '\n';
    if (ge) {
        console << " DETECTOR DIAMETER:" << rec::F(p.entered_diameter, 4, 1) << " cm\n";
        console << " FWHM=" << rec::F(p.fwhm, 6, 3) << " keV at 1332.5 keV\n";
    } else {
        console << " DETECTOR DIAMETER:" << rec::F(p.diameter_inches, 4, 1) << " Inches\n";
        console << " FWHM=" << rec::F(p.fwhm, 6, 2) << " % at 661.7 keV \n";
    }
    console << " DETECTOR-SOURCE DISTANCE:" << rec::F(p.distance, 4, 1) << " cm\n";
    console << ' ' << std::string(38, '=') << '\n';
    console << " CALIBRATION PARAMETERS:  E=A+B*X+C*X*X\n";
    const Calibration& cal = p.calibration;
    console << " A=" << rec::F(cal.a, 8, 4) << ", B=" << rec::F(cal.b, 8, 4) << ", C=" << rec::F(cal.c, 8, 4)
            << '\n';
    if (p.readjusted) {
        console << "          W A R N I N G \n";
        // Flushed so that the warning is on the screen during the pause.
        console << " CALIBRATION PARAMETERES RE-ADJUSTED \n" << std::flush;
        delay_seconds(3.0);
    }
    console << " PEAK/TOTAL REL. RATIO=" << rec::F(p.peak_to_total, 5, 2) << '\n';
    console << " EXTERNAL BACKSCATTERING: " << rec::F(p.backscatter * 100.0f, 4, 1) << "%\n";
    console << " NUMBER OF PHOTONS=" << rec::I(p.photons, 10) << '\n';
    console << " NUMBER OF ISOTOPES=" << rec::I(p.isotope_count, 3) << '\n';
    console << " ISOTOPES " << " RATIO OF ISOTOPES\n";
    console << " -------- " << " -----------------\n";
}

}  // namespace

// Only the first word within the field counts: "12,5 keV" gives 12.5 and "1 234" gives 1. Tabs
// become blanks before the search, so they separate words as well.
float parse_real_field(std::string_view line) {
    std::string field(line.substr(0, kRealFieldWidth));
    for (char& c : field) {
        if (c == ',') c = '.';
        if (c == '\t') c = ' ';
    }
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) return 0.0f;
    const std::size_t end = field.find(' ', start);
    const std::string_view token = std::string_view(field).substr(start, end == std::string::npos ? end : end - start);
    return is_real_token(token) ? real_token_value(token) : 0.0f;
}

// Blanks are skipped even between digits, so "1 024" reads as 1024. One sign may stand before the
// first digit; a later one, as in "1-2", makes the field fail and leaves value unchanged.
bool parse_integer_field(std::string_view line, long long& value) {
    const std::string_view field = line.substr(0, kIntegerFieldWidth);
    bool negative = false;
    bool sign_allowed = true;
    long long magnitude = 0;
    for (char c : field) {
        if (c == ' ') continue;
        if (sign_allowed && (c == '+' || c == '-')) {
            negative = c == '-';
            sign_allowed = false;
            continue;
        }
        if (!is_digit(c)) return false;
        sign_allowed = false;
        magnitude = magnitude * 10 + (c - '0');  // twelve columns cannot overflow 64 bits
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

SimulationParameters read_simulation_parameters(std::istream& file, std::ostream& console) {
    ParameterReader reader(file);
    SimulationParameters p;

    p.name.assign(reader.next_line());
    // The name becomes a file in SPECTRA/: it may not lead anywhere else.
    if (!platform::is_plain_file_name(p.name.trimmed()) || p.name.at(1) == ' ') wrong_input_data();

    p.channel_count = static_cast<std::int32_t>(reader.next_integer(std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max()));
    // The spectrum arrays hold 4096 channels, so a larger count must not get through; 8192 becomes
    // 4096, and so does 100.
    if (p.channel_count < 512 || p.channel_count > 4096) p.channel_count = 4096;

    const long long type = reader.next_integer(std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max());
    // An unknown number such as 0 or 7 selects Ge, whereas a field that is no integer has already
    // stopped the run.
    p.detector = (type < 1 || type > 3) ? DetectorType::ge : static_cast<DetectorType>(type);

    p.calibration.a = reader.next_real();
    p.calibration.b = reader.next_real();
    check_calibration(p);
    p.calibration.c = reader.next_real();
    check_quadratic_term(p);

    set_diameter(p, reader.next_real());

    p.distance = reader.next_real();
    if (p.distance < 0.5f || p.distance > 50.0f) p.distance = 25.0f;

    p.peak_to_total = reader.next_real();
    if (p.peak_to_total <= 0.2f || p.peak_to_total > 5.0f) p.peak_to_total = 1.0f;

    p.backscatter = reader.next_real();
    // The limits apply to the percentage as entered; the division comes afterwards, so the default
    // 2.5 is stored as 0.025.
    if (p.backscatter <= 0.0f || p.backscatter > 20.0f) p.backscatter = 2.5f;
    p.backscatter = p.backscatter / 100.0f;

    p.fwhm = reader.next_real();
    // There is no default here, and unreadable text reads as 0.0, so it stops the run too.
    if (!(p.fwhm > 0.0f)) wrong_input_data();

    // No photons would leave nothing to scale the spectrum to.
    p.photons = static_cast<std::int32_t>(reader.next_integer(1, std::numeric_limits<std::int32_t>::max()));
    // The upper limit is the size of the isotope arrays filled below; 0 is allowed and skips the
    // loop.
    p.isotope_count = static_cast<std::int16_t>(reader.next_integer(0, kMaxIsotopes));

    // Added after the range check, so an entered 50 is kept as 53.5; the summary shows the
    // distance with the offset.
    if (p.detector == DetectorType::nai) p.distance = p.distance + 3.5f;
    write_summary_head(p, console);

    float share_sum = 0.0f;
    for (int i = 0; i < p.isotope_count; ++i) {
        p.isotope_names[i].assign(reader.next_line());
        p.isotope_shares[i] = reader.next_real();
        share_sum += p.isotope_shares[i];
        // A negative share would take counts out of the spectrum; an infinite
        // sum of shares would leave every line none.
        if (!(p.isotope_shares[i] >= 0.0f) || !std::isfinite(share_sum)) wrong_input_data();
        console << ' ' << p.isotope_names[i].view() << rec::X(6) << rec::F(p.isotope_shares[i], 10, 5) << '\n';
    }
    return p;
}

}  // namespace sim
