#pragma once
// The unit lists: a pick list of unit names and one factor per name, the size
// of that unit in the reference unit of its quantity (internal = entered x
// factor). Reference units: lbf/ft^2 for pressure and DP, ft^3/s for volume
// flow, lbm/s for mass flow, lbm/ft^3 for density.

#include "model/edit_field.h"

struct UnitList {
    PickList names;
    // One per name; null for lists that carry no factors (temperatures). The
    // "S.G. @flow" entries follow the base conditions, so the arrays are not const.
    float* factors;
};

extern const UnitList pres_units_us, pres_units_metric;
extern const UnitList dp_units_us, dp_units_metric;
extern const UnitList liq_flow_units_us, liq_flow_units_metric;
extern const UnitList act_gas_flow_units_us, act_gas_flow_units_metric;
// Standard volume flows share the factors of the actual gas flow lists, entry by entry.
extern const UnitList std_gas_flow_units_us, std_gas_flow_units_metric;
extern const UnitList mass_flow_units_us, mass_flow_units_metric;
extern const UnitList liq_density_units_us, liq_density_units_metric;
extern const UnitList gas_density_units_us, gas_density_units_metric;
extern const UnitList base_density_units_us, base_density_units_metric;
// Entry 0 is relative ("°F", "°C"), entry 1 absolute ("°R", "K").
extern const UnitList temp_units_us, temp_units_metric;

// The list of a unit system: 0 US, 1 Metric.
inline const UnitList& by_units(int units, const UnitList& us, const UnitList& metric) {
    return units == 1 ? metric : us;
}

// Puts every factor back to its built-in value.
void reset_unit_factors();
