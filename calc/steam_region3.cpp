// IFC-67 sub-region 3: the critical region, pressure explicit in volume and
// temperature (from the Helmholtz function ψ3), and its inversion by iteration.

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/steam.h"
#include "calc/steam_ifc67.h"

using namespace steam_ifc67;

namespace {

struct CRow {
    int mu, nu;
    double C;
};

// IFC-67 sub-region 3 coefficients C01 to C3,10. In row μ,
// Cμ1 multiplies χ, Cμν multiplies χ^(1−ν) for ν = 2..nμ and the last, Cμ,(nμ+1), ln χ.
constexpr std::array<int, 4> n_mu = {11, 6, 7, 9};
constexpr std::array<CRow, 37> C = {{
    {0, 1, -1.722604200E-02}, {0, 2, -7.771750390E+00}, {0, 3, 4.204607520E+00},
    {0, 4, -2.768070380E+00}, {0, 5, 2.104197070E+00},  {0, 6, -1.146495880E+00},
    {0, 7, 2.231380850E-01},  {0, 8, 1.162503630E-01},  {0, 9, -8.209005440E-02},
    {0, 10, 1.941292390E-02}, {0, 11, -1.694705760E-03}, {0, 12, -4.311577033E+00},
    {1, 1, 7.086360850E-01},  {1, 2, 1.236794550E+01},  {1, 3, -1.203890040E+01},
    {1, 4, 5.404374220E+00},  {1, 5, -9.938650430E-01}, {1, 6, 6.275231820E-02},
    {1, 7, -7.747430160E+00},
    {2, 1, -4.298850920E+00}, {2, 2, 4.314305380E+01},  {2, 3, -1.416193130E+01},
    {2, 4, 4.041724590E+00},  {2, 5, 1.555463260E+00},  {2, 6, -1.665689350E+00},
    {2, 7, 3.248811580E-01},  {2, 8, 2.936553250E+01},
    {3, 1, 7.948418420E-06},  {3, 2, 8.088597470E+01},  {3, 3, -8.361533800E+01},
    {3, 4, 3.586365170E+01},  {3, 5, 7.518959540E+00},  {3, 6, -1.261606400E+01},
    {3, 7, 1.097174620E+00},  {3, 8, 2.121454920E+00},  {3, 9, -5.465295660E-01},
    {3, 10, 8.328754130E+00},
}};
static_assert(C.size() == 12 + 7 + 8 + 10);

constexpr double C41 = -5.090739850E-04; // (θ−1) θ^-23 χ^-5

// IFC-67 sub-region 3 coefficients C60 to C64 of χ^6 θ^-(ν+2).
constexpr std::array<double, 5> C6 = {
    5.528935335E-02, -2.336365955E-01, 3.697071420E-01, -2.596415470E-01, 6.828087013E-02,
};

// IFC-67 sub-region 4 terms D30 to D34 and D40 to D44 of y^3 χ^-ν and y^4 χ^-ν;
// D50 drops out of the pressure.
constexpr std::array<double, 5> D3 = {
    -1.717616747E+00, 3.526389875E+00, -2.690899373E+00, 9.070982605E-01, -1.138791156E-01,
};
constexpr std::array<double, 5> D4 = {
    1.301023613E+00, -2.642777743E+00, 1.996765362E+00, -6.661557013E-01, 8.270860589E-02,
};
constexpr double D51 = -1.236521258E-03; // y^32 χ
constexpr double D52 = 1.155018309E-03;  // y^32 χ²

constexpr double one_minus_theta1 = 0.03730882125753135; // 1 − θ1, θ1 at 662 °F

constexpr double kLowerVolume = 0.0207; // ft³/lb, least sub-region 3 volume sought
constexpr double kUpperVolume = 0.143;  // ft³/lb, greatest sub-region 3 volume sought
constexpr double kPressureTolerance = 0.00000001; // psia

} // namespace

