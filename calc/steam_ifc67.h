#pragma once
// IFC-67 reference constants in the program's units, shared by the steam
// routines' own files (not part of the steam interface).

namespace steam_ifc67 {

inline constexpr double kPc = 3208.234758592228;   // psia, critical pressure 22.12 MPa
inline constexpr double kTc = 1165.14;             // °R, critical temperature 647.3 K
inline constexpr double kVc = 0.05077852889545364; // ft³/lb, critical volume 0.00317 m³/kg
inline constexpr double kRankine = 459.67;         // °R at 0 °F
inline constexpr double kTcF = 705.47;             // °F, critical temperature

// Reduced temperature θ of T (°F) and reduced pressure β of P (psia).
inline double theta(double T) { return (T + kRankine) / kTc; }
inline double beta(double P) { return P / kPc; }

} // namespace steam_ifc67
