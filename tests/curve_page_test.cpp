// The curve page as plain data: logarithmic ranges and ticks against numbers
// worked out by hand, limits beyond the range as arrows, and on the pages of
// real applications no text over another text, a line, a dot or the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "entry/model_config.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/print/drawing.h"
#include "report/curve_page.h"
#include "report/flow_curve.h"
#include "store/app_file.h"
#include "tests/flow_entry.h"
#include "tests/store_support.h"
#include "tests/support.h"

namespace {

using platform::Box;

constexpr platform::PageSize kLetter = platform::page_size(platform::Paper::letter);

CurveData data_of(std::vector<CurvePoint> points, double law_q, double law_hw,
                  std::vector<CurveLimit> limits, double low_dp) {
    std::vector<CurveLaw> laws;
    if (law_q != 0 || law_hw != 0) laws.push_back({"All conditions", law_q, law_hw});
    return {std::move(points), std::move(laws), std::move(limits), low_dp, "lbm/hr", "in H2O"};
}

// hw = 1.6E-10 q^2: the water of a 6 in pipe, both limits inside the range.
CurveData liquid() {
    return data_of({{"Maximum", 100000, 1.6}, {"Nominal", 50000, 0.4}, {"Minimum", 25000, 0.1}},
                   50000, 0.4, {{"Max allowable", 800000}, {"Resonant", 1100000}}, 1.0);
}

// hw = 2E-10 q^2 with flows a thousandth of the limits.
CurveData far_limits() {
    return data_of({{"Maximum", 2000, 0.0008}, {"Nominal", 1000, 0.0002}, {"Minimum", 500, 0.00005}},
                   1000, 0.0002, {{"Max allowable", 800000}, {"Resonant", 1100000}}, 1.0);
}

// Whether any part of the segment lies inside the box, from points along it
// every tenth of a point.
bool segment_enters(double x0, double y0, double x1, double y1, const Box& b) {
    const int n = std::max(2, static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 10));
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n, x = x0 + t * (x1 - x0), y = y0 + t * (y1 - y0);
        if (x > b.x && x < b.x + b.w && y > b.y && y < b.y + b.h) return true;
    }
    return false;
}

bool boxes_meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every text of the page against every other, every line, every dot and the page.
std::string faults_of(const platform::Drawing& d, platform::PageSize page) {
    std::string faults;
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        const platform::Text& t = d.texts[i];
        const Box& b = t.box;
        if (b.x < 0 || b.y < 0 || b.x + b.w > page.width || b.y + b.h > page.height)
            faults += "off the page: " + t.text + "\n";
        for (std::size_t j = i + 1; j < d.texts.size(); ++j)
            if (boxes_meet(b, d.texts[j].box)) faults += t.text + " over " + d.texts[j].text + "\n";
        for (const platform::Polyline& l : d.lines)
            for (std::size_t k = 0; k + 1 < l.points.size(); ++k)
                if (segment_enters(l.points[k].first, l.points[k].second, l.points[k + 1].first,
                                   l.points[k + 1].second, b))
                    faults += t.text + " over a line\n";
        for (const platform::Dot& dot : d.dots)
            if (boxes_meet(b, {dot.x - dot.radius, dot.y - dot.radius, 2 * dot.radius, 2 * dot.radius}))
                faults += t.text + " over a dot\n";
    }
    return faults;
}

std::string layout_faults(const CurveLayout& l) {
    std::string faults;
    const Box& f = l.plot;
    for (const Label& label : l.labels) {
        const Box& b = label.box;
        if (b.x <= f.x || b.y <= f.y || b.x + b.w >= f.x + f.w || b.y + b.h >= f.y + f.h)
            faults += label.lines.front() + " not inside the frame\n";
    }
    for (std::size_t i = 0; i < l.labels.size(); ++i)
        for (std::size_t j = i + 1; j < l.labels.size(); ++j)
            if (boxes_meet(l.labels[i].box, l.labels[j].box))
                faults += l.labels[i].lines.front() + " over " + l.labels[j].lines.front() + "\n";
    return faults;
}

} // namespace

