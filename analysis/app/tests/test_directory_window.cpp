// The LIST DIRECTORY window paging through a listing: which lines it shows,
// the More question, and the key it returns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/app/directory_window.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/text_screen.hpp"

using namespace app;

namespace {

using headless_test::ChildRun;

// A DIR-style line: name in columns 1-8, extension in 10-12.
std::string file_line(const std::string& name, const std::string& extension) {
    std::string line = name;
    // Padding to 9 characters puts the extension at column 10 whatever the length of the name:
    // "FILE01" gets three blanks, then "DAT".
    line.resize(9, ' ');
    return line + extension + "        41,234  12-27-26  2:00p " + name;
}

const std::string kHeader = " Volume in drive C has no label\r\n Directory of C:\\SPECTRA\r\n\r\n";

// The characters of text row `row` (1-based on the screen), read back from the cells' glyphs.
std::string screen_row(const ChildRun& run, int row) {
    std::string text;
    for (int column = 1; column <= platform::kTextColumns; ++column) {
        const int x0 = (column - 1) * platform::kCellWidth, y0 = (row - 1) * platform::kCellHeight;
        // '?' means that no glyph has matched yet and also keeps the search going; it is what a
        // cell with an unknown pattern returns.
        char found = '?';
        for (int code = 32; code < 127 && found == '?'; ++code) {
            const unsigned char* glyph = platform::text_font_glyph(static_cast<unsigned char>(code));
            bool same = true;
            // The top bit of a glyph row is its leftmost pixel. Only colour 15 counts as ink, so
            // text in another colour reads as background; an empty cell gives a blank, the first
            // code tried.
            for (int y = 0; y < platform::kCellHeight && same; ++y)
                for (int x = 0; x < platform::kCellWidth && same; ++x)
                    same = ((glyph[y] >> (7 - x)) & 1) == (run.pixel(x0 + x, y0 + y) == 15 ? 1 : 0);
            if (same) found = static_cast<char>(code);
        }
        text += found;
    }
    return text;
}

struct Listing {
    ChildRun run;
    std::string key;
    std::vector<std::string> rows;  // the window's rows 5-27, trailing blanks dropped
};

// Runs the window on a listing held in memory. The key comes back through the child's output as
// text and stays empty if the child printed nothing; the rows are read from the picture of the
// screen it left.
Listing page(const std::string& listing, const std::string& script) {
    Listing result;
    result.run = headless_test::run_headless(script, [&](std::ostream& out) {
        std::istringstream in(listing);
        std::int16_t key = 0;
        state::Records records;
        display::ScreenServices services(records);
        show_spectrum_directory(services, in, key);
        out << key << "\n";
    });
    if (!result.run.lines.empty()) result.key = result.run.lines.front();
    for (int row = 5; row <= 27; ++row) {
        std::string text = screen_row(result.run, row).substr(7, 66);  // columns 8-73
        while (!text.empty() && text.back() == ' ') text.pop_back();
        // rows[0] is screen row 5, so rows[i] is row i + 5 and rows[22] is row 27, the last one
        // read.
        result.rows.push_back(text);
    }
    return result;
}

std::string twenty_five_spectra() {
    std::string listing = kHeader;
    // Adding 100 and dropping the first digit gives two-digit numbers: 1 becomes 101, then "01".
    for (int i = 1; i <= 25; ++i) listing += file_line("FILE" + std::to_string(100 + i).substr(1), "DAT") + "\r\n";
    return listing;
}

TEST(DirectoryWindow, TwentyFiveSpectraShowNineteenBeforeTheMoreQuestion) {
    const Listing shown = page(twenty_five_spectra(), "key n\n");
    ASSERT_EQ(shown.run.status, 0);
    // 15104 is 59 * 256, the scan code of F1 in the high byte.
    EXPECT_EQ(shown.key, "15104") << "any answer but Y gives the code of F1";
    EXPECT_EQ(shown.rows[0], "");
    EXPECT_EQ(shown.rows[1], "       Directory of C:\\SPECTRA");
    EXPECT_EQ(shown.rows[2], "");
    // The 18 characters are six blanks of margin, the name padded to 9 and the extension; size and
    // date are not compared. Files 1 to 19 fill rows[3] to rows[21], which leaves rows[22] for the
    // question.
    EXPECT_EQ(shown.rows[3].substr(0, 18), "      FILE01   DAT");
    EXPECT_EQ(shown.rows[21].substr(0, 18), "      FILE19   DAT");
    EXPECT_EQ(shown.rows[22], "        ... More ? (Y , N or PRESS action button)");
}

TEST(DirectoryWindow, AnswersToTheQuestions) {
    struct Case {
        std::string script, key;
    };
    // Y goes on to the end message, where the key comes back as it is (Escape 27).
    const std::vector<Case> cases = {{"click 300 300\n", "2"}, {"key Esc\n", "15104"}, {"key Y\nkey Esc\n", "27"},
                                     {"key y\nclick 300 300\n", "2"}};
    for (const Case& c : cases) {
        const Listing shown = page(twenty_five_spectra(), c.script);
        ASSERT_EQ(shown.run.status, 0) << c.script;
        EXPECT_EQ(shown.key, c.key) << c.script;
    }
    // The second page holds the 6 files left over, 20 to 25. The rows are searched for their text,
    // so the test does not depend on where that page starts.
    const Listing rest = page(twenty_five_spectra(), "key Y\nkey Enter\n");
    bool end_message = false, last_file = false;
    for (const std::string& row : rest.rows) {
        end_message = end_message || row == "      NO MORE SPECTRA FILES.  PRESS action button";
        last_file = last_file || row.rfind("      FILE25   DAT", 0) == 0;
    }
    EXPECT_TRUE(end_message);
    EXPECT_TRUE(last_file);
}

TEST(DirectoryWindow, OnlySpectrumFilesAreListed) {
    std::string listing = kHeader;
    // Each name is "A" plus its extension, so a listed row tells which extension let it in. Eight
    // lines fit on one page, so no More question comes up and the single Enter answers the end
    // message.
    for (const std::string extension : {"SPE", "SPC", "SP1", "TSV", "STH", "TXT", "EXE", "DA"})
        listing += file_line("A" + extension, extension) + "\r\n";
    const Listing shown = page(listing, "key Enter\n");
    ASSERT_EQ(shown.run.status, 0);
    EXPECT_EQ(shown.key, "13");
    std::vector<std::string> listed;
    for (const std::string& row : shown.rows)
        if (row.rfind("      A", 0) == 0) listed.push_back(row.substr(6, 12));
    // TXT, EXE and the two-letter DA must be missing, and the others must keep the order of the
    // listing.
    EXPECT_EQ(listed, (std::vector<std::string>{"ASPE     SPE", "ASPC     SPC", "ASP1     SP1", "ATSV     TSV",
                                                "ASTH     STH"}));
}

TEST(DirectoryWindow, AMissingListingShowsOnlyTheEndMessage) {
    // An empty listing has no header lines either, so the end message moves up to rows[1], where
    // the directory line stands otherwise.
    const Listing shown = page("", "click 300 300\n");
    ASSERT_EQ(shown.run.status, 0);
    EXPECT_EQ(shown.key, "2");
    EXPECT_EQ(shown.rows[1], "      NO MORE SPECTRA FILES.  PRESS action button");
}

}  // namespace
