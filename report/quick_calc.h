#pragma once

// The Quick Calc summary: flows and DPs of the three columns, the temperature
// and pressure restrictions with their limiting component, the flow limits, the
// exceed marks and the low-DP warning. Shows what the calculations left; waits
// for one key and puts the screen back.

inline constexpr const char* kExceedText = "Application exceeds allowable values";
inline constexpr const char* kLowDpMessage = "  Low DP may affect accuracy.  Consult factory. ";

// The lowest DP worth measuring for the fluid of the entry screen, in its DP
// unit; 0 before a calculation has given the unit.
double low_dp_threshold();
// The lowest DP worth measuring for a fluid (0 liquid, 1 gas, 2 steam), lbf/ft^2.
double low_dp_of_fluid(int fluid);

// What the summary marks, from the last calculation: bit 0 a maximum temperature
// and bit 1 a maximum pressure exceeded, bit 2 the maximum flow above the
// maximum allowable flow. Any of them writes kExceedText.
int quick_calc_exceeded();
// True when the summary shows kLowDpMessage.
bool quick_calc_low_dp();

void show_quick_calc();