// Ranges worked out by hand from the square law of each case: the flow from half
// the smallest of the flows and the low-DP flow to 1.5 times the largest of the
// flows and limits, at most three decades unless the flows need more; the DP the
// law at both ends, widened for a point off the law.
TEST(CurvePage, RangesFollowTheFlowsTheLimitsAndTheSquareLaw) {
    struct Case {
        const char* name;
        CurveData data;
        double flow_lo, flow_hi, dp_lo, dp_hi;
    } cases[] = {
        {"limits inside", liquid(), 12500, 1650000, 0.025, 435.6},
        {"limits far beyond: cut at three decades", far_limits(), 250, 250000, 1.25e-5, 12.5},
        {"flows wider than three decades",
         data_of({{"Maximum", 100000, 10}, {"Minimum", 10, 1e-7}}, 100000, 10,
                 {{"Max allowable", 1e7}}, 0),
         5, 150000, 2.5e-8, 22.5},
        {"a point off the law",
         data_of({{"Maximum", 1500, 200}, {"Nominal", 1000, 4}, {"Minimum", 500, 1}}, 1000, 4,
                 {{"Max allowable", 5706.22}}, 0.1),
         79.056942, 8559.33, 0.025, 450},
        {"the low-DP flow below every point",
         data_of({{"Nominal", 50000, 100}}, 50000, 100, {}, 1), 2500, 75000, 0.25, 225},
        {"no point: the limits", data_of({}, 0, 0, {{"A", 1000}, {"B", 4000}}, 2), 500, 6000, 0.5,
         8},
        {"nothing at all", data_of({}, 0, 0, {}, 0), 1, 10, 1, 10},
    };
    for (const Case& c : cases) {
        Range flow = flow_range(c.data), dp = dp_range(c.data, flow);
        EXPECT_NEAR(flow.lo, c.flow_lo, c.flow_lo * 1e-6) << c.name;
        EXPECT_NEAR(flow.hi, c.flow_hi, c.flow_hi * 1e-6) << c.name;
        EXPECT_NEAR(dp.lo, c.dp_lo, c.dp_lo * 1e-6) << c.name;
        EXPECT_NEAR(dp.hi, c.dp_hi, c.dp_hi * 1e-6) << c.name;
    }
}

// 1, 2 and 5 times the powers of ten inside, by hand; numbers on the decades,
// and on the 2 and 5 too when fewer than three decades fall inside.
TEST(CurvePage, LogTicksLabelTheDecades) {
    struct Case {
        double lo, hi;
        std::vector<double> values;
        std::vector<std::string> texts; // "" unlabelled
    } cases[] = {
        {12500, 1650000, {20000, 50000, 1e5, 2e5, 5e5, 1e6},
         {"20000", "50000", "100000", "200000", "500000", "1000000"}},
        {0.025, 435.6, {0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200},
         {"", "0.1", "", "", "1", "", "", "10", "", "", "100", ""}},
        {250, 250000, {500, 1000, 2000, 5000, 1e4, 2e4, 5e4, 1e5, 2e5},
         {"", "1000", "", "", "10000", "", "", "100000", ""}},
        {1, 1000, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000},
         {"1", "", "", "10", "", "", "100", "", "", "1000"}},
        {2, 6, {2, 5}, {"2", "5"}},
        {1.25e-5, 12.5, {2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10},
         {"", "", "0.0001", "", "", "0.001", "", "", "0.01", "", "", "0.1", "", "", "1", "", "", "10"}},
    };
    for (const Case& c : cases) {
        std::vector<LogTick> ticks = log_ticks(c.lo, c.hi);
        ASSERT_EQ(ticks.size(), c.values.size()) << c.lo;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i].value, c.values[i], c.values[i] * 1e-12) << c.lo;
            EXPECT_EQ(ticks[i].text, c.texts[i]) << c.lo << " " << c.values[i];
            const double decade = std::log10(c.values[i]);
            EXPECT_EQ(ticks[i].major, std::abs(decade - std::round(decade)) < 1e-9) << c.values[i];
        }
    }
    EXPECT_TRUE(log_ticks(0, 10).empty());
    EXPECT_TRUE(log_ticks(10, 10).empty());
}

TEST(CurvePage, TickNumbersArePlainNearOne) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.0001, "0.0001"}, {0.002, "0.002"}, {0.5, "0.5"},    {50, "50"},
                 {1e7, "10000000"},  {1e8, "1E+08"},   {1e-5, "1E-05"}, {2e-5, "2E-05"}};
    for (const Case& c : cases) EXPECT_EQ(tick_text(c.value), c.text) << c.value;
}

