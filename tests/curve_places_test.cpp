// Where the curve page's labels go, for hundreds of charts: every label box,
// leader and arrow, and a digest of the drawn page, against a record of them, so that a faster or tidier
// layout that moves a single label by a thousandth of a point shows.
// QTX_WRITE_CURVE_PLACES=1 writes the record anew (after a change meant to
// move labels).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "report/curve_layout.h"
#include "report/curve_page.h"
#include "report/label_room.h"

namespace {

constexpr int kCharts = 400;
const std::string kRecord = std::string(QTX_TEST_DATA) + "/curve_places.txt";

// Charts as the calculations give them, and a few no calculation should: one
// to three points on their square law or off it, limits inside, beyond and
// below the range, with and without a low-DP band.
CurveData chart(std::mt19937& rng) {
    // From the generator's words, which the standard fixes, not a distribution's.
    const auto unit = [&](std::mt19937& r) { return static_cast<double>(r()) / 4294967296.0; };
    const auto ten_to = [&](double lo, double hi) { return std::pow(10.0, lo + (hi - lo) * unit(rng)); };
    CurveData d;
    d.flow_unit = unit(rng) < 0.5 ? "lbm/hr" : "SCFM";
    d.dp_unit = unit(rng) < 0.5 ? "in H2O" : "mm H2O";
    const double q = ten_to(0, 6), hw = ten_to(-3, 3);
    const char* names[] = {"Maximum", "Nominal", "Minimum"};
    const double factors[] = {1.5 + unit(rng), 1, 0.2 + 0.6 * unit(rng)};
    const int count = 1 + static_cast<int>(unit(rng) * 3);
    for (int i = 0; i < 3; ++i) {
        if (i >= count && i != 1) continue;
        const double off = unit(rng) < 0.2 ? 0.3 + 3 * unit(rng) : 1; // another density
        d.points.push_back({names[i], q * factors[i], hw * factors[i] * factors[i] * off});
    }
    if (unit(rng) < 0.9) {
        d.laws.push_back({"Maximum, nominal and minimum conditions", q, hw});
    }
    const char* limits[] = {"Max allowable", "Resonant", "Insert/retract"};
    const int limit_count = static_cast<int>(unit(rng) * 4);
    for (int i = 0; i < limit_count; ++i) d.limits.push_back({limits[i], q * ten_to(-1, 3.5)});
    if (unit(rng) < 0.7) d.low_dp = hw * ten_to(-2, 1);
    return d;
}

std::string placed(const CurveLayout& l) {
    std::ostringstream s;
    char n[64];
    const auto box = [&](const platform::Box& b) {
        std::snprintf(n, sizeof n, " %.3f,%.3f,%.3f,%.3f", b.x, b.y, b.w, b.h);
        s << n;
    };
    for (const Label& label : l.labels) {
        s << " [" << label.lines.front() << (label.upward ? "^" : "") << "]";
        box(label.box);
    }
    for (const LimitMark& m : l.limits) {
        std::snprintf(n, sizeof n, " L%d@%.3f,%.3f#%zu", static_cast<int>(m.edge), m.x, m.y, m.label);
        s << n;
    }
    for (const PointMark& m : l.points) {
        std::snprintf(n, sizeof n, " P%.3f,%.3f#%zu", m.x, m.y, m.label);
        s << n;
        for (const auto& [x, y] : m.leader) {
            std::snprintf(n, sizeof n, "-%.3f,%.3f", x, y);
            s << n;
        }
    }
    if (l.band) {
        std::snprintf(n, sizeof n, " B%.3f#%zu", l.band_top, l.band_label);
        s << n;
    }
    return s.str();
}

// The drawn page's items, every number to a thousandth of a point, as one
// FNV-1a digest: the same items make the same PDF page.
std::string drawn(const CurveData& d, platform::PageSize size) {
    const CurvePage page{d, {"Maximum"}, "FT-101", "QA01-05-H", "plant.app", "12/25/26  08:00:00", {"A warning"}};
    const platform::Drawing dr = draw_curve_page(page, size);
    std::ostringstream s;
    char n[96];
    const auto num = [&](double v) {
        std::snprintf(n, sizeof n, "%.3f,", v);
        s << n;
    };
    const auto rgb = [&](const platform::Rgb& c) { num(c.r), num(c.g), num(c.b); };
    for (const platform::FilledRect& r : dr.rects) num(r.box.x), num(r.box.y), num(r.box.w), num(r.box.h), rgb(r.fill);
    for (const platform::Polyline& l : dr.lines) {
        for (const auto& [x, y] : l.points) num(x), num(y);
        num(l.width), rgb(l.colour), s << l.dashed << l.filled << ";";
    }
    for (const platform::Dot& t : dr.dots) num(t.x), num(t.y), num(t.radius), rgb(t.colour);
    for (const platform::Text& t : dr.texts) {
        s << t.text << "|";
        num(t.box.x), num(t.box.y), num(t.box.w), num(t.box.h), num(t.size), rgb(t.colour), s << t.upward;
    }
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s.str()) h = (h ^ c) * 1099511628211ull;
    std::snprintf(n, sizeof n, " D%016llx", static_cast<unsigned long long>(h));
    return n;
}

} // namespace

