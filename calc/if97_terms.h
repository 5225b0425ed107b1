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

// x and y are never 0 in a region's range, so the lower powers follow from
// x^I and y^J by division (two powers a term, not six).
inline Sum sum_terms(std::span<const Term> terms, double x, double y) {
    Sum s;
    const double rx = 1.0 / x, ry = 1.0 / y;
    for (const Term& t : terms) {
        const double xi = std::pow(x, t.I), yj = std::pow(y, t.J);
        const double term = t.n * xi * yj;
        const double dx = t.I * rx, dy = t.J * ry; // d ln by x and by y
        s.f += term;
        s.fx += term * dx;
        s.fy += term * dy;
        s.fxx += term * t.I * (t.I - 1) * rx * rx;
        s.fyy += term * t.J * (t.J - 1) * ry * ry;
        s.fxy += term * dx * dy;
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
