#include "report/flow_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "model/fc_editbase.h"
#include "report/quick_calc.h"

namespace {

constexpr int kCurveSteps = 100;
constexpr std::array<const char*, 3> kPointNames{"Maximum", "Nominal", "Minimum"};

bool has_point(int i) {
    const CalcBlock& cb = calc_block;
    return std::isfinite(cb.Q[i]) && std::isfinite(cb.hw[i]) && cb.Q[i] > 0 && cb.hw[i] > 0;
}

// The column the curve goes through; -1 none.
int curve_column() {
    for (int i : {1, 0, 2})
        if (has_point(i)) return i;
    return -1;
}

std::string trimmed(const char* text) {
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

double curve_dp(double flow) {
    int i = curve_column();
    if (i < 0) return 0;
    double ratio = flow / calc_block.Q[i];
    return double(calc_block.hw[i]) * ratio * ratio;
}

platform::Chart build_flow_curve() {
    const CalcBlock& cb = calc_block;
    const std::string flow_unit = trimmed(FC_EDITBASE[fc::FlowUnit].data);
    const std::string dp_unit = trimmed(FC_EDITBASE[fc::DPUnit].data);
    platform::Chart chart;
    chart.title = "Differential Pressure against Flow   " + trimmed(FC_EDITBASE[fc::Model].data);
    chart.x_label = "Flow (" + flow_unit + ")";
    chart.y_label = "Differential Pressure (" + dp_unit + ")";

    const float allowable = cb.struct_recs[0].Qmax, resonant = cb.struct_recs[0].Qr,
                insert = cb.struct_recs[1].Qmax;
    double x_max = std::isfinite(allowable) ? std::max(0.0, double(allowable)) : 0.0;
    double y_max = 0;
    for (int i = 0; i < 3; ++i) {
        if (!has_point(i)) continue;
        x_max = std::max(x_max, double(cb.Q[i]));
        y_max = std::max(y_max, double(cb.hw[i]));
        chart.marks.push_back({cb.Q[i], cb.hw[i], kPointNames[static_cast<std::size_t>(i)]});
    }
    if (!(x_max > 0)) x_max = 1;
    chart.x_max = x_max;

    if (curve_column() >= 0) {
        for (int k = 0; k <= kCurveSteps; ++k) {
            double q = x_max * k / kCurveSteps;
            chart.curve.emplace_back(q, curve_dp(q));
        }
        y_max = std::max(y_max, curve_dp(x_max));
    }
    chart.band_top = low_dp_threshold();
    chart.band_label = "Low DP";
    y_max = std::max(y_max, chart.band_top);
    chart.y_max = y_max > 0 && std::isfinite(y_max) ? y_max * 1.1 : 1;

    const auto vertical = [&](float q, const char* label) {
        if (std::isfinite(q) && q > 0) chart.verticals.push_back({q, label});
    };
    vertical(allowable, "Max allowable");
    vertical(resonant, "Resonant");
    vertical(insert, "Insert/retract");

    // The numbers behind the marks, formatted as the sheet formats its flow limits.
    const auto note = [&](const char* name, float q, float hw) {
        char flow[16] = {}, dp[16] = {};
        format_value(q, flow, 8);
        format_value(hw, dp, 7);
        chart.notes.push_back(std::string(name) + std::string(16 - std::strlen(name), ' ') + flow +
                              " " + flow_unit + "   " + dp + " " + dp_unit);
    };
    for (int i = 0; i < 3; ++i)
        if (has_point(i)) note(kPointNames[static_cast<std::size_t>(i)], cb.Q[i], cb.hw[i]);
    if (allowable > 0) note("Max allowable", allowable, cb.struct_recs[0].hmax);
    if (resonant > 0) note("Resonant", resonant, cb.struct_recs[0].hwr);
    if (insert > 0) note("Insert/retract", insert, cb.struct_recs[1].hmax);
    if (chart.band_top > 0) {
        char dp[16] = {};
        format_value(static_cast<float>(chart.band_top), dp, 7);
        chart.notes.push_back("Low DP below    " + std::string(dp) + " " + dp_unit);
    }
    return chart;
}
