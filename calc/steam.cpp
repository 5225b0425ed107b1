// The steam state of a column: saturated or superheated, from whichever of
// pressure and temperature is given, and the entry screen's units around it.

#include "calc/steam.h"

#include <array>
#include <cmath>

#include "calc/steam_ifc67.h"

using namespace steam_ifc67;

namespace {

constexpr std::array<SteamCode, 8> codes = {
    STEAM_NOT_GIVEN,        STEAM_OUT_OF_RANGE,   STEAM_NOT_SATURATED, STEAM_LIQUID,
    STEAM_OUT_OF_SAT_RANGE, STEAM_NO_CONVERGENCE, STEAM_OUTSIDE_IF97,  WATER_IS_STEAM,
};

constexpr double kMaxPressure = 16000.0;     // psia, general range
constexpr double kMaxTemperature = 1600.0;   // °F, general range
constexpr double kSatLowT = 25.0;            // °F, saturation range; least superheated T
constexpr double kSatHighT = 705.5;          // °F, saturation range; liquid test limit
constexpr double kSatHighP = 3208.3;         // psia, saturation range
constexpr double kSatLineTolerance = 0.01;   // relative, both values given
constexpr double kRegion3SatT = 662.0;       // °F, saturated steam above this is sub-region 3
constexpr double kCriticalSliverT = 705.46;  // °F, saturated: no vapour root above this
constexpr double kBoundaryFromT = 462.0;     // °F, 662 − 200
constexpr double kNotGiven = 0.0000001;      // field values at or below this are not given

constexpr double kPsfPerPsi = 144.0;         // lbf/ft² per psi
constexpr double kKelvinAtZeroC = 273.15;    // K at 0 °C
constexpr double kRankinePerKelvin = 1.8;

} // namespace

const char* steam_message(int code) {
    for (const SteamCode& c : codes)
        if (c.code == code) return c.message;
    return nullptr;
}

double steam_volume(double& P, double& T, bool saturated, int region3_iterations) {
    if (P == 0 && T == 0) return STEAM_NOT_GIVEN.code;
    if (P == 0 || T == 0) saturated = true;
    if (P > kMaxPressure || T > kMaxTemperature || P < 0 || T < 0) return STEAM_OUT_OF_RANGE.code;

    if (saturated) {
        const bool t_ok = kSatLowT <= T && T <= kSatHighT;
        const bool p_ok = 0 <= P && P <= kSatHighP;
        if (P == 0) {
            if (!t_ok) return STEAM_OUT_OF_SAT_RANGE.code;
            P = sat_pressure(T);
        } else if (T == 0) {
            // Below the pressure at 25 °F the saturation temperature is out of range too.
            if (!p_ok || P < sat_pressure(kSatLowT)) return STEAM_OUT_OF_SAT_RANGE.code;
            const double Ts = sat_temperature(P);
            if (Ts == STEAM_NO_CONVERGENCE.code) return STEAM_NO_CONVERGENCE.code;
            T = Ts;
        } else {
            if (!t_ok || !p_ok) return STEAM_OUT_OF_SAT_RANGE.code;
            if (std::fabs(P - sat_pressure(T)) / P > kSatLineTolerance)
                return STEAM_NOT_SATURATED.code;
        }
        // The volume is taken on the saturation line at T, so a pressure just above the
        // critical one (saturation temperature held at 705.47 °F) gives the critical volume.
        const double Ps = sat_pressure(T); // psia
        if (T <= kRegion3SatT) return region2_volume(Ps, T);
        const double v = region3_volume(Ps, T, region3_iterations);
        // Just below the critical point the isotherm stays a little under the saturation
        // pressure on the vapour side, so there is no vapour root: the critical volume.
        if (v == STEAM_NO_CONVERGENCE.code && T >= kCriticalSliverT) return kVc;
        return v;
    }

    if (T < kSatLowT) return STEAM_OUT_OF_RANGE.code;
    if (T < kSatHighT && P > sat_pressure(T)) return STEAM_LIQUID.code;
    const double boundary = T >= kBoundaryFromT ? boundary_pressure(T) : kMaxPressure; // psia
    return P > boundary ? region3_volume(P, T, region3_iterations) : region2_volume(P, T);
}

double steam_pressure_in(double value, const SteamUnits& units) {
    if (value <= kNotGiven) return 0.0;
    if (units.gauge) value += units.atmosphere / units.pressure_factor;
    return value * units.pressure_factor / kPsfPerPsi;
}

double steam_pressure_out(double P, const SteamUnits& units) {
    double value = P * kPsfPerPsi / units.pressure_factor;
    if (units.gauge) value -= units.atmosphere / units.pressure_factor;
    return value;
}

namespace {
double temperature_scale(const SteamUnits& units) { return units.metric ? kRankinePerKelvin : 1.0; }
double temperature_zero(const SteamUnits& units) { return units.metric ? kKelvinAtZeroC : kRankine; }
} // namespace

double steam_temperature_in(double value, const SteamUnits& units) {
    if (value <= kNotGiven) return 0.0;
    if (units.relative_temperature) value += temperature_zero(units);
    return value * temperature_scale(units) - kRankine;
}

double steam_temperature_out(double T, const SteamUnits& units) {
    double value = (T + kRankine) / temperature_scale(units);
    if (units.relative_temperature) value -= temperature_zero(units);
    return value;
}

namespace {

// A column's state by one steam routine (P psia and T °F in/out, ft³/lb or a code out).
template <class Volume>
int column_by(Volume volume, const SteamColumn& in, const SteamUnits& units, SteamColumn& out) {
    double P = steam_pressure_in(in.pressure, units);       // psia
    double T = steam_temperature_in(in.temperature, units); // °F
    const double v = volume(P, T);                          // ft³/lb
    if (v <= 0) return static_cast<int>(v);
    out.pressure = steam_pressure_out(P, units);
    out.temperature = steam_temperature_out(T, units);
    out.density = 1.0 / v / units.density_factor;
    return 1;
}

} // namespace

int steam_column(const SteamColumn& in, bool saturated, const SteamUnits& units,
                 SteamColumn& out, int region3_iterations) {
    return column_by(
        [&](double& P, double& T) { return steam_volume(P, T, saturated, region3_iterations); },
        in, units, out);
}

int steam_column(SteamTables tables, const SteamColumn& in, bool saturated,
                 const SteamUnits& units, SteamColumn& out) {
    if (tables == SteamTables::IFC67) return steam_column(in, saturated, units, out);
    return column_by([&](double& P, double& T) { return steam_volume_if97(P, T, saturated); },
                     in, units, out);
}

int water_column(const SteamColumn& in, const SteamUnits& units, SteamColumn& out) {
    SteamColumn got{};
    const int r = column_by([](double& P, double& T) { return water_volume(P, T); }, in, units, got);
    if (r != 1) return r;
    out = in; // pressure and temperature stay as typed
    out.density = got.density;
    return 1;
}
