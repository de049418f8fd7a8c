// The PostScript path of a fitted curve: a move, records of four line items,
// the unfinished record and the stroke at the end, and a fresh stroke after
// 200 records; the page it draws, rendered by Ghostscript.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/tools/peaks/fitted_curve_path.hpp"


namespace {

using namespace peaks;
using namespace files;

// Page point of a screen point, written F6.1 twice.
std::string point_text(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f%6.1f", 0.8 * x + 40.0, 0.8 * (930 - y));
    return text;
}

std::vector<std::string> records_of_curve(const std::vector<std::pair<int, int>>& points, const std::string& name) {
    const auto path = plot_test::temp_file(name);
    state::PageCopy page;
    EXPECT_TRUE(begin_postscript_file(page, path, false));
    FittedCurvePath curve;
    for (const auto& [x, y] : points) curve.add_point(page, x, y);
    curve.finish(page);
    EXPECT_TRUE(finish_postscript_file(page));
    // The prolog ends with "1 setlinewidth"; what follows is the curve.
    return plot_test::body_records(plot_test::read_all(path));
}

TEST(FittedCurvePath, SixPointsMakeAMoveAFullRecordTheRestAndTheStroke) {
    const std::vector<std::pair<int, int>> points = {{100, 400}, {101, 390}, {102, 380}, {103, 385}, {104, 399}, {105, 420}};
    const auto records = records_of_curve(points, "six.ps");
    const std::vector<std::string> expected = {
        point_text(100, 400) + " mt",
        point_text(101, 390) + " lt " + point_text(102, 380) + " lt " + point_text(103, 385) + " lt " +
            point_text(104, 399) + " lt ",
        point_text(105, 420) + " lt ",
        " stroke",
    };
    EXPECT_EQ(records, expected);
    EXPECT_EQ(records[1].size(), 64u);
    EXPECT_EQ(records[0], " 120.0 424.0 mt");
}

TEST(FittedCurvePath, LongCurveIsStrokedAndMovedAgainAfter200Records) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 806; ++i) points.emplace_back(68 + i % 500, 100 + (i * 7) % 300);
    const auto records = records_of_curve(points, "long.ps");
    // 1 move, 201 full records (points 2..805), stroke and move at point 805,
    // the record of point 806, the final stroke.
    ASSERT_EQ(records.size(), 206u);
    EXPECT_EQ(records[0], point_text(points[0].first, points[0].second) + " mt");
    for (int r = 1; r <= 201; ++r) EXPECT_EQ(records[static_cast<std::size_t>(r)].size(), 64u) << r;
    EXPECT_EQ(records[202], " stroke");
    EXPECT_EQ(records[203], point_text(points[804].first, points[804].second) + " mt");
    EXPECT_EQ(records[204], point_text(points[805].first, points[805].second) + " lt ");
    EXPECT_EQ(records[205], " stroke");
}

TEST(FittedCurvePath, GhostscriptDrawsTheCurveWhereTheScreenPointsMap) {
    const auto path = plot_test::temp_file("render.ps");
    state::PageCopy page;
    ASSERT_TRUE(begin_postscript_file(page, path, false));
    FittedCurvePath curve;
    for (int x = 100; x <= 400; x += 5) curve.add_point(page, x, 300);  // a level line
    curve.finish(page);
    curve.add_point(page, 250, 100);  // a second path: a vertical line
    curve.add_point(page, 250, 200);
    curve.finish(page);
    ASSERT_TRUE(finish_postscript_file(page));
    const postscript_render::Result rendered = postscript_render::render(path);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
    // The portrait trailer moves the page 40 points to the right.
    auto inked = [&](int x, int y) {
        return rendered.page.inked_near_point(static_cast<int>(0.8 * x + 40.0) + 40, static_cast<int>(0.8 * (930 - y)), 1);
    };
    EXPECT_TRUE(inked(150, 300));
    EXPECT_TRUE(inked(390, 300));
    EXPECT_TRUE(inked(250, 150));
    EXPECT_FALSE(inked(250, 250));  // nothing joins the two paths
    EXPECT_FALSE(inked(450, 300));
}

}  // namespace
