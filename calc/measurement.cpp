/*
 * Derives the measurement figures from calc_block, which the flow calculation and the structural
 * analysis must have filled first. Two gatherers turn dialog texts and column viscosities into
 * optional inputs, and measure() passes these through the small formula functions column by
 * column, then compares columns for turndown and the warnings. The formulas return 0 where they
 * have no answer, and value() turns that 0 into a figure of kind none, while a missing input gives
 * not_given.
 */
#include "calc/measurement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/calc_block.h"
#include "calc/column_viscosity.h"
#include "calc/finite.h"
#include "calc/flow.h"
#include "calc/numfield.h"
#include "calc/viscosity.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"

TransmitterInputs transmitter_inputs() {
    auto given = [](int field) -> std::optional<double> {
        double v = field_value(transmitter_table[field].data);
        if (std::isfinite(v) && v > 0) return v;
        return std::nullopt;
    };
    // The order must match the members of TransmitterInputs: table fields 1 to 4 fill them by
    // position.
    return {given(1), given(2), given(3), given(4)};
}

ColumnViscosity viscosity_inputs() {
    ColumnViscosity mu;
    // A viscosity that is zero, negative or not finite leaves the column empty, so its Reynolds
    // number shows as not given.
    for (int c = 0; c < 3; ++c)
        if (double v = column_viscosity(c); std::isfinite(v) && v > 0) mu.cP[c] = v / kPaSPerCentipoise;
    return mu;
}

double flow_area(double D) { return D > 0 ? std::numbers::pi / 4 * D * D : 0; }

double pipe_velocity(double mass, double rho, double area) {
    // The negated test also catches NaN, which fails every comparison, so a bad input gives 0 and
    // not a NaN velocity.
    if (!(mass > 0 && rho > 0 && area > 0)) return 0;
    return finite_result(mass / (rho * area));
}

double reynolds_number(double rho, double V, double D, double mu) {
    if (!(mu > 0)) return 0;
    return finite_result(rho * V * D / mu);
}

double sound_speed(double k, double P, double rho) {
    return safe_sqrt(safe_div(k * kGc * P, rho));
}

double mach_number(double V, double c) { return safe_div(V, c); }

double dp_pct_of_range(double hw, double range) { return 100 * safe_div(hw, range); }

// Flow goes as the square root of DP: hw 25 on a range of 100 is 25 % of the range but 50 % of the
// flow.
double flow_pct_of_full_scale(double hw, double range) {
    return 100 * safe_sqrt(safe_div(hw, range));
}

double full_scale_flow(double q, double hw, double range, double Y_hw, double Y_range) {
    return q * safe_sqrt(safe_div(range, hw)) * safe_div(Y_range, Y_hw);
}

double turndown(double hi, double lo) { return lo > 0 ? safe_div(hi, lo) : 0; }

std::optional<double> flow_uncertainty(const TransmitterInputs& in, double hw) {
    double sum = 0;
    bool any = false;
    auto add = [&](double u) {
        sum += u * u;
        any = true;
    };
    if (in.k_uncertainty) add(*in.k_uncertainty);
    // The accuracy is a share of the span, so it weighs more at low DP: 0.1 % of 250 at hw 50 is
    // 0.5 % of the reading, halved to 0.25 % of flow by the square root.
    if (in.dp_accuracy && in.dp_range && hw > 0) add(*in.dp_accuracy * *in.dp_range / hw / 2);
    if (in.density_uncertainty) add(*in.density_uncertainty / 2);
    if (!any) return std::nullopt;
    return std::sqrt(sum);
}

bool resonance_in_range(double q_lo, double q_hi, double qr) {
    return qr > 0 && q_lo > 0 && q_lo <= qr && qr <= q_hi;
}

bool dp_over_range(double hw_max, double range) { return range > 0 && hw_max > range; }

bool flow_over_allowable(double q_max, double q_allowable) {
    return q_allowable > 0 && q_max > q_allowable;
}

