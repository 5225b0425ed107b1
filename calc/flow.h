#pragma once
// The flow calculation: blockage and flow coefficient of the sensor, the flow
// constant of each column and the DP from the flow or the flow from the DP, for
// liquids, gases and steam. Results go into calc_block; the entry screen's
// calc_flow writes the computed DPs or flows back into its fields.

#include <string>

inline constexpr const char* kIdMessage = "   ID needs to be non-zero.   ";
// The DP field of a column whose flow cannot be computed from its DP.
inline constexpr const char* kNoResultText = "  N/A  ";

// What became of one column.
enum class FlowColumn {
    Done,    // result computed
    Missing, // a flow constant, flow, DP or pressure it needs is 0: nothing computed
    Invalid, // the inputs give no real result (square root of a negative, a zero
             // divisor, an expansion factor of 0 or less): the result is 0, "N/A"
};

struct FlowResult {
    bool computed = false;  // false: inputs incomplete or no ID (a message said so)
    const char* stop = nullptr; // that message
    bool goal_flow = false; // the flows were computed from the DPs
    FlowColumn columns[3] = {};
    // Why a column that is not Done stopped ("no flow constant: no sensor model").
    const char* why[3] = {};
};

// The calculation into calc_block; draws nothing but its message boxes.
FlowResult compute_flow();

// What the flow equations take column i to be, after compute_flow: the flowing
// density (for a gas given as S.G. or molecular weight, the ideal-gas density
// its equations imply) and the mass flow of the column's flow. 0 where the
// inputs give none.
struct ColumnMass {
    double rho = 0;  // lbm/ft^3
    double mass = 0; // lbm/s
};
ColumnMass column_mass(int i);

// The expansion factor column i would have at the DP hw (DP unit); 1 for a liquid.
double expansion_factor_at(int i, double hw);

// Why a calculation gave no result: the message that stopped it, or what
// every column lacked, each once; empty when a column has its result.
std::string flow_stop_reason(const FlowResult& result);