// A limit beyond the range is an arrow at that edge with its value, never left out.
TEST(CurvePage, LimitsBeyondTheRangeAreArrowsAtTheEdge) {
    CurveData below = liquid();
    below.limits.push_back({"Insert/retract", 5000}); // under the range's 12500
    struct Case {
        const char* name;
        CurveData data;
        std::vector<Edge> edges;
    } cases[] = {
        {"inside", liquid(), {Edge::inside, Edge::inside}},
        {"far beyond", far_limits(), {Edge::above, Edge::above}},
        {"one below", below, {Edge::inside, Edge::inside, Edge::below}},
    };
    const Box plot = curve_plot_box(kLetter);
    for (const Case& c : cases) {
        CurveLayout l = lay_out_curve(c.data, plot);
        ASSERT_EQ(l.limits.size(), c.edges.size()) << c.name;
        for (std::size_t i = 0; i < l.limits.size(); ++i) {
            const LimitMark& m = l.limits[i];
            const Label& label = l.labels[m.label];
            EXPECT_EQ(m.edge, c.edges[i]) << c.name << " " << i;
            EXPECT_EQ(label.lines.front(),
                      c.data.limits[i].name + " " + flow_text(c.data.limits[i].q, "lbm/hr"));
            if (m.edge == Edge::inside) {
                EXPECT_TRUE(label.upward);
                EXPECT_LT(std::min(std::abs(label.box.x - m.x), std::abs(label.box.right() - m.x)), 6)
                    << c.name << ": a line's label beside it";
                continue;
            }
            EXPECT_FALSE(label.upward);
            EXPECT_GT(m.y, label.box.y);
            EXPECT_LT(m.y, label.box.bottom());
            if (m.edge == Edge::above) {
                EXPECT_NEAR(m.x, plot.right() - 3, 1e-9);
                EXPECT_LE(label.box.right(), m.x - kArrowLength);
            } else {
                EXPECT_NEAR(m.x, plot.x + 3, 1e-9);
                EXPECT_GE(label.box.x, m.x + kArrowLength);
            }
        }
        EXPECT_EQ(layout_faults(l), "") << c.name;
        CurvePage page{c.data, {}, "FT-101", "QA01-05-H", "plant.app", "12/25/26  08:00:00", {}};
        EXPECT_EQ(faults_of(draw_curve_page(page, kLetter), kLetter), "") << c.name;
    }
}

TEST(CurvePage, LabelNumbersDropTheZerosThatOnlyFillTheWidth) {
    struct Case {
        double q;
        const char* text;
    } cases[] = {{100000, "100000 lbm/hr"}, {810257.7, "810257.7 lbm/hr"}, {500, "500 lbm/hr"},
                 {1128390, "1128390 lbm/hr"}, {0.5, "0.5 lbm/hr"}};
    for (const Case& c : cases) EXPECT_EQ(flow_text(c.q, "lbm/hr"), c.text) << c.q;
    EXPECT_EQ(dp_text(1.0, "in H2O"), "1 in H2O");
    EXPECT_EQ(dp_text(0.10855, ""), "0.10855");
}

TEST(CurvePage, TheFaceIsAsWideAsTheLayoutCounts) {
    EXPECT_NEAR(platform::measured_advance(), platform::kTextAdvance, platform::kTextAdvance * 0.005);
}

class CurvePageTest : public ProgramTest {
protected:
    TempDir dir;

    // The page of an application as the batch program computes it.
    CurvePage page_of(const flow_test::Entry& e, const char* file) {
        reset_program_state();
        flow_test::enter(e, io);
        flow_test::type_text(fc::PipeSize, "6");
        if (!e.width) flow_test::type_text(fc::Schedule, "40");
        if (std::strchr(e.model, 'T')) model_config(e.model);
        std::strcpy(supp_info_table[3].data, "FT-101");
        const std::string path = dir.file(file);
        EXPECT_EQ(app_file_write(path.c_str(), 1), 1);
        batch::Options options;
        options.pdf = false;
        batch::Row row = batch::run_file(path, options);
        EXPECT_FALSE(row.failed) << file;
        return flow_curve_page("FT-101", e.model, file, {"A warning long enough to be wrapped "
                                                         "once it reaches the right-hand margin "
                                                         "of the page, at a blank"});
    }
};

