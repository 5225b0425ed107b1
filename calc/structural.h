#pragma once
// The structural analysis of the sensor: a beam across the pipe loaded by the
// lift of the flow. Natural frequency and vortex-shedding resonance, stress,
// and the largest velocity, flow and DP the sensor stands; for the hot-tap
// models a second time held as a cantilever while it is inserted or retracted.
// Beam lengths in in, stresses in psi, forces in lbf, velocities in ft/s.

inline constexpr const char* kNoTempMessage =
    "    Max Temperature not given, aborting structural calc.    ";
inline constexpr const char* kNoDensityMessage =
    "    Max Density not given, aborting structural calc.    ";
inline constexpr const char* kNoPressureMessage =
    "    Max Pressure not given, aborting structural calc.    ";
inline constexpr const char* kNoBaseDensityMessage =
    "    Base Density not given, aborting structural calc.    ";
inline constexpr const char* kNoSupportMessage =
    "    No support length for this model and size, aborting structural calc.    ";
inline constexpr const char* kNoSizeMessage =
    "    No sensor size in the model number, aborting structural calc.    ";

struct struct_rec;

// Fills calc_block.struct_recs: [0] the installed sensor, [1] the hot-tap sensor
// during insertion (only its Qmax and hmax, set to 0, for other models).
void calc_structural();

// x and y of a record from the model, the sensor size and the access valve or
// flange, or from the dimension override. Returns false when the tables give
// no support length (x, y left as they were).
bool support_lengths(struct_rec& rec);

// The dimension override (dim_override_table field 1 "Yes"), and its ODS and ODT
// in inches.
bool dim_override_enabled();
double dim_override_length(int field);
