#include "calc/flow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "calc/calc_block.h"
#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/text.h"
#include "screen/popups.h"

// Every equation is written with the entered values and the unit factors of
// calc_block (internal = entered x factor). Stored results are single
// precision and a later step uses them as stored; arithmetic is double.

namespace {

// (pi/4) * sqrt(2 * gc), gc = 32.174 lbm ft / (lbf s^2)
constexpr double kAreaRoot2gc = 6.30025;
constexpr double kPi = 3.14159;
constexpr double kMmPerInch = 25.4;

struct SensorRow {
    const char* size;
    double d;  // in, probe width
    double c1, c2;
};
// By sensor size index.
constexpr std::array<SensorRow, 3> kSensors{{
    {"05", 0.336, 0.575015, -0.71922},
    {"10", 0.614, 0.782527, -0.64094},
    {"15", 1.043, 1.073798, -0.54698},
}};

// Gas constants N0 for a density given as S.G. or molecular weight.
struct GasConstantRow {
    int dens;
    double mass;   // q 0
    double volume; // q 1 and 2
};
constexpr std::array<GasConstantRow, 3> kGasConstants{{
    {2, 0.86251, 46.0205}, // S.G. ideal
    {3, 0.86273, 46.0088}, // S.G. real
    {4, 0.16027, 247.668}, // molecular weight
}};

const GasConstantRow& gas_constants(int dens) {
    for (const GasConstantRow& r : kGasConstants)
        if (r.dens == dens) return r;
    return kGasConstants[0];
}

enum Quantity { kMass = 0, kActual = 1, kStandard = 2 };
enum Dens { kDensSgReal = 3 };

float stored(double v) { return static_cast<float>(v); }

using Column = FlowColumn;

// Why the column being computed stopped.
const char* g_why = nullptr;

Column stopped(Column c, const char* why) {
    g_why = why;
    return c;
}

// A flow constant the columns can use; one that is no number is kept as 0.
bool flow_constant(int i, double C) {
    float c = stored(C);
    calc_block.C[i] = std::isfinite(c) ? c : 0.0f;
    return calc_block.C[i] != 0;
}

// Why a column has no flow constant: the density it was given, or the sensor.
Column no_constant(double rho, bool base_density) {
    const CalcBlock& cb = calc_block;
    if (cb.K == 0)
        return stopped(Column::Missing, k_override_table[1].sel == 0 ? "no flow constant: K is 0"
                                                                     : "no flow constant: no sensor model");
    if (!(rho > 0)) return stopped(Column::Missing, "no flow constant: the density is 0");
    if (base_density && !(cb.rhob > 0)) return stopped(Column::Missing, "no flow constant: the base density is 0");
    return stopped(Column::Missing, "no flow constant from the inputs");
}

// K of the last run before its duct correction and override, and as it was left,
// so that a run with an unknown sensor size corrects the uncorrected K again.
float g_k_before = 0, g_k_after = 0;

// b and K stay as the last run computed them.
void keep_coefficients() {
    if (calc_block.K != 0 && calc_block.K == g_k_after) calc_block.K = g_k_before;
}

void sensor_coefficients() {
    CalcBlock& cb = calc_block;
    int s = sensor_size_index();
    if (s < 0 || s > 2) return keep_coefficients(); // unknown size
    const SensorRow& row = kSensors[static_cast<std::size_t>(s)];
    double u = pipe_units == 1 ? kMmPerInch : 1.0; // pipe length units per in
    float b = stored(4 * cb.D * row.d * u / (kPi * double(cb.Deq) * cb.Deq));
    double open = 1 - row.c1 * b;
    float K = stored(open / std::sqrt(1 - row.c2 * open * open));
    // Dimensions beyond single precision give no coefficients; the old ones stay.
    if (!std::isfinite(b) || !std::isfinite(K)) return keep_coefficients();
    cb.b = b;
    cb.K = K;
}

void k_override() {
    if (k_override_table[1].sel == 0) // "Yes"
        calc_block.K = stored(field_value(k_override_table[2].data));
}

// Expansion factor of column i at the DP hw; 0 when it is no real factor.
double expansion_at(int i, double hw) {
    const CalcBlock& cb = calc_block;
    double pressure = double(cb.Pfa[i]) * cb.NP * cb.gamma; // lbf/ft^2
    if (!(pressure > 0)) return 0;
    double open = 1 - double(cb.b);
    double Yv = 1 + (-0.4191 * open * open + 0.18093) * hw * cb.Nhw / pressure;
    return std::isfinite(Yv) && Yv > 0 ? Yv : 0;
}

// Expansion factor of column i from its DP; false when it is no real factor.
bool expansion_factor(int i) {
    CalcBlock& cb = calc_block;
    double Yv = expansion_at(i, cb.hw[i]);
    if (Yv == 0) {
        g_why = !(cb.gamma > 0) ? "no expansion factor: cp/cv is 0"
                : !(cb.Pfa[i] > 0) ? "no expansion factor: the absolute pressure is 0 or less"
                                   : "no expansion factor: the DP is too large for the pressure";
        return false;
    }
    cb.Yv[i] = stored(Yv);
    cb.C[i] = stored(double(cb.C[i]) * cb.Yv[i]);
    return true;
}

Column finish(int i, double result, bool goal_flow) {
    CalcBlock& cb = calc_block;
    if (!std::isfinite(result)) return stopped(Column::Invalid, "no result from the inputs");
    (goal_flow ? cb.Q[i] : cb.hw[i]) = stored(result);
    return Column::Done;
}

// Liquids, and gases and steam with a density in mass units or S.G. @flow.
Column density_column(int i, int q, bool goal_flow, bool compressible) {
    CalcBlock& cb = calc_block;
    double rho = cb.rho[i];
    double C = 0;
    // A density of 0 or less gives no flow constant.
    if (rho > 0 && (q != kStandard || cb.rhob > 0)) {
        C = double(cb.N) * cb.K * double(cb.Deq) * cb.Deq;
        C = q == kActual ? C / std::sqrt(rho) : C * std::sqrt(rho);
        if (q == kStandard) C /= cb.rhob;
    }
    if (!flow_constant(i, C)) return no_constant(rho, q == kStandard);

    if (!goal_flow) {
        if (cb.Q[i] == 0) return stopped(Column::Missing, "no flow");
        auto dp = [&] { double r = double(cb.Q[i]) / cb.C[i]; return r * r; };
        cb.hw[i] = stored(dp());
        if (compressible) {
            if (!expansion_factor(i)) return Column::Invalid;
            cb.hw[i] = stored(dp());
        }
        return finish(i, cb.hw[i], goal_flow);
    }
    if (cb.hw[i] == 0) return stopped(Column::Missing, "no DP");
    if (cb.hw[i] < 0) return stopped(Column::Invalid, "a negative DP");
    if (compressible && !expansion_factor(i)) return Column::Invalid;
    return finish(i, double(cb.C[i]) * std::sqrt(double(cb.hw[i])), goal_flow);
}

void density_units_constant(int q) {
    CalcBlock& cb = calc_block;
    double ratio = q == kMass ? double(cb.Nrho) * cb.Nhw : double(cb.Nhw) / cb.Nrho;
    double N = cb.ND * kAreaRoot2gc * cb.ND * std::sqrt(ratio) / cb.Nq;
    cb.N = std::isfinite(N) ? stored(N) : 0.0f; // no constant, no column computed
}

// Gas with S.G. ideal, S.G. real or molecular weight: rho holds that number.
void gas_units_constant(int q, int dens) {
    CalcBlock& cb = calc_block;
    const GasConstantRow* row = &gas_constants(dens);
    double N0 = q == kMass ? row->mass : row->volume;
    double ND2 = double(cb.ND) * cb.ND;
    double N = 0;
    switch (q) {
    case kMass: N = ND2 * std::sqrt(double(cb.NP) * cb.Nhw / cb.NT) / cb.Nq; break;
    case kActual: N = ND2 * std::sqrt(double(cb.Nhw) * cb.NT / cb.NP) / cb.Nq; break;
    default:
        N = ND2 * cb.NTb * std::sqrt(double(cb.NP) * cb.Nhw / cb.NT) / (double(cb.Nq) * cb.NPb);
        break;
    }
    N *= N0;
    cb.N = std::isfinite(N) ? stored(N) : 0.0f;
}

Column gas_column(int i, int q, int dens, bool goal_flow) {
    CalcBlock& cb = calc_block;
    double rho = cb.rho[i]; // S.G. or molecular weight
    double C = 0;
    if (rho > 0) {
        C = double(cb.N) * cb.K * double(cb.Deq) * cb.Deq;
        double Zb_root = dens == kDensSgReal ? std::sqrt(double(cb.Zb)) : 1.0;
        switch (q) {
        case kMass: C = C * std::sqrt(rho) * Zb_root; break;
        case kActual: C = C / std::sqrt(rho) / Zb_root; break;
        default: C = C * cb.Tba * cb.Zb / (double(cb.Pba) * std::sqrt(rho)) / Zb_root; break;
        }
    }
    if (!flow_constant(i, C)) return no_constant(rho, false);
    if (q == kStandard && cb.Pfa[i] == 0) return stopped(Column::Missing, "no flowing pressure");
    double given = goal_flow ? cb.hw[i] : cb.Q[i];
    if (given == 0) return stopped(Column::Missing, goal_flow ? "no DP" : "no flow");

    // P / (T Z) goes under the square root with the DP for mass and standard
    // volume, its inverse for actual volume; it must be a positive number.
    double TZ = double(cb.Tfa[i]) * cb.Zf[i];
    if (!(cb.Pfa[i] > 0)) return stopped(Column::Invalid, "the absolute pressure is 0 or less");
    if (!(TZ > 0)) return stopped(Column::Invalid, "the absolute temperature or Z is 0 or less");
    double state = cb.Pfa[i] / TZ;
    double flow_state = q == kActual ? 1 / state : state;
    if (!(std::isfinite(flow_state) && flow_state > 0)) return stopped(Column::Invalid, "no result from the inputs");

    if (!goal_flow) {
        auto dp = [&] { double r = double(cb.Q[i]) / cb.C[i]; return r * r / flow_state; };
        cb.hw[i] = stored(dp());
        if (!expansion_factor(i)) return Column::Invalid;
        cb.hw[i] = stored(dp());
        return finish(i, cb.hw[i], goal_flow);
    }
    if (cb.hw[i] < 0) return stopped(Column::Invalid, "a negative DP");
    if (!expansion_factor(i)) return Column::Invalid;
    return finish(i, double(cb.C[i]) * std::sqrt(double(cb.hw[i]) * flow_state), goal_flow);
}

bool gas_path() {
    return c_env[kEnvFluid] != 0 && c_env[kEnvDens] >= 2 && c_env[kEnvDens] <= 4;
}

// lbm/ft^3 of a gas given as S.G. or molecular weight G at the absolute
// pressure P (lbf/ft^2) and temperature T (degR): the mass-flow equation is the
// density path's with rho = (N0 / 6.30025)^2 G P / (Z T), times Zb for S.G. real.
double gas_density(int dens, double G, double P, double T, double Z) {
    double n = gas_constants(dens).mass / kAreaRoot2gc;
    double real = dens == kDensSgReal ? double(calc_block.Zb) : 1.0;
    return n * n * G * real * P / (Z * T);
}

// lbm per standard ft^3 of that gas: the ratio of the mass and standard-volume
// equations, (N0 mass / N0 volume) G Pb / (Zb Tb), without Zb for S.G. real.
double gas_base_density(int dens, double G) {
    const CalcBlock& cb = calc_block;
    const GasConstantRow& row = gas_constants(dens);
    double Zb = dens == kDensSgReal ? 1.0 : double(cb.Zb);
    return row.mass / row.volume * G * double(cb.Pba) * cb.NPb / (Zb * double(cb.Tba) * cb.NTb);
}

double finite_or_0(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

} // namespace

ColumnMass column_mass(int i) {
    const CalcBlock& cb = calc_block;
    const int q = c_env[kEnvQ] <= 2 ? c_env[kEnvQ] : 0;
    const int dens = c_env[kEnvDens];
    ColumnMass m;
    if (!(cb.rho[i] > 0 && cb.Q[i] > 0)) return m;
    double base = 0; // lbm per standard volume unit
    if (gas_path()) {
        m.rho = gas_density(dens, cb.rho[i], double(cb.Pfa[i]) * cb.NP, double(cb.Tfa[i]) * cb.NT,
                            cb.Zf[i]);
        base = gas_base_density(dens, cb.rho[i]);
    } else {
        m.rho = double(cb.rho[i]) * cb.Nrho;
        base = double(cb.rhob) * cb.Nrho;
    }
    m.rho = finite_or_0(m.rho);
    const double flow = double(cb.Q[i]) * cb.Nq; // lbm/s, ft^3/s or standard ft^3/s
    switch (q) {
    case kMass: m.mass = flow; break;
    case kActual: m.mass = flow * m.rho; break;
    default: m.mass = flow * base; break;
    }
    m.mass = finite_or_0(m.mass);
    if (m.rho == 0) m.mass = 0;
    return m;
}

double expansion_factor_at(int i, double hw) {
    return c_env[kEnvFluid] == 0 ? 1.0 : expansion_at(i, hw);
}

FlowResult compute_flow() {
    CalcBlock& cb = calc_block;
    FlowResult result;
    if (!gather_inputs()) {
        result.stop = kDuctWidthMessage;
        return result;
    }
    // A negative ID is no more a pipe than a zero one.
    if (!(cb.D > 0)) {
        message_box(kIdMessage, kMsgOkOnly);
        result.stop = kIdMessage;
        return result;
    }
    sensor_coefficients();
    g_k_before = cb.K;
    if (pipe_is_duct()) duct_k_correction();
    k_override();
    g_k_after = cb.K;

    const int fluid = c_env[kEnvFluid];
    const int q = c_env[kEnvQ] <= 2 ? c_env[kEnvQ] : 0;
    const bool goal_flow = c_env[kEnvGoal] == 1;
    const int dens = c_env[kEnvDens];
    Column* columns = result.columns;
    const bool gas = fluid != 0 && dens >= 2 && dens <= 4;
    if (gas) gas_units_constant(q, dens);
    else density_units_constant(q);
    for (int i = 0; i < 3; ++i) {
        g_why = nullptr;
        columns[i] = gas ? gas_column(i, q, dens, goal_flow) : density_column(i, q, goal_flow, fluid != 0);
        if (columns[i] != Column::Done) result.why[i] = g_why;
        if (columns[i] == Column::Invalid) (goal_flow ? cb.Q[i] : cb.hw[i]) = 0;
    }
    result.computed = true;
    result.goal_flow = goal_flow;
    return result;
}

std::string flow_stop_reason(const FlowResult& result) {
    if (!result.computed) return std::string(platform::trimmed(result.stop ? result.stop : "no flow calculation"));
    std::vector<std::string> why;
    for (int i = 0; i < 3; ++i) {
        if (result.columns[i] == Column::Done) return "";
        const std::string w = result.why[i] ? result.why[i] : "no result";
        if (std::find(why.begin(), why.end(), w) == why.end()) why.push_back(w);
    }
    std::string all;
    for (const std::string& w : why) all += (all.empty() ? "" : "; ") + w;
    return all;
}
