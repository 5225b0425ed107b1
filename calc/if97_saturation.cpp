// IAPWS-IF97 region 4 (the saturation line), the boundary between regions 2
// and 3, and which region a point belongs to.

#include <array>
#include <cmath>

#include "calc/if97.h"

namespace if97 {

namespace {

// Region 4, table 34: n1 to n10.
constexpr std::array<double, 10> n = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
    -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
    -0.23855557567849,   0.65017534844798e3,
};

// The 2/3 boundary, table 1: n1 to n5.
constexpr std::array<double, 5> b = {
    0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
    0.57254459862746e3, 0.13918839778870e2,
};

} // namespace

double psat(double T) {
    // The pole at n[9], 650.175 K, lies above the critical temperature, so no valid T reaches it.
    const double th = T + n[8] / (T - n[9]);
    const double A = th * th + n[0] * th + n[1];
    const double B = n[2] * th * th + n[3] * th + n[4];
    const double C = n[5] * th * th + n[6] * th + n[7];
    return std::pow(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C)), 4);
}

// Solves the same equation as psat for th (here D), with p^0.25 known.
double tsat(double p) {
    const double be = std::pow(p, 0.25);
    const double E = be * be + n[2] * be + n[5];
    const double F = n[0] * be * be + n[3] * be + n[6];
    const double G = n[1] * be * be + n[4] * be + n[7];
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    // Undoes th = T + n[8] / (T − n[9]), a quadratic in T; the minus sign picks the root below
    // n[9].
    return (n[9] + D - std::sqrt((n[9] + D) * (n[9] + D) - 4.0 * (n[8] + n[9] * D))) / 2.0;
}

double b23_pressure(double T) { return b[0] + b[1] * T + b[2] * T * T; }

// Takes the upper root of the parabola; p below b[4], about 13.92 MPa, gives NaN.
double b23_temperature(double p) { return b[3] + std::sqrt((p - b[4]) / b[2]); }

int region_of(double p, double T) {
    // The negated comparisons also send a NaN p or T to 0.
    if (!(p > 0) || !(T >= kTmin) || T > kTmax) return 0;
    // Tested before kPmax because region 5 ends at 50 MPa: 60 MPa is region 2 at 1000 K but 0 at
    // 1100 K.
    if (T > kT25) return p <= kP5max ? 5 : 0;
    if (p > kPmax) return 0;
    if (T <= kT13) return p >= psat(T) ? 1 : 2;
    if (T <= kT23max && p > b23_pressure(T)) return 3;
    return 2;
}

double specific_volume(double p, double T) {
    switch (region_of(p, T)) {
    case 1: return region1(p, T).v;
    case 2: return region2(p, T).v;
    case 5: return region5(p, T).v;
    case 3: {
        // psat is evaluated only below kTc, where it holds.
        const Branch branch = T < kTc && p < psat(T) ? Branch::Vapour : Branch::Liquid;
        const double rho = region3_density(p, T, branch);
        // A density of 0 means no root was found and is passed on as volume 0, not divided by.
        return rho > 0 ? 1.0 / rho : 0.0;
    }
    default: return 0.0;
    }
}

} // namespace if97