// Every application of the fixtures, and one whose limits lie far beyond its flows.
TEST_F(CurvePageTest, NoTextCrossesAnotherTextALineOrADot) {
    flow_test::Entry far = flow_test::liquid_water();
    far.flow = {"2000", "1000", "500"};
    flow_test::Entry over = flow_test::liquid_water();
    over.flow = {"2000000", "1500000", "900000"}; // beyond both limits
    struct Case {
        const char* file;
        flow_test::Entry entry;
        std::size_t points, limits;
    } cases[] = {
        {"liquid.app", flow_test::liquid_water(), 3, 2},
        {"gas.app", flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"}, {"0.65", "0.65", "0.65"}), 3, 2},
        {"steam.app", flow_test::steam_400f(), 3, 0},
        {"duct.app", flow_test::duct_water(), 3, 2},
        {"hottap.app", flow_test::hot_tap_water(), 3, 3},
        {"metric.app", flow_test::metric_gas_std(), 2, 2},
        {"far.app", far, 3, 2},
        {"over.app", over, 3, 2},
    };
    for (const Case& c : cases) {
        CurvePage page = page_of(c.entry, c.file);
        platform::PageSize size = platform::page_size(c.entry.units == 1 ? platform::Paper::a4
                                                                        : platform::Paper::letter);
        CurveLayout l = lay_out_curve(page.chart, curve_plot_box(size));
        EXPECT_EQ(l.points.size(), c.points) << c.file;
        EXPECT_EQ(l.limits.size(), c.limits) << c.file;
        EXPECT_EQ(layout_faults(l), "") << c.file;
        // A label set apart has a leader that ends at its box.
        for (const PointMark& m : l.points) {
            const Box& b = l.labels[m.label].box;
            if (m.leader.empty()) {
                double dx = std::max({b.x - m.x, 0.0, m.x - b.right()});
                double dy = std::max({b.y - m.y, 0.0, m.y - b.bottom()});
                EXPECT_LE(std::hypot(dx, dy), 16.0) << c.file;
            } else {
                const auto [ex, ey] = m.leader.back();
                EXPECT_TRUE(boxes_meet({ex - kLabelGap - 0.01, ey - kLabelGap - 0.01,
                                        2 * kLabelGap + 0.02, 2 * kLabelGap + 0.02},
                                       b))
                    << c.file;
            }
        }
        EXPECT_EQ(faults_of(draw_curve_page(page, size), size), "") << c.file;
    }
}

// The axis titles name the units; an empty unit text names the one the calculation used.
TEST_F(CurvePageTest, AxisTitlesNameTheUnits) {
    CurvePage page = page_of(flow_test::liquid_water(), "liquid.app");
    EXPECT_EQ(page.chart.flow_unit, "lbm/hr");
    EXPECT_EQ(page.chart.dp_unit, "in H2O");
    std::vector<std::string> texts;
    for (const platform::Text& t : draw_curve_page(page, kLetter).texts) texts.push_back(t.text);
    for (const char* title : {"Flow (lbm/hr)", "Differential pressure (in H2O)", "Page 2 of 3",
                              "File: liquid.app", "Tag: FT-101   Model: QA01-05-H"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end()) << title;

    flow_test::Entry blank = flow_test::liquid_water();
    blank.flow_unit = 1; // lbm/min
    reset_program_state();
    flow_test::enter(blank, io);
    flow_test::type_text(fc::FlowUnit, "");
    flow_test::type_text(fc::DPUnit, "");
    EXPECT_EQ(flow_curve().flow_unit, "lbm/min");
    EXPECT_EQ(flow_curve().dp_unit, "in H2O");
}

// Numbers no calculation should give, and texts longer than the page: the page
// stays on the paper and inside its frame, every coordinate a number. (Labels
// may have to cross where such numbers crowd everything into a corner.)
TEST(CurvePage, UnusableNumbersAndLongTextsStayOnThePage) {
    const double inf = HUGE_VAL, nan = std::nan("");
    CurveData wild_law = liquid();
    wild_law.laws[0].hw = 1e306; // the law overflows at the ends of the range
    CurveData no_numbers = data_of({{"Maximum", nan, 1}, {"Nominal", inf, 2}, {"Minimum", -5, 0}},
                                   nan, 0, {{"Max allowable", -1}, {"Resonant", inf}}, nan);
    CurveData huge_low = liquid();
    huge_low.low_dp = 1e30;
    CurveData points_only = data_of({{"Nominal", 100, 4}}, 0, 0, {}, 0);
    struct Case {
        const char* name;
        CurveData data;
        bool crowded; // everything in one corner
    } cases[] = {
        {"law beyond float", wild_law, true},
        {"no usable number", no_numbers, false},
        {"low-DP limit far above", huge_low, false},
        {"a point and no law", points_only, false},
    };
    const std::string long_text(200, 'W');
    std::vector<std::string> warnings(60, "A warning " + long_text);
    for (const Case& c : cases) {
        CurvePage page{c.data, {long_text}, long_text, long_text, long_text, "12/25/26  08:00:00",
                       warnings};
        platform::Drawing d = draw_curve_page(page, kLetter);
        const std::string faults = faults_of(d, kLetter);
        const std::string layout = layout_faults(lay_out_curve(c.data, curve_plot_box(kLetter)));
        EXPECT_EQ(faults.find("off the page"), std::string::npos) << c.name << "\n" << faults;
        EXPECT_EQ(layout.find("not inside"), std::string::npos) << c.name << "\n" << layout;
        if (!c.crowded) {
            EXPECT_EQ(faults + layout, "") << c.name;
        }
        for (const platform::Polyline& l : d.lines)
            for (const auto& [x, y] : l.points)
                EXPECT_TRUE(x >= 0 && x <= kLetter.width && y >= 0 && y <= kLetter.height)
                    << c.name << " " << x << "," << y;
        for (const platform::Dot& dot : d.dots)
            EXPECT_TRUE(std::isfinite(dot.x) && std::isfinite(dot.y)) << c.name;
        EXPECT_EQ(d.texts.back().text, "...") << c.name << ": the warnings that do not fit";
    }
}

// The gas line of the README's index: three pressures, so three densities and
// three flow constants (14.8219, 4.73186 and 0.68942 in H2O at 1500, 1000 and
// 500 ACFM). Each point lies on the curve of its own conditions, which the
// legend names, and the resonance line meets the maximum conditions' curve,
// which the structural analysis takes, at the table's 8.737 in H2O (the
// nominal curve would give 4.73186 (1152.12 / 1000)^2 = 6.281 there).
TEST_F(CurvePageTest, EachColumnHasItsCurveAndEachLimitMeetsItsOwn) {
    reset_program_state();
    flow_test::Entry gas = flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"}, {"0.65", "0.65", "0.65"});
    gas.model = "QA01-10-H-T2";
    flow_test::enter(gas, io);
    flow_test::type_text(fc::PipeSize, "8");
    flow_test::type_text(fc::Schedule, "40");
    flow_test::type_text(fc::Wall, "0.322"); // the SCH 40 wall of 8 in, as the index's row looks it up
    model_config(gas.model);
    const std::string path = dir.file("FT-102.app");
    ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
    batch::Options options;
    options.pdf = false;
    ASSERT_FALSE(batch::run_file(path, options).failed);

    const CurveData data = flow_curve();
    ASSERT_EQ(data.laws.size(), 3u);
    EXPECT_EQ(data.laws[0].name, "Maximum conditions");
    EXPECT_EQ(data.laws[1].name, "Nominal conditions");
    EXPECT_EQ(data.laws[2].name, "Minimum conditions");
    ASSERT_EQ(data.points.size(), 3u);
    const double hw[] = {14.8219, 4.73186, 0.68942};
    for (std::size_t i = 0; i < 3; ++i) {
        const CurvePoint& p = data.points[i];
        ASSERT_EQ(p.law, i) << p.name;
        EXPECT_NEAR(p.hw, hw[i], hw[i] * 1e-4) << p.name;
        EXPECT_NEAR(law_dp(data.laws[p.law], p.q), p.hw, p.hw * 1e-9) << p.name << " on its curve";
    }
    ASSERT_EQ(data.limits.size(), 2u);
    const CurveLimit& resonant = data.limits[1];
    EXPECT_EQ(resonant.name, "Resonant");
    EXPECT_NEAR(resonant.q, 1152.12, 0.01);
    EXPECT_EQ(resonant.law, 0u);
    // The expansion factor at the maximum's DP makes the law a little off the analysis.
    EXPECT_NEAR(law_dp(data.laws[resonant.law], resonant.q), 8.73718, 8.73718 * 0.002);
    EXPECT_NEAR(law_dp(data.laws[0], data.limits[0].q), 207.054, 207.054 * 0.002);

    const Box plot = curve_plot_box(kLetter);
    const CurveLayout l = lay_out_curve(data, plot);
    const auto y_of = [&](double dp) {
        return plot.bottom() - std::log(dp / l.dp.lo) / std::log(l.dp.hi / l.dp.lo) * plot.h;
    };
    ASSERT_EQ(l.limits.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const double table = i == 0 ? 207.054 : 8.73718;
        EXPECT_TRUE(l.limits[i].meets) << i;
        EXPECT_NEAR(l.limits[i].meets_y, y_of(table), 0.5) << i;
    }
    // Every dot on the line drawn for its conditions, every curve named once.
    ASSERT_EQ(l.curves.size(), 3u);
    for (std::size_t i = 0; i < l.points.size(); ++i) {
        const auto& c = l.curves[data.points[i].law].points;
        const double t = (l.points[i].x - c[0].first) / (c[1].first - c[0].first);
        EXPECT_NEAR(c[0].second + t * (c[1].second - c[0].second), l.points[i].y, 0.01) << i;
    }
    ASSERT_TRUE(l.legend);
    EXPECT_EQ(l.labels[l.legend_label].lines,
              (std::vector<std::string>{"Maximum conditions", "Nominal conditions", "Minimum conditions"}));
    EXPECT_EQ(layout_faults(l), "");
    CurvePage page = flow_curve_page("FT-102", gas.model, "FT-102.app", {});
    EXPECT_EQ(faults_of(draw_curve_page(page, kLetter), kLetter), "");
}

// Columns of one density share one curve, and the legend says so.
TEST_F(CurvePageTest, ColumnsOfOneFlowConstantShareOneCurve) {
    page_of(flow_test::liquid_water(), "liquid.app");
    const CurveData data = flow_curve();
    ASSERT_EQ(data.laws.size(), 1u);
    EXPECT_EQ(data.laws[0].name, "Maximum, nominal and minimum conditions");
    for (const CurvePoint& p : data.points) EXPECT_EQ(p.law, 0u) << p.name;
    const CurveLayout l = lay_out_curve(data, curve_plot_box(kLetter));
    EXPECT_EQ(l.curves.size(), 1u);
    ASSERT_TRUE(l.legend);
    EXPECT_EQ(l.labels[l.legend_label].lines.size(), 1u);
}

// Thresholds come from constants of four figures and come out of the unit
// factors with rounding in the fifth: 7.7894 / 5.1929 lbf/ft^2 is 1.50002 in
// H2O for 1.5, 0.1 in H2O in mm H2O 2.53994 for 2.54 (and 25.4 mm, 38.1 mm, 0.0249 kPa).
TEST(CurvePage, ThresholdsShowTheirFiguresWithoutTheRounding) {
    struct Case {
        double hw;
        const char* text;
    } cases[] = {{1.50002, "1.5"},     {2.53994, "2.54"},  {25.3994, "25.4"},  {38.1006, "38.1"},
                 {0.1, "0.1"},         {1.0, "1"},         {0.0249089, "0.02491"},
                 {0.000123456, "0.00012"}, // no finer than the DP field shows
                 {9.99996, "10"},      {1234567, "1234567"}};
    for (const Case& c : cases) EXPECT_EQ(threshold_text(c.hw, ""), c.text) << c.hw;
    EXPECT_EQ(threshold_text(1.50002, "in H2O"), "1.5 in H2O");
}

// The band's label and the table under the chart, for steam at 1.50002 in H2O.
TEST_F(CurvePageTest, TheLowDpThresholdReadsAsANumber) {
    CurvePage page = page_of(flow_test::steam_400f(), "steam.app");
    ASSERT_NEAR(page.chart.low_dp, 1.50002, 1e-4);
    EXPECT_NE(std::find(page.table.begin(), page.table.end(), "Low DP below        1.5 in H2O"), page.table.end());
    const CurveLayout l = lay_out_curve(page.chart, curve_plot_box(kLetter));
    ASSERT_TRUE(l.band);
    EXPECT_EQ(l.labels[l.band_label].lines.front(), "Low DP below 1.5 in H2O");
}
