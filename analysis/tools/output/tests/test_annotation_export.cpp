// The recorded annotations written into the PostScript file: the exact
// records with the library's marker paths, and whole pages rendered by
// Ghostscript, hostile texts among them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/output/annotation_export.hpp"
#include "analysis/tools/output/annotation_tool.hpp"

using namespace state;
using namespace output;
using namespace files;

namespace {

namespace fs = std::filesystem;

void set_records(Annotations& annotations, const std::vector<std::string>& labels,
                 const std::vector<std::string>& texts) {
    annotations.labels = labels;
    annotations.texts = texts;
    annotations.sizes = {12, 12};
}

// Exports into a file of its own; the body records between prolog and trailer.
std::vector<std::string> export_into(Annotations& annotations, const fs::path& path, std::int16_t labels,
                                     std::int16_t texts, const std::vector<std::string>& after = {}) {
    const auto records = std::make_unique<Records>();
    records->annotations = annotations;
    EXPECT_TRUE(begin_postscript_file(records->page, path, false));
    export_annotations(*records, labels, texts);
    annotations = records->annotations;
    EXPECT_EQ(labels, 0);
    EXPECT_EQ(texts, 0);
    for (const std::string& record : after) write_postscript_record(records->page, record);
    EXPECT_TRUE(finish_postscript_file(records->page));
    return plot_test::body_records(plot_test::read_all(path));
}

TEST(AnnotationExportFile, LabelsOnlyStandBetweenOneTurnAndItsReturn) {
    Annotations annotations;
    plot_test::start_screen_state();
    // A label "1" with F1 at (300, 200) and its line to (300, 150).
    set_records(annotations, {" 1300  200   300  150", "  304  203 1\x10"}, {});
    const auto body = export_into(annotations, plot_test::temp_file("LABELS.P01"), 2, 0);
    // The rest of the records is the core's; here the library's marker path joins them.
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body.front(), "  90 rotate");
    EXPECT_EQ(body.back(), " -90 rotate");
    const auto turn = std::find(body.begin(), body.end(), " -180 rotate");
    ASSERT_GE(body.end() - turn, 4);
    // The filled square of half-size 3 at (279, -590), written (y, x).
    EXPECT_EQ(turn[1], " -593  276 mt -587  276 lt -587  282 lt -593  282 lt -593  276 lt");
    EXPECT_EQ(turn[2], " fill  ");
    EXPECT_EQ(turn[3], " 180 rotate");
    EXPECT_TRUE(output::annotation_records(annotations, output::AnnotationKind::peak_label).empty()) << "exported records are discarded";
}

TEST(AnnotationExportFile, NoCountsWriteNothingAndKeepTheRecords) {
    Annotations annotations;
    plot_test::start_screen_state();
    set_records(annotations, {"  304  203 1"}, {"  206  298 AB"});
    EXPECT_TRUE(export_into(annotations, plot_test::temp_file("NONE.P01"), 0, 0).empty());
    EXPECT_EQ(output::annotation_records(annotations, output::AnnotationKind::free_text).size(), 1u);
}

TEST(AnnotationExportFile, TheRenderedPageShowsEveryItemAndStaysUprightAfterIt) {
    Annotations annotations;
    plot_test::start_screen_state();
    const std::vector<std::string> hostile = {"a)b", "x\\", "((", "a) show erasepage ("};
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < hostile.size(); ++i)
        texts.push_back("  106" + rec::I(108 + 40 * static_cast<int>(i), 5) + " " + hostile[i]);
    texts.push_back("  306  108 10{^-3} |} " + std::string("\x98"));
    set_records(annotations, {" 1300  200   300  150", "  304  203 1\x10"}, texts);
    const fs::path path = plot_test::temp_file("RENDER.P01");
    // A box drawn after the export lands where an upright page puts it.
    export_into(annotations, path, 2, static_cast<std::int16_t>(texts.size()),
                {"  100  100 mt   120  100 lt   120  120 lt   100  120 lt closepath fill"});
    const postscript_render::Result rendered = postscript_render::render(path);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
    const auto& page = rendered.page;
    constexpr int kShift = 40;  // the portrait trailer's translation
    EXPECT_TRUE(page.inked_at_point(110 + kShift, 110)) << "the box after the export";
    EXPECT_TRUE(page.inked_near_point(281 + kShift, 600, 1)) << "the label's line";
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        // Free text i stands on page y 0.8 (932 - f2) from page x 0.8 f1 + 40.
        const int y = static_cast<int>(0.8 * (932 - (108 + 40 * static_cast<int>(i))) + 0.5);
        EXPECT_TRUE(page.inked_near_point(125 + kShift + 6, y + 4, 5)) << hostile[i];
    }
    EXPECT_TRUE(page.inked_near_point(285 + kShift + 6, 659 + 4, 5)) << "the rich text";
}

}  // namespace
