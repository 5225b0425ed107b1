#pragma once
// Dynamic viscosity of the fluids the program knows: water and steam by the
// IAPWS 2008 formulation in its industrial form (IAPWS R12-08, the critical
// enhancement left out), and air by Sutherland's law. SI units: density
// kg/m³, temperature K, viscosity Pa·s. Pure functions.

// Water or steam at density rho and temperature T.
double water_viscosity(double rho, double T);

// Air at temperature T: 1.716e-5 Pa·s at 273.15 K, Sutherland constant 110.4 K.
double air_viscosity(double T);

inline constexpr double kPaSPerCentipoise = 0.001; // Pa·s per cP (and per mPa·s)
