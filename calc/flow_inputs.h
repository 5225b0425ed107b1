#pragma once
// Copying the entries of the Fluid & Flow screen and the base conditions into
// the calculation block, and the flow-coefficient correction of a duct.

inline constexpr const char* kDuctWidthMessage =
    " Square duct calculation requires width to be entered.";
inline constexpr const char* kSpanWidthMessage =
    " Span/Width ratio outside calcultion limits.  Please consult factory.";

// Fills the inputs and unit factors of calc_block: temperatures and gauge
// pressures made absolute, the "S.G. @flow" factors taken from the base
// conditions, Deq of a duct. Returns 0 (after its message) when a duct has no
// width, and then leaves D at 0; otherwise 1.
int gather_inputs();

// Column i's flowing pressure as an absolute one (a gauge pressure with the
// atmosphere of the base conditions added), in its unit; its temperature as
// an absolute one (degR or K).
double absolute_pressure(int i);
double absolute_temperature(int i);

// Multiplies calc_block.K by the friction-factor ratio of the rectangular duct
// (side D, side Width) to the round pipe of the same area.
void duct_k_correction();

// Width is enabled only when the schedule is "DUCT".
bool pipe_is_duct();

// The unit factor of an entry field's value (its factor array at the sel of
// the unit field after it), or of a base-conditions value; 1 with no factors.
double fc_factor(int value_field, int unit_field);
double base_factor(int value_field, int unit_field);
