/*
 * Turns the text cells of a run's rows into ReviewRow records and derives the table order, the
 * counts and the chart from them. review_row does the parsing once; severity, review_before,
 * review_counts, review_bar and share_axis then read just the finished rows. A number that is
 * missing or unreadable is carried as 0, and positive() keeps such values out of the divisions and
 * logarithms.
 */
#include "report/review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "model/units.h"
#include "platform/text.h"
#include "report/flow_sheet.h"
#include "report/measurement_report.h"
#include "report/quick_calc.h"

namespace {

// Each kind: its short words and the texts of the warnings that name it (a
// part of the text where it carries numbers). Kinds whose warnings are not
// given yet simply find none.
struct KindTexts {
    WarningKind kind;
    const char* word;
    std::array<const char*, 2> texts;
};
// warning_word indexes this table by the number of the kind, so the entries must stand in the
// order of WarningKind.
const std::array<KindTexts, kWarningKinds> kKinds{{
    {WarningKind::flow_over_allowable, "over allowable", {kFlowOverAllowableWarning, kFlowWarning}},
    {WarningKind::ratings, "ratings", {kRatingWarning, nullptr}},
    {WarningKind::resonance, "resonance", {" lies inside the operating range", nullptr}},
    {WarningKind::dp_over_range, "DP > range", {kDpOverRangeWarning, nullptr}},
    {WarningKind::low_dp, "low DP", {"Low DP may affect accuracy.", nullptr}},
}};

// "1", "5" and "gpm" give "1..5 gpm". With one end blank the other stands alone, and with both
// blank the unit is dropped too.
std::string range_text(std::string_view lo, std::string_view hi, std::string_view unit) {
    std::string t(platform::trimmed(lo));
    if (t.empty() || platform::trimmed(hi).empty()) t += platform::trimmed(hi);
    else t += ".." + std::string(platform::trimmed(hi));
    if (!t.empty() && !unit.empty()) t += " " + std::string(platform::trimmed(unit));
    return t;
}

int fluid_number(std::string_view fluid) {
    const std::string f = platform::ascii_lowered(platform::trimmed(fluid));
    if (f == "liquid") return 0;
    if (f == "gas") return 1;
    if (f == "steam") return 2;
    return -1;
}

// lbf/ft^2 per DP unit of a name of either system; 0 for none.
double dp_unit_factor(std::string_view unit) {
    // A null name ends each list. The US list is searched first, so a name in both systems takes
    // the US factor.
    for (const UnitList* list : {&dp_units_us, &dp_units_metric})
        for (int i = 0; list->names[i]; ++i)
            if (unit == list->names[i]) return list->factors[i];
    return 0;
}

// NaN already fails v > 0; isfinite is there to turn away infinity.
bool positive(double v) { return v > 0 && std::isfinite(v); }

} // namespace

const char* warning_word(WarningKind kind) { return kKinds[static_cast<std::size_t>(kind)].word; }

std::uint8_t warning_kinds(std::string_view warnings) {
    std::uint8_t bits = 0;
    // The cell is searched for each text as a part, so several kinds can be found in one cell, and
    // two texts of the same kind set the same bit. The texts are trimmed first because blanks kept
    // around them for display need not be in the cell.
    for (const KindTexts& k : kKinds)
        for (const char* t : k.texts)
            if (t && warnings.find(platform::trimmed(t)) != std::string_view::npos)
                bits |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(k.kind));
    return bits;
}

