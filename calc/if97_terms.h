#pragma once
// A sum of terms n·x^I·y^J with its first and second derivatives, the form of
// every IAPWS-IF97 fundamental equation (shared by the region files only).

#include <cmath>
#include <span>

#include "calc/if97.h"

namespace if97 {

struct Term {
    int I;
    int J;
    double n;
};

// The sum and its derivatives by x and y at one point.
struct Sum {
    double f = 0, fx = 0, fy = 0, fxx = 0, fyy = 0, fxy = 0;
};

inline Sum sum_terms(std::span<const Term> terms, double x, double y) {
    Sum s;
    for (const Term& t : terms) {
        const double xi = std::pow(x, t.I), yj = std::pow(y, t.J);
        const double xi1 = t.I == 0 ? 0.0 : t.I * std::pow(x, t.I - 1);
        const double xi2 = t.I < 2 ? 0.0 : t.I * (t.I - 1) * std::pow(x, t.I - 2);
        const double yj1 = t.J == 0 ? 0.0 : t.J * std::pow(y, t.J - 1);
        const double yj2 = t.J == 0 || t.J == 1 ? 0.0 : t.J * (t.J - 1) * std::pow(y, t.J - 2);
        s.f += t.n * xi * yj;
        s.fx += t.n * xi1 * yj;
        s.fy += t.n * xi * yj1;
        s.fxx += t.n * xi2 * yj;
        s.fyy += t.n * xi * yj2;
        s.fxy += t.n * xi1 * yj1;
    }
    return s;
}

// The state of a specific Gibbs free energy γ(π, τ) = g/(RT) with its
// derivatives by π and τ, at p (MPa) and T (K).
struct Gibbs {
    double g, gp, gt, gpp, gtt, gpt;
};

State state_of_gibbs(const Gibbs& g, double p, double T, double pi, double tau);

} // namespace if97
