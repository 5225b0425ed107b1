#pragma once
// Water and steam by the IAPWS Industrial Formulation 1997 (IAPWS-IF97):
// region 1 (liquid), 2 (vapour), 3 (the critical region), 4 (the saturation
// line), 5 (high-temperature steam) and the boundary between regions 2 and 3.
// Units throughout: pressure MPa, temperature K, specific volume m³/kg,
// density kg/m³, energies kJ/kg, entropy and heat capacity kJ/(kg·K),
// speed of sound m/s. Pure functions; a point outside a region's validity is
// the caller's to avoid (if97_region says where a point belongs).

namespace if97 {

inline constexpr double kR = 0.461526;    // kJ/(kg·K), specific gas constant
inline constexpr double kTc = 647.096;    // K, critical temperature
inline constexpr double kPc = 22.064;     // MPa, critical pressure
inline constexpr double kRhoc = 322.0;    // kg/m³, critical density
inline constexpr double kTmin = 273.15;   // K, lowest temperature of the formulation
inline constexpr double kT13 = 623.15;    // K, regions 1 and 3 meet, as 2 and 3 begin to
inline constexpr double kT23max = 863.15; // K, the 2/3 boundary ends at 100 MPa
inline constexpr double kT25 = 1073.15;   // K, regions 2 and 5 meet
inline constexpr double kTmax = 2273.15;  // K, highest temperature of region 5
inline constexpr double kPmax = 100.0;    // MPa, highest pressure of regions 1 to 3
inline constexpr double kP5max = 50.0;    // MPa, highest pressure of region 5

// The properties of one state.
struct State {
    double p;  // MPa
    double T;  // K
    double v;  // m³/kg
    double h;  // kJ/kg
    double u;  // kJ/kg
    double s;  // kJ/(kg·K)
    double cp; // kJ/(kg·K)
    double w;  // m/s
};

State region1(double p, double T);
State region2(double p, double T);
State region5(double p, double T);
// Region 3 is explicit in density: the state at rho (kg/m³) and T.
State region3(double rho, double T);

// Saturation pressure (MPa) at T, 273.15 K to 647.096 K.
double psat(double T);
// Saturation temperature (K) at p, 611.213 Pa to 22.064 MPa.
double tsat(double p);
// The boundary between regions 2 and 3: pressure (MPa) at T, 623.15 K to
// 863.15 K, and its inverse.
double b23_pressure(double T);
double b23_temperature(double p);

// The branch of region 3 wanted below the critical temperature, where an
// isotherm crosses a pressure up to three times.
enum class Branch { Liquid, Vapour };

// Density (kg/m³) in region 3 at p and T on the branch (either, above the
// critical temperature); 0 when no density on that branch gives p.
double region3_density(double p, double T, Branch branch);

// The region of a point: 1, 2, 3 or 5; 0 outside the formulation's range.
// A point exactly on the saturation line below 623.15 K counts as liquid.
int region_of(double p, double T);

// Specific volume (m³/kg) at p and T in the region of the point; 0 outside
// the range or when region 3 does not settle.
double specific_volume(double p, double T);

} // namespace if97
