/*
 * Computes the viscosity of water, steam or air from the entry screen's texts, read afresh at each
 * call, and converts a typed viscosity to Pa·s. Failures come back as negative codes, which
 * viscosity_message maps to text.
 */
#include "calc/column_viscosity.h"

#include <initializer_list>

#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "calc/viscosity.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/text.h"

namespace {

constexpr int kGas = 1, kSteam = 2; // sel of the fluid type
constexpr double kKgM3PerLbFt3 = 16.018463373960138;

// Temperature (K) of column c as typed; 0 when not given. Unlike steam, air
// is often below 0 °F: only an empty text (or one at absolute zero) is missing.
double kelvin_of(int c) {
    const char* text = FC_EDITBASE[fc::Temp + c].data;
    if (platform::trimmed(text).empty()) return 0.0;
    const double v = field_value(text);
    const bool relative = FC_EDITBASE[fc::TempUnit].sel == 0, metric = base_units == 1;
    // Relative readings are shifted to absolute before scaling: 68 °F gives (68 + 459.67) / 1.8 =
    // 293.15 K.
    const double K = metric ? (relative ? v + 273.15 : v) : (relative ? v + 459.67 : v) / 1.8;
    return K > 0 ? K : 0.0;
}

} // namespace

double column_viscosity(int c) {
    return field_value(fluid_props_table[fp::viscosity_field(c)].data) * kPaSPerCentipoise;
}

int computed_viscosity(int c, double& value) {
    const int type = FC_EDITBASE[fc::FluidType].sel;
    // The steam type needs no fluid name; air must be both a gas and named so.
    const bool water = type == kSteam || liquid_water();
    const bool air = type == kGas && fluid_named("Air");
    if (!water && !air) return VISCOSITY_NOT_KNOWN.code;
    const double T = kelvin_of(c); // K
    if (air) {
        // Air needs no density, so its column may leave that empty. On every failure value stays
        // untouched.
        if (T <= 0) return VISCOSITY_NO_TEMPERATURE.code;
        value = air_viscosity(T) / kPaSPerCentipoise;
        return 1;
    }
    // Goes through lb/ft³: 62.4 becomes about 999.55 kg/m³.
    const double rho = field_value(FC_EDITBASE[fc::Density + c].data) *
                       fc_factor(fc::Density + c, fc::DensityUnit) * kKgM3PerLbFt3; // kg/m³
    // The negated test also rejects a density that is NaN.
    if (T <= 0 || !(rho > 0)) return VISCOSITY_NOT_GIVEN.code;
    value = water_viscosity(rho, T) / kPaSPerCentipoise;
    return 1;
}

const char* viscosity_message(int code) {
    for (const ViscosityCode& v : {VISCOSITY_NOT_KNOWN, VISCOSITY_NOT_GIVEN, VISCOSITY_NO_TEMPERATURE})
        if (v.code == code) return v.message;
    // Success, code 1, also ends here.
    return nullptr;
}
