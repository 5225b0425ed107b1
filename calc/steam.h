#pragma once
// Steam properties by the 1967 IFC Formulation for Industrial Use (IFC-67):
// the saturation line, the sub-region 2/3 boundary, superheated steam
// (sub-region 2) and the critical region (sub-region 3). Units throughout:
// pressure psia, temperature °F, specific volume ft³/lb, all in double.
// The routines are pure; failures are result codes, never message boxes.
// The same state by IAPWS-IF97 (calc/if97.h), when the application chooses it,
// and liquid water, which IFC-67 here does not cover, by IAPWS-IF97 always.

#include "model/fluid_props.h"

// A result code of the steam routines and the message box text the caller shows.
struct SteamCode {
    int code;
    const char* message;
};

inline constexpr SteamCode STEAM_NOT_GIVEN{-1, "   Temperature and Pressure not given   "};
inline constexpr SteamCode STEAM_OUT_OF_RANGE{
    -2, "   Temperature and/or Pressure out of calculation range  "};
inline constexpr SteamCode STEAM_NOT_SATURATED{
    -3, "   Temperature/Pressure point not on saturation line   "};
inline constexpr SteamCode STEAM_LIQUID{-4, "   Temperature/Pressure point in liquid phase   "};
inline constexpr SteamCode STEAM_OUT_OF_SAT_RANGE{
    -5, "   Temperature and/or Pressure out of saturated calculation range  "};
inline constexpr SteamCode STEAM_NO_CONVERGENCE{-6, "   Failed to converge  "};
// IAPWS-IF97 only: a point the formulation does not cover (below 32 °F, above
// 100 MPa, or above 50 MPa beyond 1073.15 K).
inline constexpr SteamCode STEAM_OUTSIDE_IF97{
    -7, "   Temperature and/or Pressure outside IAPWS-IF97 range  "};
// Liquid water whose point is steam.
inline constexpr SteamCode WATER_IS_STEAM{-8, "   Temperature/Pressure point in steam phase   "};

// Shown by the F4 density action when the fluid type is not Steam.
inline constexpr const char* STEAM_NOT_SELECTED_TEXT = "   Steam is not selected as fluid type   ";

// The message of a code −1…−8; null for any other value (nothing is shown).
const char* steam_message(int code);

inline constexpr int kRegion3Iterations = 100; // sub-region 3 volume iteration limit
inline constexpr int kSatTemperatureSteps = 28; // Newton steps of the saturation temperature

// Specific volume (ft³/lb) of steam at P (psia) and T (°F), or a code −1…−6.
// A value of 0 means "not given"; then, or when saturated is set, the state is
// on the saturation line and the missing value is written back (P or T).
double steam_volume(double& P, double& T, bool saturated,
                    int region3_iterations = kRegion3Iterations);

// Saturation pressure (psia) at T (°F); with dPdT, also dP/dT (psia/°F) there.
double sat_pressure(double T, double* dPdT = nullptr);

// Pressure (psia) on the boundary between sub-regions 2 and 3 at T (°F).
double boundary_pressure(double T);

// Saturation temperature (°F) at P (psia), at most 705.47 °F; −6 when the
// Newton refinement does not settle within max_steps.
double sat_temperature(double P, int max_steps = kSatTemperatureSteps);

// Specific volume (ft³/lb) in sub-region 2 at P (psia) and T (°F).
double region2_volume(double P, double T);

// Pressure (psia) in sub-region 3 at specific volume v (ft³/lb) and T (°F).
double region3_pressure(double v, double T);

// Specific volume (ft³/lb) in sub-region 3 at P (psia) and T (°F), or −6 when
// no volume within its bounds gives P in max_iterations.
double region3_volume(double P, double T, int max_iterations = kRegion3Iterations);

// Specific volume (ft³/lb) of steam at P (psia) and T (°F) by IAPWS-IF97, or
// a code −1…−7, with the missing value of saturated steam written back as
// steam_volume does.
double steam_volume_if97(double& P, double& T, bool saturated);

// Specific volume (ft³/lb) of liquid water at P (psia) and T (°F) by
// IAPWS-IF97, or −1 (either not given), −2, −7 or −8 (the point is steam).
double water_volume(double P, double T);

// --- The entry screen's side: one column's values in the units shown -------

// How a column's pressure, temperature and density are shown.
struct SteamUnits {
    double pressure_factor;    // lbf/ft² per pressure unit
    bool gauge;                // pressure shown as gauge (else absolute)
    double atmosphere;         // lbf/ft², atmospheric pressure (value × its unit factor)
    bool relative_temperature; // °F or °C (else °R or K)
    bool metric;               // base units Metric (°C/K), else US (°F/°R)
    double density_factor;     // lb/ft³ per density unit
};

// A column's values as typed (0 or less = not given) and as to be written back.
struct SteamColumn {
    double pressure;    // in the pressure unit, gauge or absolute as shown
    double temperature; // in the temperature unit shown
    double density;     // in the density unit shown; only on the way back
};

// Pressure (psia) from a pressure field's value; 0 when not given.
double steam_pressure_in(double value, const SteamUnits& units);
// A pressure field's value from pressure (psia).
double steam_pressure_out(double P, const SteamUnits& units);
// Temperature (°F) from a temperature field's value; 0 when not given.
double steam_temperature_in(double value, const SteamUnits& units);
// A temperature field's value from temperature (°F).
double steam_temperature_out(double T, const SteamUnits& units);

// The steam state of one column: 1 with pressure, temperature and density
// to write back into out, or a code −1…−6 with out unchanged.
int steam_column(const SteamColumn& in, bool saturated, const SteamUnits& units,
                 SteamColumn& out, int region3_iterations = kRegion3Iterations);
// The same by either formulation.
int steam_column(SteamTables tables, const SteamColumn& in, bool saturated,
                 const SteamUnits& units, SteamColumn& out);
// Liquid water: 1 with the density to write back in out.density (pressure and
// temperature as given), or a code of water_volume with out unchanged.
int water_column(const SteamColumn& in, const SteamUnits& units, SteamColumn& out);
