// The review's data: the kinds a row's warnings name, its severity, the
// table's order, the counts, and the chart's bars against hand-worked shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "report/flow_sheet.h"
#include "report/measurement_report.h"
#include "report/quick_calc.h"
#include "report/review.h"
#include "report/review_pages.h"

namespace {

// A row's warning kinds are a set in one byte: the kind's number is its bit position, so kinds
// combine with |. The cast keeps eight bits, so kind 7 gives 128 but a kind numbered 8 would give
// 256, cut to 0.
constexpr std::uint8_t bit(WarningKind k) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k)); }

// Goes through review_row(), so the kinds come from reading the warning text and are not set by
// hand. Flow, DP and size cells keep their defaults; a test that needs them fills a ReviewCells
// itself.
ReviewRow row(std::string tag, std::string warnings, std::string status = "done") {
    ReviewCells c;
    c.tag = tag;
    c.warnings = warnings;
    c.status = status;
    ReviewRow r = review_row(c);
    return r;
}

const std::string kResonance =
    "Resonant flow 1152.120 ACFM lies inside the operating range: stress at resonance 403 psi, allowable 18800 psi";

} // namespace

// The kinds are a set, the severity a single value. In the last case both the ratings and the
// resonance bit are set, yet the status "failed" decides the severity. In the case before it
// kExceedText stands first in the list and adds no bit.
TEST(ReviewData, EachWarningTextNamesItsKindAndTheRowTakesItsMostSevere) {
    const struct {
        std::string warnings, status;
        std::uint8_t kinds;
        Severity severity;
    } cases[] = {
        {"", "done", 0, Severity::none},
        {"", "failed", 0, Severity::failed},
        {kFlowOverAllowableWarning, "done", bit(WarningKind::flow_over_allowable), Severity::flow_over_allowable},
        {kFlowWarning, "done", bit(WarningKind::flow_over_allowable), Severity::flow_over_allowable},
        {kRatingWarning, "done", bit(WarningKind::ratings), Severity::ratings},
        {kResonance, "done", bit(WarningKind::resonance), Severity::resonance},
        {kDpOverRangeWarning, "done", bit(WarningKind::dp_over_range), Severity::dp_over_range},
        {"Low DP may affect accuracy.  Consult factory.", "done", bit(WarningKind::low_dp), Severity::low_dp},
        {kPipingNote, "done", 0, Severity::none}, // a note, not a warning the review sorts by
        {std::string(kExceedText) + "; " + kDpOverRangeWarning + "; " + kResonance, "done",
         static_cast<std::uint8_t>(bit(WarningKind::resonance) | bit(WarningKind::dp_over_range)), Severity::resonance},
        {std::string(kRatingWarning) + "; " + kResonance, "failed",
         static_cast<std::uint8_t>(bit(WarningKind::ratings) | bit(WarningKind::resonance)), Severity::failed},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message. The first two cases both have an empty text and
        // differ in status alone.
        SCOPED_TRACE(c.warnings);
        const ReviewRow r = row("T", c.warnings, c.status);
        EXPECT_EQ(r.warnings, c.kinds);
        // Takes the whole row, not just its kinds: with no warnings at all, "done" gives none and
        // "failed" gives failed.
        EXPECT_EQ(severity(r), c.severity);
    }
    // The low-DP kind is the summary's own message, its blanks aside.
    EXPECT_EQ(warning_kinds(kLowDpMessage), bit(WarningKind::low_dp));
}

