// Steam and liquid water of the entry screen by IAPWS-IF97, in the steam
// routines' units (psia, °F, ft³/lb) and with their result codes.

#include <cmath>

#include "calc/if97.h"
#include "calc/steam.h"

namespace {

constexpr double kMPaPerPsi = 0.006894757293168361; // MPa per psi
constexpr double kRankine = 459.67;                 // °R at 0 °F
constexpr double kRankinePerKelvin = 1.8;
constexpr double kFt3LbPerM3Kg = 16.018463373960138; // ft³/lb per m³/kg

constexpr double kMaxPressure = 16000.0;   // psia, general range
constexpr double kMaxTemperature = 1600.0; // °F, general range
constexpr double kSatLowT = 25.0;          // °F, least superheated T (as IFC-67)
constexpr double kSatLineTolerance = 0.01; // relative, both values given

double mpa(double P) { return P * kMPaPerPsi; }
double psia(double p) { return p / kMPaPerPsi; }
double kelvin(double T) { return (T + kRankine) / kRankinePerKelvin; }
double fahrenheit(double T) { return T * kRankinePerKelvin - kRankine; }

// Saturated vapour at T (K), its pressure p (MPa): ft³/lb, or a code.
double saturated_vapour(double p, double T) {
    if (T <= if97::kT13) return if97::region2(p, T).v * kFt3LbPerM3Kg;
    const double rho = if97::region3_density(p, T, if97::Branch::Vapour);
    // Within a hair of the critical point the saturation pressure and the
    // vapour branch of region 3 part by less than their own accuracy.
    if (rho <= 0 && T > if97::kTc - 0.01) return kFt3LbPerM3Kg / if97::kRhoc;
    return rho > 0 ? kFt3LbPerM3Kg / rho : STEAM_NO_CONVERGENCE.code;
}

} // namespace

double steam_volume_if97(double& P, double& T, bool saturated) {
    if (P == 0 && T == 0) return STEAM_NOT_GIVEN.code;
    if (P == 0 || T == 0) saturated = true;
    if (P > kMaxPressure || T > kMaxTemperature || P < 0 || T < 0) return STEAM_OUT_OF_RANGE.code;

    if (saturated) {
        // The saturation line runs from 273.15 K (611.213 Pa) to the critical point.
        const double p_low = if97::psat(if97::kTmin); // MPa
        if (P == 0) {
            const double Tk = kelvin(T);
            if (T < kSatLowT || Tk > if97::kTc) return STEAM_OUT_OF_SAT_RANGE.code;
            if (Tk < if97::kTmin) return STEAM_OUTSIDE_IF97.code;
            P = psia(if97::psat(Tk));
            return saturated_vapour(mpa(P), Tk);
        }
        if (T == 0) {
            const double p = mpa(P);
            if (p > if97::kPc) return STEAM_OUT_OF_SAT_RANGE.code;
            if (p < p_low) return STEAM_OUTSIDE_IF97.code;
            const double Tk = if97::tsat(p);
            T = fahrenheit(Tk);
            return saturated_vapour(p, Tk);
        }
        const double Tk = kelvin(T), p = mpa(P);
        if (T < kSatLowT || Tk > if97::kTc || p > if97::kPc) return STEAM_OUT_OF_SAT_RANGE.code;
        if (Tk < if97::kTmin || p < p_low) return STEAM_OUTSIDE_IF97.code;
        const double ps = if97::psat(Tk); // MPa
        if (std::fabs(p - ps) / p > kSatLineTolerance) return STEAM_NOT_SATURATED.code;
        return saturated_vapour(ps, Tk);
    }

    if (T < kSatLowT) return STEAM_OUT_OF_RANGE.code;
    const double Tk = kelvin(T), p = mpa(P);
    if (Tk < if97::kTmin) return STEAM_OUTSIDE_IF97.code;
    if (Tk < if97::kTc && p > if97::psat(Tk)) return STEAM_LIQUID.code;
    if (if97::region_of(p, Tk) == 0) return STEAM_OUTSIDE_IF97.code;
    const double v = if97::specific_volume(p, Tk); // m³/kg
    return v > 0 ? v * kFt3LbPerM3Kg : STEAM_NO_CONVERGENCE.code;
}

double water_volume(double P, double T) {
    if (P <= 0 || T <= 0) return STEAM_NOT_GIVEN.code;
    if (P > kMaxPressure || T > kMaxTemperature) return STEAM_OUT_OF_RANGE.code;
    const double Tk = kelvin(T), p = mpa(P);
    if (Tk < if97::kTmin || p > if97::kPmax) return STEAM_OUTSIDE_IF97.code;
    // Liquid below the critical temperature and at or above the saturation pressure.
    if (Tk >= if97::kTc || p < if97::psat(Tk)) return WATER_IS_STEAM.code;
    const double v = if97::specific_volume(p, Tk); // m³/kg
    return v > 0 ? v * kFt3LbPerM3Kg : STEAM_NO_CONVERGENCE.code;
}
