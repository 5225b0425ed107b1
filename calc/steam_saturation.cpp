// The IFC-67 saturation line (K-function), its inverse, and the boundary
// between sub-regions 2 and 3 (L-function).

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/steam.h"
#include "calc/steam_ifc67.h"

using namespace steam_ifc67;

namespace {

// IFC-67 K-function constants k1 to k9.
constexpr std::array<double, 9> k = {
    -7.691234564E+00, // k1
    -2.608023696E+01, // k2
    -1.681706546E+02, // k3
    6.423285504E+01,  // k4
    -1.189646225E+02, // k5
    4.167117320E+00,  // k6
    2.097506760E+01,  // k7
    1.000000000E+09,  // k8
    6.000000000E+00,  // k9
};

// IFC-67 L-function constants L0 to L2.
constexpr std::array<double, 3> L = {
    1.574373327E+01,  // L0
    -3.417061978E+01, // L1
    1.931380707E+01,  // L2
};

// Chebyshev series a0 to a11 of the reciprocal reduced saturation temperature.
constexpr std::array<double, 12> a = {
    1.52264682686,     -0.682309517937,    0.164114951728,    -0.00202321648831,
    -0.00192391110748, -0.000574549418696, 0.0000684115542402, 0.0000336500068426,
    -0.0000123422483951, 0.00000148265501702, -0.00000102116445578, -0.00000409080904092,
};

// The first guess of the saturation temperature (°F) at P (psia).
double sat_temperature_estimate(double P) {
    const double u = (std::pow(std::log(3529.058235 / P), 0.4) - 1.48047125) / -1.089944005;
    double t_prev = 1.0, t_now = u;
    double S = a[0] * t_prev + a[1] * t_now;
    for (std::size_t n = 2; n < a.size(); ++n) {
        const double t_next = 2.0 * u * t_now - t_prev;
        S += a[n] * t_next;
        t_prev = t_now;
        t_now = t_next;
    }
    return std::min(kTc / S - kRankine, kTcF);
}

} // namespace

double sat_pressure(double T, double* dPdT) {
    const double th = theta(T);
    const double tau = 1.0 - th;
    const double N = tau * (k[0] + tau * (k[1] + tau * (k[2] + tau * (k[3] + tau * k[4]))));
    const double D = 1.0 + tau * (k[5] + tau * k[6]);
    const double E = k[7] * tau * tau + k[8];
    const double P = kPc * std::exp(N / (th * D) - tau / E);
    if (dPdT != nullptr) {
        const double dN = k[0] + tau * (2 * k[1] + tau * (3 * k[2] + tau * (4 * k[3] + tau * 5 * k[4])));
        const double dD = k[5] + 2.0 * k[6] * tau;
        const double thD = th * D;
        const double dlnb = -(dN * thD + N * D - N * th * dD) / (thD * thD) +
                            (k[8] - k[7] * tau * tau) / (E * E);
        *dPdT = P * dlnb / kTc; // psia/°F
    }
    return P;
}

double boundary_pressure(double T) {
    const double th = theta(T);
    return kPc * (L[0] + th * (L[1] + th * L[2]));
}

double sat_temperature(double P, int max_steps) {
    const double tolerance = P < 1.0 ? 1e-8 : 1e-8 * P; // psia
    if (beta(P) > 0.99999999) return kTcF;
    double T = sat_temperature_estimate(P); // °F
    double d = 1.0;                         // damping
    double m = 0.01;                        // °F, step cap below the critical temperature
    for (int step = 0; step < max_steps; ++step) {
        T = std::max(T, 25.0);
        double dPs = 0.0;
        const double e = P - sat_pressure(T, &dPs); // psia
        T += d * e / dPs;
        d *= 0.99;
        if (T > kTcF) {
            m = std::min(m, std::fabs(d * e / dPs)) * 0.9;
            T = kTcF - m;
            d *= 0.9;
        }
        if (std::fabs(e) <= tolerance) return T;
    }
    return STEAM_NO_CONVERGENCE.code;
}
