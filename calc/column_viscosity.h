#pragma once
// The viscosity of a flow column: as the Fluid Properties dialog holds it, and
// as F4 there computes it from the column's temperature and density on the
// Fluid & Flow screen (water and steam by IAPWS R12-08, air by Sutherland).

// A result of the computation and the message box text the caller shows.
struct ViscosityCode {
    int code;
    const char* message;
};

inline constexpr ViscosityCode VISCOSITY_NOT_KNOWN{
    -1, "   Viscosity is computed only for water, steam and air   "};
inline constexpr ViscosityCode VISCOSITY_NOT_GIVEN{-2, "   Temperature and Density not given   "};
inline constexpr ViscosityCode VISCOSITY_NO_TEMPERATURE{-3, "   Temperature not given   "};

// Viscosity (Pa·s) of column c (0 maximum, 1 nominal, 2 minimum) as typed in
// the Fluid Properties dialog, in its unit; 0 when not given.
double column_viscosity(int c);

// Viscosity of column c in the dialog's unit (cP or mPa·s) from the entry
// screen: 1 with value set, or a code of the table above.
int computed_viscosity(int c, double& value);

// The message of a code, or null.
const char* viscosity_message(int code);
