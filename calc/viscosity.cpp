// IAPWS R12-08 viscosity of water and steam (μ = μ0 · μ1, with μ2 = 1 as its
// industrial use allows) and Sutherland's law for air.

#include "calc/viscosity.h"

#include <array>
#include <cmath>

namespace {

constexpr double kTstar = 647.096;  // K, reducing temperature
constexpr double kRhostar = 322.0;  // kg/m³, reducing density
constexpr double kMustar = 1.0e-6;  // Pa·s, reducing viscosity

// The dilute-gas term μ0, table 1: H0 to H3.
constexpr std::array<double, 4> H = {1.67752, 2.20462, 0.6366564, -0.241605};

// The residual term μ1, table 2: H_ij for i = 0..5 (rows) and j = 0..6.
constexpr std::array<std::array<double, 7>, 6> Hij = {{
    {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0.0, 0.0},
    {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0.0, 0.0, 0.0},
    {-1.08374, 1.88797, -7.72479e-1, 0.0, 0.0, 0.0, 0.0},
    {-2.89555e-1, 1.26613, -4.89837e-1, 0.0, 6.98452e-2, 0.0, -4.35673e-3},
    {0.0, 0.0, -2.57040e-1, 0.0, 0.0, 8.72102e-3, 0.0},
    {0.0, 1.20573e-1, 0.0, 0.0, 0.0, 0.0, -5.93264e-4},
}};

constexpr double kAirMu0 = 1.716e-5; // Pa·s at kAirT0
constexpr double kAirT0 = 273.15;    // K
constexpr double kAirS = 110.4;      // K, Sutherland constant

} // namespace

double water_viscosity(double rho, double T) {
    const double t = T / kTstar, d = rho / kRhostar;
    double den = 0;
    for (std::size_t i = 0; i < H.size(); ++i) den += H[i] / std::pow(t, static_cast<double>(i));
    const double mu0 = 100.0 * std::sqrt(t) / den;
    double sum = 0, ti = 1.0;
    for (const auto& row : Hij) {
        double dj = 1.0;
        for (double h : row) {
            sum += h * ti * dj;
            dj *= d - 1.0;
        }
        ti *= 1.0 / t - 1.0;
    }
    const double mu1 = std::exp(d * sum);
    return kMustar * mu0 * mu1;
}

double air_viscosity(double T) {
    return kAirMu0 * std::pow(T / kAirT0, 1.5) * (kAirT0 + kAirS) / (T + kAirS);
}
