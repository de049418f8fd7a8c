/*
 * Turns PARAMS.DAT into a SimulationParameters, one line per item and strictly in file order,
 * because later checks use values settled by earlier ones. ParameterReader hands out the lines and
 * remembers the last one, so that a failed check can name it. Some unusable values are replaced by
 * defaults and the run goes on; others end it with a SimulationStop. The text helpers at the top
 * decide what counts as a number. The console summary comes after the single items and before the
 * isotopes, whose table it heads.
 */
#include "simulator/simulation_parameters.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"
#include "simulator/simulation_stop.hpp"

namespace sim {
namespace {

// Characters past the field width are ignored, so a number must end within the first 14 columns to
// be read whole.
constexpr std::size_t kRealFieldWidth = 14;
constexpr std::size_t kIntegerFieldWidth = 12;
constexpr float kLargestGermaniumDiameter = 100.0f;  // cm, as entered

// Compares the characters directly, so the locale plays no part and a negative char is simply not
// a digit.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Returns `at` unchanged when no digit stands there; callers subtract the two positions to count
// the digits, and a difference of zero means none.
std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// [sign] digits [. [digits]] | [sign] . digits, then [E|D [sign] digits].
bool is_real_token(std::string_view token) {
    // For "-1.5E3" the sign moves `at` to 1, the whole part ends at 2, the fraction at 4 and the
    // exponent at 6, which is the token's length, so it is accepted.
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t whole_end = skip_digits(token, at);
    std::size_t digits = whole_end - at;
    at = whole_end;
    if (at < token.size() && token[at] == '.') {
        const std::size_t fraction_end = skip_digits(token, at + 1);
        // The extra 1 takes out the point itself: in "1.25" the point is at 1 and the fraction
        // ends at 4, which leaves 2 digits.
        digits += fraction_end - at - 1;
        at = fraction_end;
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while ".", "+" and
    // "E5" fail here.
    if (digits == 0) return false;
    if (at == token.size()) return true;
    const char e = token[at];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return false;
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t exponent_end = skip_digits(token, at);
    // The first test refuses "1E", the second refuses "1E5x".
    return exponent_end > at && exponent_end == token.size();
}

// Expects a token that is_real_token has accepted. from_chars knows neither a D exponent nor a
// leading plus, so "+1.5D2" is rewritten to "1.5E2" and gives 150.
float real_token_value(std::string_view token) {
    std::string text(token);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed number outside the range of a float, such as 1E99, ends here and becomes 0.0;
    // the caller then sees a zero, not a missing number.
    if (error != std::errc() || end != text.data() + text.size()) return 0.0f;
    return value;
}

// The number of a real field; none when the field holds no number.
std::optional<float> real_field_value(std::string_view line) {
    // Works on a copy because characters are replaced. "  1,5 keV" becomes "  1.5 keV", and only
    // the token up to the next blank is read, so a remark after the number does no harm.
    std::string field(line.substr(0, kRealFieldWidth));
    for (char& c : field) {
        if (c == ',') c = '.';
        if (c == '\t') c = ' ';
    }
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = field.find(' ', start);
    const std::string_view token = std::string_view(field).substr(start, end == std::string::npos ? end : end - start);
    if (!is_real_token(token)) return std::nullopt;
    return real_token_value(token);
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The input error, with a line that names the item and what is wrong with it.
[[noreturn]] void wrong_input_data(std::string detail) { throw SimulationStop{kWrongInputData, true, std::move(detail)}; }

// Reads forward only and keeps a reference to the stream, which must outlive it. refuse() speaks
// of the last line read, so an item has to be checked before the next one is fetched.
class ParameterReader {
public:
    explicit ParameterReader(std::istream& file) : file_(file) {}

    // The next line, for the item named (upper case, as the detail line shows it).
    std::string next_line(std::string_view item) {
        // Name and number are set before the read, so that the message for a file that ends early
        // can already name the item it lacks.
        item_ = item;
        ++number_;
        std::string line;
        if (!platform::read_text_line(file_, line))
            wrong_input_data(" PARAMS.DAT ENDS BEFORE LINE " + std::to_string(number_) + " (" + item_ + ")");
        // Only the copy for messages is trimmed; the line is returned whole because the fields are
        // counted in columns from its start.
        text_ = trimmed(line);
        return line;
    }
    // The range is checked on the 64-bit value, so callers can narrow the result to the type whose
    // limits they passed without losing digits.
    long long next_integer(std::string_view item, long long lowest, long long highest) {
        long long value = 0;
        if (!parse_integer_field(next_line(item), value)) refuse("NOT AN INTEGER");
        if (value < lowest || value > highest)
            refuse("OUT OF RANGE " + std::to_string(lowest) + " TO " + std::to_string(highest));
        return value;
    }
    // Text that is no number arrives as 0.0, so the caller's range check also decides what happens
    // to an unreadable item.
    float next_real(std::string_view item) { return parse_real_field(next_line(item)); }
    // A real that must be a number: none when the field holds none.
    std::optional<float> next_number(std::string_view item) { return real_field_value(next_line(item)); }

    // Refuses the item last read: "<ITEM> (LINE n) <what>: <the item as written>"
    // (without the colon when the line is blank).
    [[noreturn]] void refuse(const std::string& what) const {
        const std::string where = ' ' + item_ + " (LINE " + std::to_string(number_) + ") " + what;
        wrong_input_data(text_.empty() ? where : where + ": " + text_);
    }

private:
    std::istream& file_;
    std::string item_;
    std::string text_;  // the item's line without the blanks around it
    int number_ = 0;
};

// Each label is seven characters wide. Ge leaves the switch and shares the final return, so that
// every path returns a label.
const char* detector_label(DetectorType type) {
    switch (type) {
        case DetectorType::nai: return "NaI(Tl)";
        case DetectorType::baf2: return "BaF2   ";
        case DetectorType::ge: break;
    }
    return "GeLi-Hp";
}

// Must run before check_quadratic_term, since it resets the readjusted flag that the other only
// raises.
void check_calibration(SimulationParameters& p) {
    Calibration& cal = p.calibration;
    p.readjusted = false;
    if (cal.b <= 0.0f || cal.b > 10.0f) {
        cal.b = 0.5f;
        p.readjusted = true;
    }
    // Uses the slope after its replacement. With 4096 channels and b = 0.5 the span is 2048, so a
    // may lie between -1024 and 2048.
    const float span = static_cast<float>(p.channel_count) * cal.b;
    if (cal.a > span || cal.a < -0.5f * span) {
        cal.a = 0.0f;
        p.readjusted = true;
    }
}

void check_quadratic_term(SimulationParameters& p) {
    Calibration& cal = p.calibration;
    // With b = 0.5, a c beyond 0.05 in either direction is dropped. The slope must have been
    // checked already, as it sets this limit.
    if (std::fabs(cal.c) > 0.1f * std::fabs(cal.b)) {
        cal.c = 0.0f;
        p.readjusted = true;
    }
}

// Needs the detector type, which also decides the unit of the entry: centimetres for Ge, inches
// for the others. The diameter must still be the reader's last item, or refuse() would name the
// wrong line.
void set_diameter(SimulationParameters& p, float entered, const ParameterReader& reader) {
    p.entered_diameter = entered;
    // No upper limit is set on a Ge crystal; beyond a metre the model's line
    // counts run into the billions and a run would take minutes for nothing.
    if (p.detector == DetectorType::ge && entered > kLargestGermaniumDiameter)
        reader.refuse("OUT OF RANGE UP TO 100 cm FOR Ge");
    if (p.detector == DetectorType::ge) {
        // An entry of 6 gives 5 cm. Entries below 3, including an unreadable one read as 0, end at
        // the floor of 3 cm.
        p.diameter_cm = 2.0f * entered / 3.0f + 1.0f;
        if (p.diameter_cm < 3.0f) p.diameter_cm = 3.0f;
    } else {
        p.diameter_cm = 2.54f * entered;
        // An entry of 2 gives 5.08 cm; a result outside 1 to 10 cm is replaced by 7.62 cm, which
        // is 3 inches.
        if (p.diameter_cm < 1.0f || p.diameter_cm > 10.0f) p.diameter_cm = 7.62f;
    }
    p.diameter_inches = p.diameter_cm / 2.54f;
}

void write_summary_head(const SimulationParameters& p, std::ostream& console) {
    const bool ge = p.detector == DetectorType::ge;
    console << " SPECTRUM RANGE:" << rec::I(p.channel_count, 5) << " Channels\n";
    console << " DETECTOR=" << detector_label(p.detector) << '\n';
    // Ge shows the diameter as entered, the other detectors the one in use after any replacement.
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
        // Flushed before the pause, so that the warning is on the screen while the run waits.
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

float parse_real_field(std::string_view line) { return real_field_value(line).value_or(0.0f); }

// Blanks are skipped even between digits, so "1 024" reads as 1024. One sign may come before the
// first digit; "12.5" and "+-5" are refused. `value` is written only on success.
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

    p.name.assign(reader.next_line("OUTPUT FILE NAME"));
    // The name becomes a file in SPECTRA/: it may not lead anywhere else.
    if (p.name.at(1) == ' ') reader.refuse("BLANK OR STARTING WITH A BLANK");
    if (!platform::is_plain_file_name(p.name.trimmed())) reader.refuse("NOT A PLAIN FILE NAME");

    // A number that fits 32 bits but is unusable, such as 300, becomes 4096; one that does not fit
    // ends the run. The upper limit matters because the arrays of SimSpectra hold no more than
    // 4096 channels.
    p.channel_count = static_cast<std::int32_t>(reader.next_integer(
        "CHANNEL COUNT", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    if (p.channel_count < 512 || p.channel_count > 4096) p.channel_count = 4096;

    const long long type = reader.next_integer("DETECTOR TYPE", std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max());
    // The cast is reached only for 1 to 3, the values the enum names.
    p.detector = (type < 1 || type > 3) ? DetectorType::ge : static_cast<DetectorType>(type);

    p.calibration.a = reader.next_real("CALIBRATION A");
    p.calibration.b = reader.next_real("CALIBRATION B");
    check_calibration(p);
    p.calibration.c = reader.next_real("CALIBRATION C");
    check_quadratic_term(p);

    set_diameter(p, reader.next_real("DETECTOR DIAMETER"), reader);

    p.distance = reader.next_real("DETECTOR-SOURCE DISTANCE");
    if (p.distance < 0.5f || p.distance > 50.0f) p.distance = 25.0f;

    p.peak_to_total = reader.next_real("PEAK/TOTAL RATIO");
    if (p.peak_to_total <= 0.2f || p.peak_to_total > 5.0f) p.peak_to_total = 1.0f;

    p.backscatter = reader.next_real("BACKSCATTERING");
    if (p.backscatter <= 0.0f || p.backscatter > 20.0f) p.backscatter = 2.5f;
    // The limits above are in percent, so the division comes after them: 2.5 becomes 0.025.
    p.backscatter = p.backscatter / 100.0f;

    // FWHM has no default to fall back on, so text that is no number must be told apart from a
    // zero.
    const std::optional<float> fwhm = reader.next_number("FWHM");
    if (!fwhm) reader.refuse("NOT A NUMBER");
    p.fwhm = *fwhm;
    if (!(p.fwhm > 0.0f)) reader.refuse("OUT OF RANGE ABOVE 0");

    // No photons would leave nothing to scale the spectrum to.
    p.photons = static_cast<std::int32_t>(
        reader.next_integer("NUMBER OF PHOTONS", 1, std::numeric_limits<std::int32_t>::max()));
    // The upper limit is the size of the isotope arrays and keeps the loop below within them. Zero
    // is allowed and leaves the table empty.
    p.isotope_count = static_cast<std::int16_t>(reader.next_integer("NUMBER OF ISOTOPES", 0, kMaxIsotopes));

    // Comes after the range check, which applies to the distance as entered, and before the
    // summary, which therefore shows the shifted value: 5 cm appears as 8.5.
    if (p.detector == DetectorType::nai) p.distance = p.distance + 3.5f;
    write_summary_head(p, console);

    float share_sum = 0.0f;
    for (int i = 0; i < p.isotope_count; ++i) {
        const std::string number = std::to_string(i + 1);
        p.isotope_names[i].assign(reader.next_line("NAME OF ISOTOPE " + number));
        p.isotope_shares[i] = reader.next_real("SHARE OF ISOTOPE " + number);
        // Shares are kept as given, not scaled to a sum of 1. Two shares of 3E38 each fit a float
        // but their sum does not, so the second is refused.
        share_sum += p.isotope_shares[i];
        // A negative share would take counts out of the spectrum; an infinite
        // sum of shares would leave every line none.
        if (!(p.isotope_shares[i] >= 0.0f)) reader.refuse("OUT OF RANGE 0 OR MORE");
        if (!std::isfinite(share_sum)) reader.refuse("TAKES THE SUM OF THE SHARES BEYOND ANY REAL");
        console << ' ' << p.isotope_names[i].view() << rec::X(6) << rec::F(p.isotope_shares[i], 10, 5) << '\n';
    }
    return p;
}

}  // namespace sim
