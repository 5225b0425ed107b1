#include "calc/structural.h"

#include <array>
#include <cmath>

#include "calc/calc_block.h"
#include "calc/finite.h"
#include "calc/flange_rating.h"
#include "calc/numfield.h"
#include "calc/sensor_choice.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "screen/popups.h"

namespace {

constexpr double kEg = 10810480800.0; // psi in/s^2: E = 28,000,000 psi times g = 386.0886 in/s^2
constexpr double kTwoPi = 6.28318;
constexpr double kStrouhal = 0.4;
constexpr double kLiftConst = 771.7; // with E = 28,000,000 psi in the lift at resonance
constexpr double kE = 28000000.0;    // psi
constexpr double k2gc12 = 772.1772;  // 2 gc x 12
constexpr double kCl = 5.5;          // lift coefficient away from resonance
constexpr double kAirMw = 28.9625;
constexpr double kR = 1545.337; // ft lbf / (lbmol degR)
constexpr double kPi = 3.14159;
constexpr double kRankineOffset = 460;

struct Section {
    double I; // in^4, moment of inertia
    double Z; // in^3, section modulus
    double w; // lb/in, weight per length
    double d; // in, width
};
// By sensor size 05, 10, 15.
constexpr std::array<Section, 3> kSections{{
    {0.000542, 0.00323, 0.0241, 0.336},
    {0.00585, 0.01905, 0.0578, 0.614},
    {0.0404, 0.0774, 0.125, 1.043},
}};

struct Support {
    double lambda; // frequency factor
    double c;      // resonance lift factor
};
// By support kind: 0 cantilever, 1 supported at the far wall, 2 with an opposite support.
constexpr std::array<Support, 3> kSupports{{{3.52, 0.125}, {9.87, 0.013}, {15.4, 0.013}}};

int support_kind(SensorModel m) { return m == QF01 ? 0 : m == QF02 ? 2 : 1; }

// The beam between its supports, in.
struct Beam {
    double x1; // support point to the pipe's inner wall
    double x2; // support point to the far inner wall
    double a;  // support point to the pipe centre
    double D;  // inside diameter
    double P;  // load term of the beam with an opposite support, in^3
};

// The bending factor: stress = force x factor / Z for each support kind.
double bending(int kind, const Beam& b, double l) {
    switch (kind) {
    case 0: return (b.x1 + b.x2) / 2;
    case 1: return safe_div(b.D * b.a * b.a, 2 * l * l);
    default: return (b.x1 + b.x2) / 2 - safe_div(b.P, 8 * l * l);
    }
}

// Flowing density of the maximum column, lbm/ft^3, by the density kind.
double flowing_density(int dens) {
    const CalcBlock& cb = calc_block;
    double gas = double(cb.Tfa[0]) * kR * cb.NT * cb.Zf[0]; // ft lbf / lbmol
    double P = double(cb.Pfa[0]) * cb.NP;                   // lbf/ft^2
    switch (dens) {
    case 0:
    case 1: return double(cb.rho[0]) * cb.Nrho;
    case 2: return safe_div(double(cb.rho[0]) * kAirMw * P, gas);
    case 3: return safe_div(double(cb.rho[0]) * kAirMw * P * cb.Zb, gas * cb.Zbair);
    default: return safe_div(double(cb.rho[0]) * P, gas);
    }
}

// Base density, lbm/ft^3, for standard volume flows.
double base_density(int dens) {
    const CalcBlock& cb = calc_block;
    double gas = double(cb.Tba) * kR * cb.NTb; // ft lbf / lbmol, without Z
    double P = double(cb.Pba) * cb.NPb;        // lbf/ft^2
    switch (dens) {
    case 0:
    case 1: return double(cb.rhob) * cb.Nrho;
    case 2: return safe_div(double(cb.rho[0]) * kAirMw * P, gas * cb.Zb);
    case 3: return safe_div(double(cb.rho[0]) * kAirMw * P, gas * cb.Zbair);
    default: return safe_div(double(cb.rho[0]) * P, gas * cb.Zb);
    }
}

// Everything that follows from the sensor's size and support: without them no
// result of an earlier sensor may stand ("N/A" on every report).
void clear_sensor_results(struct_rec& r) {
    r.l = r.x = r.y = r.fn = r.Clr = r.sigma_r = 0;
    r.Vmax = r.Vr = r.Qmax = r.Qr = r.hmax = r.hwr = 0;
}

void stop_without_sensor(const char* message) {
    message_box(message, kMsgOkOnly);
    for (struct_rec& r : calc_block.struct_recs) clear_sensor_results(r);
}

// One record; false when a message ended the analysis.
bool analyse(struct_rec& r, int kind, SensorModel model, const Section& sec) {
    const CalcBlock& cb = calc_block;
    r.Cl = static_cast<float>(kCl);
    if (!support_lengths(r)) return stop_without_sensor(kNoSupportMessage), false;

    // Geometry in inches.
    const double in = double(cb.ND) * 12; // in per pipe length unit
    const double t_in = cb.t * in, D_in = cb.D * in;
    Beam b;
    b.x1 = r.x + t_in;
    b.x2 = b.x1 + D_in;
    b.a = r.x + (cb.D / 2.0 + cb.t) * in;
    b.D = D_in;
    b.P = 0;
    double l = r.x + t_in + D_in + (r.y != 0 ? t_in + r.y : 0);
    r.l = finite_result(l);
    l = r.l;

    const Support& s = kSupports[static_cast<std::size_t>(kind)];
    r.fn = finite_result(s.lambda * safe_sqrt(safe_div(kEg * sec.I, sec.w * l * l * l * l)) / kTwoPi);
    r.Vr = finite_result(r.fn * (sec.d / 12) / kStrouhal);
    r.Clr = finite_result(s.c * kLiftConst * l * l * l / (sec.I * kE) + kCl);

    const int dens = c_env[kEnvDens];
    if (cb.Tfa[0] == 0) return message_box(kNoTempMessage, kMsgOkOnly), false;
    if (cb.rho[0] == 0) return message_box(kNoDensityMessage, kMsgOkOnly), false;
    if (dens >= 2 && cb.Pfa[0] == 0) return message_box(kNoPressureMessage, kMsgOkOnly), false;

    const double rho = flowing_density(dens); // lbm/ft^3
    const double span = double(cb.D) * cb.ND; // ft
    const double x1 = b.x1, x2 = b.x2;
    b.P = 4 * l * (x1 * x1 + x1 * x2 + x2 * x2) - x1 * x1 * x1 - x1 * x2 * x2 - x1 * x1 * x2 -
          x2 * x2 * x2;
    const double arm = bending(kind, b, l); // in

    // Lift force and stress at resonance.
    const double Fr = r.Clr * rho * double(r.Vr) * r.Vr * span * sec.d / k2gc12; // lbf
    r.sigma_r = finite_result(safe_div(Fr * arm, sec.Z));
    r.sigma_max = flange_row_for(double(cb.Tfa[0]) * cb.NT - kRankineOffset).stress;

    // The force the allowable stress permits.
    double Fa = safe_div(r.sigma_max * sec.Z, arm); // lbf
    if (model == QA01) Fa /= 2;

    double Vmax = safe_sqrt(safe_div(Fa * k2gc12, kCl * rho * span * sec.d));
    const bool resonance = Vmax > r.Vr && r.sigma_r > r.sigma_max;
    if (resonance) Vmax = safe_sqrt(safe_div(Fa * k2gc12, r.Clr * rho * span * sec.d));
    r.Vmax = finite_result(Vmax);

    const double Cx = resonance ? double(r.Clr) : kCl;
    const double A = span * sec.d / 12; // ft^2, projected area
    const double K2 = double(cb.K) * cb.K;
    double hmax = safe_div(Fa, Cx * A * K2 * cb.Nhw);
    r.hwr = finite_result(safe_div(Fr, r.Clr * A * K2 * cb.Nhw));
    if (c_env[kEnvFluid] != 0 && cb.Yv[0] != 0) hmax = safe_div(hmax, cb.Yv[0]);
    r.hmax = finite_result(hmax);

    // Flows through the flow area, in the flow unit.
    const double ND = cb.ND, Deq = cb.Deq;
    const double T = ND * ND * Deq * Deq * kPi / 4; // ft^2
    switch (c_env[kEnvQ]) {
    case 0:
        r.Qmax = finite_result(safe_div(r.Vmax * rho * T, cb.Nq));
        r.Qr = finite_result(safe_div(r.Vr * rho * T, cb.Nq));
        break;
    case 1:
        r.Qmax = finite_result(safe_div(r.Vmax * T, cb.Nq));
        r.Qr = finite_result(safe_div(r.Vr * T, cb.Nq));
        break;
    default: {
        double rhob = base_density(dens);
        if (rhob == 0) return message_box(kNoBaseDensityMessage, kMsgOkOnly), false;
        r.Qmax = finite_result(safe_div(r.Vmax * rho * T, rhob * cb.Nq));
        r.Qr = finite_result(safe_div(r.Vr * rho * T, rhob * cb.Nq));
        break;
    }
    }
    return true;
}

} // namespace

void calc_structural() {
    CalcBlock& cb = calc_block;
    cb.struct_recs[1].Qmax = cb.struct_recs[1].hmax = 0;
    // No pipe: nothing to compute (a negative diameter is no pipe either).
    if (!(cb.D > 0)) return;
    int size = sensor_size_index();
    SensorModel model = sensor_model();
    if (!model_names_a_size(FC_EDITBASE[fc::Model].data)) return stop_without_sensor(kNoSizeMessage);
    if (size < 0 || size > 2) return stop_without_sensor(kNoSupportMessage);
    const Section& sec = kSections[static_cast<std::size_t>(size)];
    if (!analyse(cb.struct_recs[0], support_kind(model), model, sec)) return;
    if (is_hot_tap(model)) analyse(cb.struct_recs[1], 0, model, sec);
}
