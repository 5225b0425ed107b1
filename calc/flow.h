#pragma once
// The flow calculation: blockage and flow coefficient of the sensor, the flow
// constant of each column and the DP from the flow or the flow from the DP, for
// liquids, gases and steam. Results go into calc_block and the computed DPs or
// flows back into the entry screen.

inline constexpr const char* kIdMessage = "   ID needs to be non-zero.   ";
// The DP field of a column whose flow cannot be computed from its DP.
inline constexpr const char* kNoResultText = "  N/A  ";

void calc_flow();