namespace {

Figure value(double v) {
    if (!(std::isfinite(v) && v > 0)) return {};
    return {FigureKind::value, v};
}
constexpr Figure kNotGiven{FigureKind::not_given, 0};

// The comparisons already reject NaN; isfinite is there for infinity, which would pass them.
bool has_result(int i) {
    const CalcBlock& cb = calc_block;
    return cb.Q[i] > 0 && cb.hw[i] > 0 && std::isfinite(cb.Q[i]) && std::isfinite(cb.hw[i]);
}

MeasureColumn measure_column(int i, const TransmitterInputs& in, const ColumnViscosity& mu) {
    const CalcBlock& cb = calc_block;
    MeasureColumn m;
    if (!has_result(i)) return m;
    const double D = double(cb.Deq) * cb.ND; // ft
    const ColumnMass flow = column_mass(i);
    const double V = pipe_velocity(flow.mass, flow.rho, flow_area(D));
    m.velocity = value(V);
    if (V > 0) {
        m.reynolds = mu.cP[i] ? value(reynolds_number(flow.rho, V, D, *mu.cP[i] * kCpInLbmFtS))
                              : kNotGiven;
        // Mach stays at kind none when the fluid code is 0. Pfa times NP is the absolute pressure
        // in lbf/ft^2 that sound_speed expects.
        if (c_env[kEnvFluid] != 0)
            m.mach = value(mach_number(V, sound_speed(cb.gamma, double(cb.Pfa[i]) * cb.NP, flow.rho)));
    }
    const double hw = cb.hw[i];
    if (in.dp_range) {
        m.dp_pct_of_range = value(dp_pct_of_range(hw, *in.dp_range));
        m.flow_pct_of_full_scale = value(flow_pct_of_full_scale(hw, *in.dp_range));
    } else {
        m.dp_pct_of_range = m.flow_pct_of_full_scale = kNotGiven;
    }
    const std::optional<double> u = flow_uncertainty(in, hw);
    m.uncertainty = u ? value(*u) : kNotGiven;
    return m;
}

} // namespace

Measurement measure(const TransmitterInputs& in, const ColumnViscosity& mu) {
    const CalcBlock& cb = calc_block;
    Measurement m;
    for (int i = 0; i < 3; ++i) m.columns[i] = measure_column(i, in, mu);

    if (in.dp_range) {
        if (has_result(0))
            m.full_scale_flow = value(full_scale_flow(cb.Q[0], cb.hw[0], *in.dp_range,
                                                      expansion_factor_at(0, cb.hw[0]),
                                                      expansion_factor_at(0, *in.dp_range)));
    } else {
        m.full_scale_flow = kNotGiven;
    }
    // Needs both the maximum and the minimum column. A flow turndown of 4 goes with a DP turndown
    // of about 16.
    if (has_result(0) && has_result(2)) {
        m.turndown_flow = value(turndown(cb.Q[0], cb.Q[2]));
        m.turndown_dp = value(turndown(cb.hw[0], cb.hw[2]));
    }

    double lo = 0, hi = 0;
    for (int i = 0; i < 3; ++i) {
        if (!(cb.Q[i] > 0 && std::isfinite(cb.Q[i]))) continue;
        // A lo of 0 means no flow seen yet, since accepted flows are above 0. If none is accepted,
        // lo stays 0 and resonance_in_range returns false.
        lo = lo == 0 ? cb.Q[i] : std::min(lo, double(cb.Q[i]));
        hi = std::max(hi, double(cb.Q[i]));
    }
    m.resonance_inside = resonance_in_range(lo, hi, cb.struct_recs[0].Qr);
    m.dp_over_range = in.dp_range && has_result(0) && dp_over_range(cb.hw[0], *in.dp_range);
    // As the Quick Calc summary marks it: the maximum flow as its field shows it.
    m.flow_over_allowable =
        flow_over_allowable(field_value(FC_EDITBASE[fc::Flow].data), cb.struct_recs[0].Qmax);
    return m;
}
