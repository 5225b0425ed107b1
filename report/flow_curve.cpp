#include "report/flow_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "platform/platform.h"
#include "report/flow_sheet.h"
#include "report/measurement_report.h"
#include "report/quick_calc.h"
#include "platform/text.h"

namespace {

constexpr std::array<const char*, 3> kPointNames{"Maximum", "Nominal", "Minimum"};

// Rejects NaN, infinity, zero and negative values. curve_dp relies on this, because it divides by
// the flow of the column.
bool has_point(int i) {
    const CalcBlock& cb = calc_block;
    return std::isfinite(cb.Q[i]) && std::isfinite(cb.hw[i]) && cb.Q[i] > 0 && cb.hw[i] > 0;
}

// The unit field's text, or where it is empty the entry of its list whose
// factor the calculation took.
std::string unit_text(int field) {
    const ScreenField& f = FC_EDITBASE[field];
    std::string text(platform::trimmed(f.data));
    if (!text.empty() || !f.menuptr) return text;
    int sel = f.sel < list_count(f.menuptr) ? f.sel : 0;
    return list_count(f.menuptr) > 0 ? std::string(platform::trimmed(f.menuptr[sel])) : "";
}

// The columns' names joined for the legend: "Maximum, nominal and minimum conditions".
std::string conditions_of(const std::vector<int>& columns) {
    std::string text;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        std::string name = kPointNames[static_cast<std::size_t>(columns[k])];
        if (k > 0) name[0] = static_cast<char>(name[0] - 'A' + 'a');
        text += (k == 0 ? "" : k + 1 == columns.size() ? " and " : ", ") + name;
    }
    return text + " conditions";
}

// The flow constant of a column, hw / q^2, as the square law has it.
double flow_constant(int i) {
    const double q = calc_block.Q[i];
    return double(calc_block.hw[i]) / (q * q);
}

// Flow constants this close are one curve: they differ by no more than the
// rounding of the numbers they come from.
constexpr double kSameConstant = 1e-4;

} // namespace

CurveData flow_curve() {
    const CalcBlock& cb = calc_block;
    CurveData d;
    d.flow_unit = unit_text(fc::FlowUnit);
    d.dp_unit = unit_text(fc::DPUnit);
    // Each column with a result on the curve of its conditions; columns whose
    // flow constants are the same share one.
    std::vector<std::vector<int>> groups;
    std::array<std::size_t, 3> law_of{kNoLaw, kNoLaw, kNoLaw};
    for (int i = 0; i < 3; ++i) {
        if (!has_point(i)) continue;
        std::size_t g = 0;
        while (g < groups.size() &&
               std::abs(flow_constant(i) / flow_constant(groups[g].front()) - 1) > kSameConstant)
            ++g;
        if (g == groups.size()) groups.emplace_back();
        groups[g].push_back(i);
        law_of[static_cast<std::size_t>(i)] = g;
        d.points.push_back({kPointNames[static_cast<std::size_t>(i)], cb.Q[i], cb.hw[i], g});
    }
    for (const std::vector<int>& g : groups)
        d.laws.push_back({conditions_of(g), cb.Q[g.front()], cb.hw[g.front()]});
    // The structural analysis takes the maximum conditions.
    const auto limit = [&](const char* name, float q) {
        if (std::isfinite(q) && q > 0) d.limits.push_back({name, q, law_of[0]});
    };
    limit("Max allowable", cb.struct_recs[0].Qmax);
    limit("Resonant", cb.struct_recs[0].Qr);
    limit("Insert/retract", cb.struct_recs[1].Qmax);
    d.low_dp = low_dp_threshold();
    if (const TransmitterInputs in = transmitter_inputs(); in.dp_range) d.range_dp = *in.dp_range;
    return d;
}

CurvePage flow_curve_page(std::string tag, std::string model, std::string file,
                          std::vector<std::string> warnings) {
    const CalcBlock& cb = calc_block;
    CurvePage page;
    page.chart = flow_curve();
    page.tag = std::move(tag);
    page.model = std::move(model);
    page.file = std::move(file);
    page.date = sheet_date(platform::local_time());
    page.warnings = std::move(warnings);

    // The numbers behind the marks, formatted as the sheet formats its flow limits.
    const std::string& flow_unit = page.chart.flow_unit;
    const std::string& dp_unit = page.chart.dp_unit;
    const auto note = [&](const char* name, float q, float hw) {
        char flow[16] = {}, dp[16] = {};
        format_value(q, flow, 8);
        format_value(hw, dp, 7);
        page.table.push_back(std::string(name) + std::string(16 - std::strlen(name), ' ') + flow +
                             " " + flow_unit + "   " + dp + " " + dp_unit);
    };
    for (int i = 0; i < 3; ++i)
        if (has_point(i)) note(kPointNames[static_cast<std::size_t>(i)], cb.Q[i], cb.hw[i]);
    if (cb.struct_recs[0].Qmax > 0) note("Max allowable", cb.struct_recs[0].Qmax, cb.struct_recs[0].hmax);
    if (cb.struct_recs[0].Qr > 0) note("Resonant", cb.struct_recs[0].Qr, cb.struct_recs[0].hwr);
    if (cb.struct_recs[1].Qmax > 0) note("Insert/retract", cb.struct_recs[1].Qmax, cb.struct_recs[1].hmax);
    // The transmitter's range, the dashed line across the chart, with the flow it stands for.
    if (page.chart.range_dp > 0) {
        const Measurement m = application_measurement();
        const float q = m.full_scale_flow.kind == FigureKind::value ? static_cast<float>(m.full_scale_flow.v) : 0;
        note("Full scale", q, static_cast<float>(page.chart.range_dp));
        page.table.back() += "  (transmitter range, dashed)";
    }
    if (page.chart.low_dp > 0) {
        const std::string dp = threshold_text(page.chart.low_dp, "");
        page.table.push_back("Low DP below    " + std::string(dp.size() < 7 ? 7 - dp.size() : 0, ' ') + dp +
                             " " + dp_unit);
    }
    return page;
}