TEST(ReviewData, TheTableGoesBySeverityThenTagAndTheCountsCountEveryKind) {
    std::vector<ReviewRow> rows{
        row("B-NONE", ""),
        row("A-NONE", ""),
        row("LOW", "Low DP may affect accuracy.  Consult factory."),
        row("SAT", kDpOverRangeWarning),
        row("RES", kResonance),
        row("RATE", kRatingWarning),
        row("OVER-2", std::string(kFlowWarning) + "; " + kResonance),
        row("OVER-1", kFlowOverAllowableWarning),
        row("FAIL", "", "failed"),
        row("SKIP", "", "skipped"),
    };
    // OVER-2 also carries a resonance warning but sorts by its worst one, so it stands before RATE
    // and RES. Within one severity the tag decides: OVER-1 before OVER-2, A-NONE before B-NONE.
    const std::vector<std::string> order{"FAIL", "OVER-1", "OVER-2", "RATE", "RES", "SAT", "LOW", "A-NONE", "B-NONE", "SKIP"};
    // A fixed seed makes a failure repeatable. No two rows share both severity and tag, so the
    // sorted order must not depend on how they were shuffled.
    std::mt19937 rng(7);
    std::shuffle(rows.begin(), rows.end(), rng);
    std::stable_sort(rows.begin(), rows.end(), review_before);
    std::vector<std::string> tags;
    for (const ReviewRow& r : rows) tags.emplace_back(r.tag());
    EXPECT_EQ(tags, order);

    const ReviewCounts c = review_counts(rows);
    EXPECT_EQ(c.rows, 10u);
    // Rows with warnings are still done: 8 done, 1 failed and 1 skipped make the 10 rows.
    EXPECT_EQ(c.done, 8u);
    EXPECT_EQ(c.failed, 1u);
    EXPECT_EQ(c.skipped, 1u);
    // Counted by kind, not by row: six rows have warnings but the counts add up to 7, because
    // OVER-2 counts once as flow over allowable and once as resonance.
    EXPECT_EQ(c.warnings, (std::array<std::size_t, kWarningKinds>{2, 1, 2, 1, 1}));
}

TEST(ReviewData, TheCellsItKeepsAndTheShareOfTheMaximumAllowableFlow) {
    ReviewCells c;
    // The blanks around the tag are there to be stripped; it must read back as "FT-101".
    c.tag = " FT-101 ";
    c.file = "sheets/FT-101.app";
    c.pipe_size = "6.00";
    c.schedule = "SCH 40";
    c.flow_min = "50000.00";
    // The thousands comma stays in the text shown below, yet the number must be read as 400000, or
    // the 50 % and the bar's end at 0.5 would not come out.
    c.flow_max = "400,000.0";
    c.flow_unit = "lbm/hr";
    c.dp_min = "1.0";
    c.dp_max = "16.0";
    c.dp_unit = "in H2O";
    c.fluid = "Liquid";
    c.max_allowable_flow = "800000.0";
    c.resonant_flow = "1000000";
    c.warnings = "Low DP may affect accuracy.  Consult factory.";
    const ReviewRow r = review_row(c);
    EXPECT_EQ(r.tag(), "FT-101");
    EXPECT_EQ(r.text(ReviewRow::Line), "6.00 SCH 40");
    EXPECT_EQ(r.text(ReviewRow::Flow), "50000.00..400,000.0 lbm/hr");
    EXPECT_EQ(r.text(ReviewRow::Dp), "1.0..16.0 in H2O");
    EXPECT_EQ(r.text(ReviewRow::PctOfAllowable), "50 %");
    // By hand: 1 in H2O for a liquid at 400000 * sqrt(1/16) = 100000 lbm/hr.
    EXPECT_NEAR(r.low_dp_flow, 100000, 1e-6 * 100000);
    const std::optional<ReviewBar> b = review_bar(r);
    ASSERT_TRUE(b);
    // Shares of the allowable flow: 50000 / 800000 = 0.0625 and 400000 / 800000 = 0.5.
    EXPECT_DOUBLE_EQ(b->from, 0.0625);
    EXPECT_DOUBLE_EQ(b->to, 0.5);
    ASSERT_TRUE(b->resonant && b->low_dp_to);
    // 1000000 / 800000: a resonance above the allowable flow keeps its true share and is not cut
    // at 1.
    EXPECT_DOUBLE_EQ(*b->resonant, 1.25);
    EXPECT_NEAR(*b->low_dp_to, 0.125, 1e-6);

    // Decades 1 % .. 1000 %: 100 % two thirds across, 12.5 % at log10(12.5)/3.
    const ShareAxis a = share_axis({r});
    // The axis runs over whole decades that enclose the row's shares, here 0.0625 to 1.25.
    EXPECT_DOUBLE_EQ(a.lo, 0.01);
    EXPECT_DOUBLE_EQ(a.hi, 10);
    EXPECT_NEAR(a.at(1), 2.0 / 3, 1e-12);
    EXPECT_NEAR(a.at(0.125), 0.365637, 1e-6);
    // Positions are held to 0..1: a share of 20 lies past the upper end of 10, and 0, which has no
    // logarithm, goes to the left edge.
    EXPECT_EQ(a.at(20), 1);
    EXPECT_EQ(a.at(0), 0);

    // No allowable flow, no bar; a low DP above the range shades it whole.
    ReviewRow none = r;
    none.allowable = 0;
    EXPECT_FALSE(review_bar(none));
    ReviewRow all = r;
    // 900000 / 800000 would be 1.125; the shading stops at the bar's own end, 0.5.
    all.low_dp_flow = 900000;
    EXPECT_DOUBLE_EQ(*review_bar(all)->low_dp_to, 0.5);
}