TEST(CurvePlaces, EveryLabelWhereTheRecordHasIt) {
    std::mt19937 rng(20270101);
    std::vector<std::string> lines;
    for (int i = 0; i < kCharts; ++i) {
        const CurveData d = chart(rng);
        const platform::PageSize page =
            platform::page_size(i % 2 ? platform::Paper::a4 : platform::Paper::letter);
        lines.push_back(std::to_string(i) + placed(lay_out_curve(d, curve_plot_box(page))) +
                        drawn(d, page));
    }
    if (std::getenv("QTX_WRITE_CURVE_PLACES")) {
        std::ofstream out(kRecord);
        for (const std::string& l : lines) out << l << "\n";
        GTEST_SKIP() << "wrote " << kRecord;
    }
    std::ifstream in(kRecord);
    ASSERT_TRUE(in) << kRecord;
    std::string line;
    int i = 0, differ = 0;
    for (; std::getline(in, line); ++i) {
        ASSERT_LT(i, kCharts);
        if (line != lines[static_cast<std::size_t>(i)] && ++differ <= 3)
            ADD_FAILURE() << "chart " << i << "\nrecord " << line << "\nnow    " << lines[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(i, kCharts);
    EXPECT_EQ(differ, 0);
}

// The hits of a grid of boxes, counted by columns and rows, are the hits of
// each box: lines across, down and sloped, boxes, and the frame.
TEST(CurvePlaces, GridHitsAreEachBoxsHits) {
    const platform::Box frame{100, 100, 400, 300};
    room::Clearance clear(frame);
    clear.add(room::Segment{100, 380, 500, 120}); // the square law
    clear.add(room::Segment{250, 100, 250, 400}); // a limit
    clear.add(room::Segment{120, 250, 480, 250}); // across
    clear.add(room::Segment{300, 300, 300, 300}); // a point of a segment
    clear.add(platform::Box{200, 200, 6, 6});     // a dot
    clear.add(platform::Box{330, 140, 8, 120});   // a line's label
    const double w = 72.24, h = 26.4;
    std::vector<double> xs, ys;
    for (double x = 60; x <= 480; x += 6) xs.push_back(x + 0.37);
    for (double y = 70; y <= 400; y += 6) ys.push_back(y + 0.11);
    const std::vector<int> hits = clear.grid_hits(xs, ys, w, h);
    std::vector<char> columns, rows;
    clear.grid_inside(xs, ys, w, h, columns, rows);
    int inside = 0, crossing = 0;
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < ys.size(); ++j) {
            const platform::Box b{xs[i], ys[j], w, h};
            ASSERT_EQ(columns[i] && rows[j], clear.inside(b)) << xs[i] << "," << ys[j];
            if (!clear.inside(b)) continue;
            ++inside;
            crossing += hits[i * ys.size() + j] > 0;
            ASSERT_EQ(hits[i * ys.size() + j], clear.hits(b)) << xs[i] << "," << ys[j];
        }
    EXPECT_GT(inside, 500);
    EXPECT_GT(crossing, inside / 2);
}