double region3_pressure(double v, double T) {
    const double th = theta(T);
    const double chi = v / kVc;
    const double dth = th - 1.0;

    double bt = 0.0;
    double row_power = 1.0; // (θ − 1)^μ
    int row = 0;
    double R = 0.0;
    for (const CRow& r : C) {
        if (r.mu != row) {
            bt -= row_power * R;
            row_power *= dth;
            row = r.mu;
            R = 0.0;
        }
        if (r.nu == 1)
            R += r.C;
        else if (r.nu == n_mu[static_cast<std::size_t>(r.mu)] + 1)
            R += r.C / chi;
        else
            R -= (r.nu - 1) * r.C * std::pow(chi, -r.nu);
    }
    bt -= row_power * R;

    bt += 5.0 * C41 * dth * std::pow(th, -23) * std::pow(chi, -6);
    double sum6 = 0.0;
    for (std::size_t nu = 0; nu < C6.size(); ++nu)
        sum6 += C6[nu] * std::pow(th, -static_cast<double>(nu + 2));
    bt -= 6.0 * std::pow(chi, 5) * sum6;

    // The sub-region 4 terms only apply below the critical temperature and volume.
    if (th < 1.0 && chi < 1.0) {
        const double y = (1.0 - th) / one_minus_theta1;
        double s3 = 0.0, s4 = 0.0;
        for (std::size_t nu = 1; nu < D3.size(); ++nu) {
            const double w = static_cast<double>(nu) * std::pow(chi, -static_cast<double>(nu + 1));
            s3 += D3[nu] * w;
            s4 += D4[nu] * w;
        }
        bt += std::pow(y, 3) * s3 + std::pow(y, 4) * s4 - std::pow(y, 32) * (D51 + 2.0 * D52 * chi);
    }
    return kPc * bt;
}

// Inverts region3_pressure along the isotherm. Pressure falls as volume grows
// on the branch sought, so every residual narrows a bracket [lo, hi] around the
// answer; a secant step (or, while the residual keeps its sign and shrinks
// slowly, a growing relative step) is taken when it stays inside the bracket,
// bisection otherwise. The bracket must also halve every few iterations, so the
// search cannot stall near the critical point, where the isotherm is flat.
double region3_volume(double P, double T, int max_iterations) {
    double lower = kLowerVolume; // ft³/lb
    // Near or above the saturation pressure, keep to the vapour side of the critical volume.
    if (T < 705.5 && (sat_pressure(T) - P) / P < 0.01) lower = kVc * std::pow(kTcF / T, 2);
    if (P == kPc && T == kTcF) return kVc;

    double lo = lower, hi = kUpperVolume;                      // ft³/lb
    double v = std::clamp(0.3 * (T + kRankine) / P, lo, hi);   // ft³/lb
    double k = 0.25;                                           // relative step factor
    double v_prev = 0.0, Pv_prev = 0.0, e_prev = 0.0;          // ft³/lb, psia, psia
    double width_checked = hi - lo;                            // ft³/lb
    constexpr int kHalvingEvery = 5;

    for (int i = 0; i < max_iterations; ++i) {
        const double Pv = region3_pressure(v, T);
        const double e = Pv - P; // psia
        if (std::fabs(e) <= kPressureTolerance) return v;
        if (e > 0)
            lo = v;
        else
            hi = v;

        double step; // ft³/lb
        if (i == 0) {
            step = k * v * e / P;
        } else if ((e > 0) == (e_prev > 0) && std::fabs(e) > 0.3 * std::fabs(e_prev)) {
            k *= 1.5;
            step = k * v * e / P;
        } else {
            k *= 0.67;
            step = -e * (v - v_prev) / (Pv - Pv_prev);
        }
        double next = v + step;
        bool bisect = !std::isfinite(next) || next <= lo || next >= hi;
        if ((i + 1) % kHalvingEvery == 0) {
            if (hi - lo > 0.5 * width_checked) bisect = true;
            width_checked = hi - lo;
        }
        if (bisect) next = 0.5 * (lo + hi);

        v_prev = v;
        Pv_prev = Pv;
        e_prev = e;
        v = next;
    }
    return STEAM_NO_CONVERGENCE.code;
}
