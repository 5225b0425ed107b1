#include "calc/flow_inputs.h"

#include <cmath>
#include <cstring>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "screen/popups.h"

namespace {

constexpr double kAbsZeroUs = 459.67;      // degF to degR
constexpr double kAbsZeroMetric = 273.15;  // degC to K
constexpr float kInchInFt = 0.08333333f;   // ft per in
constexpr float kMmInFt = 0.00328084f;     // ft per mm
constexpr float kKelvinInRankine = 1.8f;   // degR per K
constexpr double kGramPerCm3 = 62.43;      // lbm/ft^3 per gm/cm^3
constexpr double kKgPerM3 = 0.06243;       // lbm/ft^3 per kg/m^3
constexpr double kPi = 3.14159;

// Duct correction, all in single precision.
constexpr float kRoughness = 0.001f;        // pipe length units
constexpr float kVelocity = 100.0f;         // ft/s
constexpr float kViscosity = 0.00016f;      // ft^2/s, kinematic
constexpr float kSpanWidthLimit = 4.0f;

double fc_value(int n) { return field_value(FC_EDITBASE[n].data); }
double base_value(int n) { return field_value(base_cond_table[n].data); }

// Entry sel of a factor array; the unit field's list bounds sel, so a stale
// selection never reads past the array. No factors means no conversion.
double factor_of(const float* factors, PickList units, int sel) {
    if (!factors) return 1.0;
    if (units && sel >= list_count(units)) sel = 0;
    return factors[sel];
}

double abs_zero() { return base_units == 1 ? kAbsZeroMetric : kAbsZeroUs; }

void set_entry_factor(const UnitList& list, const char* name, double value) {
    for (int i = 0; list.names[i]; ++i)
        if (std::strcmp(list.names[i], name) == 0) list.factors[i] = static_cast<float>(value);
}

// lbm/ft^3 per unit of a metric base density (base field 8 or 10).
double metric_base_density_factor(int unit_field) {
    return base_cond_table[unit_field].sel == 1 ? kKgPerM3 : kGramPerCm3;
}

// The density a specific gravity at flow stands for follows the base conditions.
void refresh_sg_factors() {
    if (base_units == 1) {
        set_entry_factor(liq_density_units_metric, "S.G. @flow",
                         base_value(7) * metric_base_density_factor(8));
        set_entry_factor(gas_density_units_metric, "S.G. @flow",
                         base_value(9) * metric_base_density_factor(10));
    } else {
        set_entry_factor(liq_density_units_us, "S.G. @flow", base_value(7));
        set_entry_factor(gas_density_units_us, "S.G. @flow", base_value(9));
    }
}

// Colebrook-type explicit friction factor.
float friction(float roughness_ratio, float Re) {
    float x = 1.14f - 2.0f * std::log10(roughness_ratio + 21.25f / std::pow(Re, 0.9f));
    return 1.0f / (x * x);
}

} // namespace

double fc_factor(int value_field, int unit_field) {
    const ScreenField& unit = FC_EDITBASE[unit_field];
    return factor_of(FC_EDITBASE[value_field].convptr, unit.menuptr, unit.sel);
}

double base_factor(int value_field, int unit_field) {
    const EditField& unit = base_cond_table[unit_field];
    return factor_of(base_cond_table[value_field].convptr, unit.menuptr, unit.sel);
}

bool pipe_is_duct() { return FC_EDITBASE[fc::Width].enabled != 0; }

double absolute_pressure(int i) {
    double P = fc_value(fc::Pres + i);
    if (FC_EDITBASE[fc::PresKind].sel != 1) {
        // The atmosphere converted into the unit of the flowing pressure.
        double f = fc_factor(fc::Pres + i, fc::PresUnit);
        if (f != 0) P += base_value(5) * base_factor(5, 6) / f;
    }
    return P;
}

double absolute_temperature(int i) {
    double T = fc_value(fc::Temp + i);
    return FC_EDITBASE[fc::TempUnit].sel == 0 ? T + abs_zero() : T;
}

