// IAPWS-IF97 region 3: the Helmholtz free energy explicit in density and
// temperature, and its inversion for the density at a pressure.

#include <array>
#include <cmath>

#include "calc/if97.h"
#include "calc/if97_terms.h"

namespace if97 {

namespace {

constexpr double n1 = 0.10658070028513e1; // the coefficient of ln δ, table 30

// Region 3, table 30, terms 2 to 40: I, J, n.
constexpr std::array<Term, 39> r3 = {{
    {0, 0, -0.15732845290239e2},  {0, 1, 0.20944396974307e2},   {0, 2, -0.76867707878716e1},
    {0, 7, 0.26185947787954e1},   {0, 10, -0.28080781148620e1}, {0, 12, 0.12053369696517e1},
    {0, 23, -0.84566812812502e-2}, {1, 2, -0.12654315477714e1}, {1, 6, -0.11524407806681e1},
    {1, 15, 0.88521043984318},    {1, 17, -0.64207765181607},   {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},    {2, 6, 0.48972281541877e1},   {2, 7, -0.30502617256965e1},
    {2, 22, 0.39420536879154e-1}, {2, 26, 0.12558408424308},    {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460e1},   {3, 4, -0.20189915023570e1},  {3, 16, -0.82147637173963e-2},
    {3, 26, -0.47596035734923},   {4, 0, 0.43984074473500e-1},  {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},     {4, 26, 0.70522450087967},    {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},    {5, 26, -0.50871062041158},   {6, 0, -0.22175400873096e-1},
    {6, 2, 0.94260751665092e-1},  {6, 26, 0.16436278447961},    {7, 2, -0.13503372241348e-1},
    {8, 26, -0.14834345352472e-1}, {9, 2, 0.57922953628084e-3}, {9, 26, 0.32308904703711e-2},
    {10, 0, 0.80964802996215e-4}, {10, 1, -0.16557679795037e-3}, {11, 26, -0.44923899061815e-4},
}};

// φ(δ, τ) = n1 ln δ + Σ n δ^I τ^J with its derivatives.
Sum phi(double delta, double tau) {
    Sum s = sum_terms(r3, delta, tau);
    s.f += n1 * std::log(delta);
    s.fx += n1 / delta;
    s.fxx -= n1 / (delta * delta);
    return s;
}

// Pressure (MPa) and dp/dδ at δ and τ along an isotherm at T.
struct Isotherm {
    double p, dp;
};

Isotherm isotherm(double delta, double T) {
    const Sum f = phi(delta, kTc / T);
    const double rt = kRhoc * kR * T / 1000.0; // MPa per unit of δ² φδ
    return {rt * delta * delta * f.fx, rt * (2.0 * delta * f.fx + delta * delta * f.fxx)};
}

constexpr double kDeltaLow = 0.15;  // ρ 48 kg/m³, below every region 3 state
constexpr double kDeltaHigh = 2.6;  // ρ 837 kg/m³, above every region 3 state
// δ steps of the scan: fine near the critical density below the critical
// temperature, where two roots of an isotherm may lie close; coarse elsewhere.
constexpr double kCoarseStep = 0.02, kFineStep = 0.002, kNearCritical = 0.35;
constexpr int kRefineSteps = 200;

} // namespace

State region3(double rho, double T) {
    const double delta = rho / kRhoc, tau = kTc / T;
    const Sum f = phi(delta, tau);
    State s{};
    s.T = T;
    s.v = 1.0 / rho;
    s.p = rho * kR * T * delta * f.fx / 1000.0;
    s.u = kR * T * tau * f.fy;
    s.s = kR * (tau * f.fy - f.f);
    s.h = kR * T * (tau * f.fy + delta * f.fx);
    const double a = delta * f.fx - delta * tau * f.fxy;
    const double b = 2.0 * delta * f.fx + delta * delta * f.fxx;
    s.cp = kR * (-tau * tau * f.fyy + a * a / b);
    s.w = std::sqrt(kR * 1000.0 * T * (b - a * a / (tau * tau * f.fyy)));
    return s;
}

double region3_density(double p, double T, Branch branch) {
    // The vapour root is the first crossing of the pressure coming up from low
    // density, the liquid root the first coming down from high density; above
    // the critical temperature there is only one.
    const bool up = branch == Branch::Vapour && T < kTc;
    double outer = up ? kDeltaLow : kDeltaHigh;
    double f_outer = isotherm(outer, T).p - p;
    if (up ? f_outer >= 0 : f_outer <= 0) return 0.0;
    double inner = outer;
    bool found = false;
    for (double d = outer; d > kDeltaLow - 1e-12 && d < kDeltaHigh + 1e-12;) {
        const bool close = T < kTc && std::fabs(d - 1.0) <= kNearCritical;
        const double step = close ? kFineStep : kCoarseStep;
        d += up ? step : -step;
        const Isotherm i = isotherm(d, T);
        if ((i.p - p) * f_outer <= 0) {
            inner = d;
            found = true;
            break;
        }
        // Coming up the vapour branch, a pressure that stops rising before it is
        // reached means the point has no vapour root (the spinodal lies below it).
        // Coming down, the equation's far reaches at high density may wander
        // above the liquid root; only the crossing counts there.
        if (up && i.dp <= 0) return 0.0;
        outer = d;
        f_outer = i.p - p;
    }
    if (!found) return 0.0;

    // Newton steps kept inside the bracket, halving it where a step leaves it.
    double lo = std::fmin(outer, inner), hi = std::fmax(outer, inner);
    double d = 0.5 * (lo + hi);
    for (int k = 0; k < kRefineSteps; ++k) {
        const Isotherm i = isotherm(d, T);
        const double e = i.p - p;
        if (e == 0) break;
        (e < 0 ? lo : hi) = d; // the pressure rises with δ inside the bracket
        double next = i.dp > 0 ? d - e / i.dp : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - d) <= 1e-14 * d;
        d = next;
        if (settled || hi - lo <= 1e-15 * d) break;
    }
    return d * kRhoc;
}

} // namespace if97