double cell_number(std::string_view cell) {
    std::string digits;
    for (char c : platform::trimmed(cell))
        if (c != ',') digits += c;
    if (digits.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    // The whole cell must be a number: "1,234.5" gives 1234.5, while "12 gpm" leaves strtod short
    // of the end and gives 0.
    return end == digits.c_str() + digits.size() && std::isfinite(v) ? v : 0;
}

double low_dp_flow(std::string_view fluid, std::string_view dp_unit, double flow_max, double dp_max) {
    const int f = fluid_number(fluid);
    const double factor = dp_unit_factor(platform::trimmed(dp_unit));
    if (f < 0 || !positive(factor) || !positive(flow_max) || !positive(dp_max)) return 0;
    // Dividing by factor brings the threshold from lbf/ft^2 into the unit of dp_max. A threshold
    // of 1/100 of dp_max gives a tenth of flow_max; one above dp_max gives a flow above flow_max,
    // which review_bar caps.
    return flow_max * std::sqrt(low_dp_of_fluid(f) / factor / dp_max);
}

// ends[k] is the offset just past text k, and text() takes the end before it as the start. Tag
// "A1" and File "x.fc" give ends 2 and 6, so File is the 4 characters from offset 2.
void ReviewRow::set_texts(const std::array<std::string, kTexts>& all) {
    texts.clear();
    std::size_t n = 0;
    for (const std::string& t : all) n += t.size();
    texts.reserve(n);
    for (std::size_t k = 0; k < kTexts; ++k) {
        texts += all[k];
        ends[k] = static_cast<std::uint32_t>(texts.size());
    }
}

ReviewRow review_row(const ReviewCells& c) {
    ReviewRow r;
    auto text = [](std::string_view v) { return std::string(platform::trimmed(v)); };
    std::array<std::string, ReviewRow::kTexts> t;
    t[ReviewRow::Tag] = text(c.tag);
    t[ReviewRow::File] = text(c.file);
    t[ReviewRow::Model] = text(c.model);
    std::string& line = t[ReviewRow::Line] = text(c.pipe_size);
    if (!platform::trimmed(c.schedule).empty()) line += (line.empty() ? "" : " ") + text(c.schedule);
    t[ReviewRow::Fluid] = text(c.fluid);
    t[ReviewRow::Flow] = range_text(c.flow_min, c.flow_max, c.flow_unit);
    t[ReviewRow::Dp] = range_text(c.dp_min, c.dp_max, c.dp_unit);
    t[ReviewRow::Turndown] = text(c.turndown);
    t[ReviewRow::Status] = text(c.status);
    r.warnings = warning_kinds(c.warnings);
    r.flow_min = cell_number(c.flow_min);
    r.flow_max = cell_number(c.flow_max);
    r.allowable = cell_number(c.max_allowable_flow);
    r.resonant = cell_number(c.resonant_flow);
    // Worked out only for rows that carry the low-DP warning, so other rows get no shaded region.
    // It needs warnings and flow_max, which are set above.
    if (r.warnings & (1u << static_cast<unsigned>(WarningKind::low_dp)))
        r.low_dp_flow = low_dp_flow(c.fluid, c.dp_unit, r.flow_max, cell_number(c.dp_max));
    // The test keeps an unknown allowable flow from being a divisor; the cell then stays empty. A
    // flow of 80 against 100 shows "80 %".
    if (positive(r.allowable) && positive(r.flow_max)) {
        char pct[32];
        std::snprintf(pct, sizeof pct, "%.0f %%", 100 * r.flow_max / r.allowable);
        t[ReviewRow::PctOfAllowable] = pct;
    }
    // set_texts copies the strings, so it has to follow the last change to t.
    r.set_texts(t);
    return r;
}

Severity severity(const ReviewRow& row) {
    if (row.status() == "failed") return Severity::failed;
    // The lowest bit set is the most severe kind. The 1 added skips Severity::failed: ratings is
    // kind 1 and Severity 2. Both enums must therefore keep the kinds in the same order.
    for (std::size_t k = 0; k < kWarningKinds; ++k)
        if (row.warnings & (1u << k)) return static_cast<Severity>(k + 1);
    return Severity::none;
}

// Tags and files compare byte by byte, so upper case sorts before lower case.
bool review_before(const ReviewRow& a, const ReviewRow& b) {
    return std::make_tuple(severity(a), a.tag(), a.file()) < std::make_tuple(severity(b), b.tag(), b.file());
}

// A status other than done or skipped counts as failed, so the three add up to rows. A row counts
// once under each kind it carries, so the warning counts can add up to more than rows.
ReviewCounts review_counts(const std::vector<ReviewRow>& rows) {
    ReviewCounts c;
    c.rows = rows.size();
    for (const ReviewRow& r : rows) {
        if (r.status() == "done") ++c.done;
        else if (r.status() == "skipped") ++c.skipped;
        else ++c.failed;
        for (std::size_t k = 0; k < kWarningKinds; ++k)
            if (r.warnings & (1u << k)) ++c.warnings[k];
    }
    return c;
}

std::optional<ReviewBar> review_bar(const ReviewRow& row) {
    if (!positive(row.allowable) || !positive(row.flow_max)) return std::nullopt;
    ReviewBar bar;
    // Without a known minimum the bar shrinks to a point at the maximum flow. A minimum above the
    // maximum is swapped with it, so from is not above to.
    const double lo = positive(row.flow_min) ? std::min(row.flow_min, row.flow_max) : row.flow_max;
    bar.from = lo / row.allowable;
    bar.to = std::max(row.flow_min, row.flow_max) / row.allowable;
    if (positive(row.resonant)) bar.resonant = row.resonant / row.allowable;
    // The region is left out when it would end at or before the start of the bar, and is capped at
    // the bar's end. Flows 20 to 90 with an allowable 100 and a low-DP flow of 30 give from 0.2,
    // to 0.9 and low_dp_to 0.3.
    if (positive(row.low_dp_flow) && row.low_dp_flow > lo)
        bar.low_dp_to = std::min(row.low_dp_flow, std::max(row.flow_min, row.flow_max)) / row.allowable;
    return bar;
}

// Equal ratios take equal distances: on an axis from 0.1 to 10, share 1 falls at 0.5. A share with
// no logarithm goes to the left edge.
double ShareAxis::at(double share) const {
    if (!positive(share)) return 0;
    const double t = std::log10(share / lo) / std::log10(hi / lo);
    return std::clamp(t, 0.0, 1.0);
}

ShareAxis share_axis(const std::vector<ReviewRow>& rows) {
    double lo = 0.1, hi = 2; // the maximum allowable flow always inside, with room past it
    for (const ReviewRow& r : rows)
        if (std::optional<ReviewBar> b = review_bar(r)) {
            lo = std::min(lo, b->from);
            hi = std::max(hi, b->to);
        }
    // Whole decades, at most six of them below the maximum allowable flow.
    ShareAxis axis;
    // A smallest share of 0.03 has the logarithm -1.52, so the axis starts at 0.01; a largest of 2
    // ends it at 10. Bars beyond the limits of 10^-6 and 10^3 are held at the edge by at().
    axis.lo = std::pow(10.0, std::max(-6.0, std::floor(std::log10(lo))));
    axis.hi = std::pow(10.0, std::min(3.0, std::ceil(std::log10(hi))));
    return axis;
}
