// IFC-67 sub-region 2: superheated steam, volume explicit in pressure and temperature.

#include <array>
#include <cmath>

#include "calc/steam.h"
#include "calc/steam_ifc67.h"

using namespace steam_ifc67;

namespace {

struct BRow {
    int mu, nu;
    double B;
    int z; // exponent of X
};

// IFC-67 sub-region 2 coefficients B11 to B82 with exponents z.
constexpr std::array<BRow, 18> B = {{
    {1, 1, 6.670375918E-02, 13},
    {1, 2, 1.388983801E+00, 3},
    {2, 1, 8.390104328E-02, 18},
    {2, 2, 2.614670893E-02, 2},
    {2, 3, -3.373439453E-02, 1},
    {3, 1, 4.520918904E-01, 18},
    {3, 2, 1.069036614E-01, 10},
    {4, 1, -5.975336707E-01, 25},
    {4, 2, -8.847535804E-02, 14},
    {5, 1, 5.958051609E-01, 32},
    {5, 2, -5.159303373E-01, 28},
    {5, 3, 2.075021122E-01, 24},
    {6, 1, 1.190610271E-01, 12},
    {6, 2, -9.867174132E-02, 11},
    {7, 1, 1.683998803E-01, 24},
    {7, 2, -5.809438001E-02, 18},
    {8, 1, 6.552390126E-03, 24},
    {8, 2, 5.710218649E-04, 14},
}};

struct bRow {
    int mu, lambda;
    double b;
    int x; // exponent of X
};

// IFC-67 sub-region 2 denominator coefficients b61 to b82 with exponents x.
constexpr std::array<bRow, 4> bb = {{
    {6, 1, 4.006073948E-01, 14},
    {7, 1, 8.636081627E-02, 19},
    {8, 1, -8.532322921E-01, 54},
    {8, 2, 3.460208861E-01, 27},
}};

// IFC-67 sub-region 2 coefficients B90 to B96 of X^ν.
constexpr std::array<double, 7> B9 = {
    1.936587558E+02, -1.388522425E+03, 4.126607219E+03, -6.508211677E+03,
    5.745984054E+03, -2.693088365E+03, 5.235718623E+02,
};

constexpr double b = 7.633333333E-01;  // X = exp(b (1 − θ))
constexpr double I1 = 4.260321147626083; // R Tc / (Pc vc), IFC-67 gas constant

} // namespace

double region2_volume(double P, double T) {
    const double th = theta(T);
    const double bt = beta(P);
    const double X = std::exp(b * (1.0 - th));

    // Σν Bμν X^zμν and Σλ bμλ X^xμλ for each μ.
    std::array<double, 9> S{}, s{};
    for (const BRow& r : B) S[r.mu] += r.B * std::pow(X, r.z);
    for (const bRow& r : bb) s[r.mu] += r.b * std::pow(X, r.x);

    double chi = I1 * th / bt;
    for (int mu = 1; mu <= 5; ++mu) chi -= mu * std::pow(bt, mu - 1) * S[mu];
    // (μ−2) β^(1−μ) S / (β^(2−μ) + s)², written so that low pressures build no large powers.
    for (int mu = 6; mu <= 8; ++mu) {
        const double q = 1.0 + s[mu] * std::pow(bt, mu - 2);
        chi -= (mu - 2) * std::pow(bt, mu - 3) * S[mu] / (q * q);
    }
    const double ratio = bt / beta(boundary_pressure(T)); // β / βL
    if (std::fabs(ratio) > 0.000158489) {
        double sum = 0.0;
        for (std::size_t nu = B9.size(); nu-- > 0;) sum = sum * X + B9[nu];
        chi += 11.0 * std::pow(ratio, 10) * sum;
    }
    return chi * kVc;
}