// The threshold depends on the fluid and is converted to the row's DP unit. For gas in mm H2O:
// 1000 * sqrt(2.54 / 254) = 100. An unknown unit or fluid gives 0 instead of a guess.
TEST(ReviewData, TheLowDpFlowOfEachFluidAndDpUnit) {
    const struct {
        const char *fluid, *unit;
        double flow_max, dp_max, want; // by hand: Q * sqrt(threshold / DP)
    } cases[] = {
        {"Liquid", "in H2O", 1000, 100, 100},          // 1 in H2O
        {"Gas", "in H2O", 1000, 10, 100},              // 0.1 in H2O
        {"Steam", "in H2O", 1000, 150, 100},           // 1.5 in H2O
        {"Gas", "mm H2O", 1000, 254, 100},             // 0.1 in = 2.54 mm
        {"Liquid", "KPa", 1000, 24.864, 100},          // 1 in H2O (68 °F) = 248.64 Pa
        {"Liquid", "no unit", 1000, 100, 0},
        {"Oil", "in H2O", 1000, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fluid) + " " + c.unit);
        // The tolerance is relative, 0.02 for a flow of 100; the added 1e-12 keeps it above zero
        // where 0 is wanted.
        EXPECT_NEAR(low_dp_flow(c.fluid, c.unit, c.flow_max, c.dp_max), c.want, 2e-4 * c.want + 1e-12);
    }
}

TEST(ReviewData, EveryRowHasABarAndALineAndThePagesAreNumberedOfAll) {
    std::vector<ReviewRow> rows;
    // 34 + 42 + 1 = 77 rows, one more than two chart pages hold, so a third page has to open for a
    // single bar.
    for (std::size_t i = 0; i < kBarsFirstPage + kBarsPage + 1; ++i) rows.push_back(row("T" + std::to_string(i), ""));
    const ReviewPages review(rows, {"plant.csv", "01/01/27"});
    // Three chart pages (34 + 42 + 1 bars) and two of the table (52 + 25 lines).
    ASSERT_EQ(review.count(), 5u);
    std::vector<platform::Drawing> pages;
    for (std::size_t p = 0; p < review.count(); ++p) pages.push_back(review.page(p));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Pages are indexed from 0 but numbered from 1, and the total covers chart and table pages
        // together.
        const std::string want = "Page " + std::to_string(p + 1) + " of 5";
        EXPECT_TRUE(std::any_of(pages[p].texts.begin(), pages[p].texts.end(),
                                [&](const platform::Text& t) { return t.text == want; }))
            << want;
    }
    // Indexes 3 and 4 are the table pages, after the three chart pages: 77 rows and 2 titles make
    // 79 lines. The ASSERT on the page count above keeps these indexes in range.
    EXPECT_EQ(pages[3].text_lines.size() + pages[4].text_lines.size(), rows.size() + 2); // a title line each
}