int gather_inputs() {
    CalcBlock& cb = calc_block;
    const double Pa = base_value(5); // atmospheric-pressure unit
    for (int i = 0; i < 3; ++i) {
        cb.Q[i] = static_cast<float>(fc_value(fc::Flow + i));
        cb.hw[i] = static_cast<float>(fc_value(fc::DP + i));
        cb.Pfa[i] = static_cast<float>(absolute_pressure(i));
        cb.Tfa[i] = static_cast<float>(absolute_temperature(i));
        cb.Zf[i] = static_cast<float>(fc_value(fc::Compress + i));
        cb.rho[i] = static_cast<float>(fc_value(fc::Density + i));
    }
    cb.gamma = static_cast<float>(fc_value(fc::CpCv));
    cb.Zb = static_cast<float>(fc_value(fc::BaseCompress));
    cb.Zbair = static_cast<float>(base_value(11));
    cb.Pa = static_cast<float>(Pa);
    cb.Pba = static_cast<float>(base_value(3));
    cb.rhob = static_cast<float>(fc_value(fc::BaseDensity));
    cb.D = static_cast<float>(fc_value(fc::ID));

    if (pipe_is_duct()) {
        double W = fc_value(fc::Width);
        // A negative width is no width either.
        if (W <= 0) {
            message_box(kDuctWidthMessage, kMsgOkOnly);
            cb.D = 0;
            return 0;
        }
        // A negative ID is refused by the calculation; keep Deq a number meanwhile.
        cb.Deq = cb.D > 0 ? static_cast<float>(std::sqrt(4 * W * cb.D / kPi)) : cb.D;
    } else {
        cb.Deq = cb.D;
    }

    cb.t = static_cast<float>(fc_value(fc::Wall));
    double Tb = base_value(1);
    if (base_cond_table[2].sel == 0) Tb += abs_zero();
    cb.Tba = static_cast<float>(Tb);

    refresh_sg_factors();

    cb.Nq = static_cast<float>(fc_factor(fc::Flow + 2, fc::FlowUnit));
    cb.Nhw = static_cast<float>(fc_factor(fc::DP + 2, fc::DPUnit));
    cb.Nrho = static_cast<float>(fc_factor(fc::Density + 2, fc::DensityUnit));
    cb.NP = static_cast<float>(fc_factor(fc::Pres + 2, fc::PresUnit));
    cb.NPa = static_cast<float>(base_factor(5, 6));
    cb.NPb = static_cast<float>(base_factor(3, 4));

    cb.ND = pipe_units == 1 ? kMmInFt : kInchInFt;
    cb.NT = cb.NTb = base_units == 1 ? kKelvinInRankine : 1.0f;
    return 1;
}

void duct_k_correction() {
    CalcBlock& cb = calc_block;
    const float ND = cb.ND;                                          // ft per length unit
    const float W = static_cast<float>(fc_value(fc::Width));         // length unit
    const float a = W < cb.D ? ND * cb.D : ND * W;                   // ft, long side
    const float s = W < cb.D ? ND * W : ND * cb.D;                   // ft, short side
    if (!(s > 0)) return;
    if (a / s >= kSpanWidthLimit) message_box(kSpanWidthMessage, kMsgOkOnly);

    const float eps = kRoughness * ND; // ft
    const float r = s / a;
    const float phi = 0.66667f + 0.45833f * r * (2.0f - r);
    const float fRe = 64.0f / phi;              // laminar friction constant of the duct
    const float Dh = 4.0f * a * s / (2.0f * (a + s)); // ft, hydraulic diameter
    const float Dl = 64.0f * Dh / fRe;          // ft, laminar-equivalent diameter
    const float Dp = ND * cb.Deq;               // ft, round pipe of the same area
    const float Re_p = kVelocity * Dp / kViscosity;
    const float Re_d = kVelocity * Dl / kViscosity;
    const float f_p = friction(eps / Dp, Re_p);
    const float f_d = friction(eps / Dl, Re_d);
    const float factor = std::pow(f_p * Dl / (f_d * Dp), 0.25f);
    // A duct too small for the friction equation keeps its uncorrected K.
    if (std::isfinite(factor) && factor > 0) cb.K *= factor;
}
