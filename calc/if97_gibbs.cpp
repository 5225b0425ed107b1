// IAPWS-IF97 regions 1, 2 and 5: the Gibbs free energy explicit in pressure
// and temperature, with the coefficients of the release (R7-97(2012)).

#include <array>
#include <cmath>

#include "calc/if97.h"
#include "calc/if97_terms.h"

namespace if97 {

namespace {

// Region 1, table 2: I, J, n.
constexpr std::array<Term, 34> r1 = {{
    {0, -2, 0.14632971213167},     {0, -1, -0.84548187169114},    {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},    {0, 2, -0.95791963387872},     {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},  {0, 5, 0.81214629983568e-3},   {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3}, {1, -1, -0.18990068218419e-1}, {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},  {1, 3, -0.52838357969930e-4},  {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},  {2, 1, 0.47661393906987e-4},   {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15}, {3, -4, -0.31679644845054e-4}, {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},  {4, -5, -0.22425281908000e-5}, {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12}, {5, -8, -0.40516996860117e-6}, {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9}, {21, -29, -0.68762131295531e-18},
    {23, -31, 0.14478307828521e-19}, {29, -38, 0.26335781662795e-22},
    {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
}};

// Region 2, table 10: the ideal-gas part, J° and n°.
constexpr std::array<Term, 9> r2_ideal = {{
    {0, 0, -0.96927686500217e1}, {0, 1, 0.10086655968018e2},  {0, -5, -0.56087911283020e-2},
    {0, -4, 0.71452738081455e-1}, {0, -3, -0.40710498223928}, {0, -2, 0.14240819171444e1},
    {0, -1, -0.43839511319450e1}, {0, 2, -0.28408632460772},  {0, 3, 0.21268463753307e-1},
}};

// Region 2, table 11: the residual part, I, J, n.
constexpr std::array<Term, 43> r2_res = {{
    {1, 0, -0.17731742473213e-2},  {1, 1, -0.17834862292358e-1},  {1, 2, -0.45996013696365e-1},
    {1, 3, -0.57581259083432e-1},  {1, 6, -0.50325278727930e-1},  {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},  {2, 4, -0.39392777243355e-2},  {2, 7, -0.43797295650573e-1},
    {2, 36, -0.26674547914087e-4}, {3, 0, 0.20481737692309e-7},   {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},  {3, 6, -0.15033924542148e-2},  {3, 35, -0.40668253562649e-1},
    {4, 1, -0.78847309559367e-9},  {4, 2, 0.12790717852285e-7},   {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},   {6, 3, -0.16714766451061e-10}, {6, 16, -0.21171472321355e-2},
    {6, 35, -0.23895741934104e2},  {7, 0, -0.59059564324270e-17}, {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1}, {8, 8, 0.11256211360459e-10},  {8, 36, -0.82311340897998e1},
    {9, 13, 0.19809712802088e-7},  {10, 4, 0.10406965210174e-18}, {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10}, {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},   {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25}, {22, 53, 0.37826947613457e-5},
    {23, 39, -0.12768608934681e-14}, {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
}};

// Region 5, table 37: the ideal-gas part, J° and n°.
constexpr std::array<Term, 6> r5_ideal = {{
    {0, 0, -0.13179983674201e2}, {0, 1, 0.68540841634434e1},  {0, -3, -0.24805148933466e-1},
    {0, -2, 0.36901534980333},   {0, -1, -0.31161318213925e1}, {0, 2, -0.32961626538917},
}};

// Region 5, table 38: the residual part, I, J, n.
constexpr std::array<Term, 6> r5_res = {{
    {1, 1, 0.15736404855259e-2}, {1, 2, 0.90153761673944e-3},  {1, 3, -0.50270077677648e-2},
    {2, 3, 0.22440037409485e-5}, {2, 9, -0.41163275453471e-5}, {3, 7, 0.37919454822955e-7},
}};

// γ = ln π + γ°(τ) + γr(π, τ) of regions 2 and 5.
Gibbs ideal_plus_residual(std::span<const Term> ideal, std::span<const Term> res, double pi,
                          double tau, double tau_shift) {
    const Sum o = sum_terms(ideal, 1.0, tau);
    // Shifting τ by a constant leaves the τ-derivatives unchanged, so no chain factor is needed.
    // Region 2 stays above its shift of 0.5 up to 1073.15 K, where τ is 540 / 1073.15 = 0.503.
    const Sum r = sum_terms(res, pi, tau - tau_shift);
    // ln π contributes 1/π and −1/π² but nothing to the τ or mixed derivatives, so the mixed one
    // comes from the residual alone. π must be above 0.
    return {std::log(pi) + o.f + r.f, 1.0 / pi + r.fx,      o.fy + r.fy,
            -1.0 / (pi * pi) + r.fxx, o.fyy + r.fyy, r.fxy};
}

} // namespace

// Shared by regions 1, 2 and 5. The derivatives in g must be with respect to π and τ themselves,
// not a region's shifted arguments, and π and τ must come from the same p and T through that
// region's reducing values.
State state_of_gibbs(const Gibbs& g, double p, double T, double pi, double tau) {
    State s{};
    s.p = p;
    s.T = T;
    // The 1000 turns MPa into kPa, and kJ/kPa is m³. With the ideal-gas gp = 1/π, 1 MPa and 540 K
    // give 0.461526 · 540 / 1000 = 0.249 m³/kg.
    s.v = pi * g.gp * kR * T / (p * 1000.0);
    s.h = tau * g.gt * kR * T;
    // u = h − pv, where π·gp·R·T is pv in kJ/kg.
    s.u = kR * T * (tau * g.gt - pi * g.gp);
    s.s = kR * (tau * g.gt - g.g);
    // gtt is negative in a stable state, which makes cp positive.
    s.cp = -kR * tau * tau * g.gtt;
    const double a = g.gp - tau * g.gpt;
    // The 1000 turns kJ into J so that the root is in m/s. For an ideal gas the expression reduces
    // to the square root of (cp/cv)·R·T.
    s.w = std::sqrt(kR * 1000.0 * T * g.gp * g.gp / (a * a / (tau * tau * g.gtt) - g.gpp));
    return s;
}

State region1(double p, double T) {
    const double pi = p / 16.53, tau = 1386.0 / T; // reducing values 16.53 MPa, 1386 K
    // Both shifted arguments stay positive over the region: at 100 MPa π is 6.05 and x is 1.05; at
    // 623.15 K τ is 2.224 and y is 1.002. The second derivative fxx picks up the sign of −π twice
    // and so keeps its own, unlike fx and fxy.
    const Sum q = sum_terms(r1, 7.1 - pi, tau - 1.222);
    // x = 7.1 − π runs against π, so each π-derivative changes sign.
    return state_of_gibbs({q.f, -q.fx, q.fy, q.fxx, q.fyy, -q.fxy}, p, T, pi, tau);
}

State region2(double p, double T) {
    // With a reducing pressure of 1 MPa, π is p in number, and ln π vanishes at 1 MPa.
    const double pi = p / 1.0, tau = 540.0 / T; // reducing values 1 MPa, 540 K
    return state_of_gibbs(ideal_plus_residual(r2_ideal, r2_res, pi, tau, 0.5), p, T, pi, tau);
}

// Same assembly as region 2, but the residual takes τ unshifted.
State region5(double p, double T) {
    const double pi = p / 1.0, tau = 1000.0 / T; // reducing values 1 MPa, 1000 K
    return state_of_gibbs(ideal_plus_residual(r5_ideal, r5_res, pi, tau, 0.0), p, T, pi, tau);
}

} // namespace if97
